/*
 * Builds two small textures in code, each on the first call that asks for it. The function-local
 * static runs its lambda once and later calls return the same shared_ptr, so a change made to the
 * texture by one caller shows for all.
 */
#include "engine/render/BuiltinTextures.h"

#include <cmath>

namespace engine {

std::shared_ptr<Texture2D> BuiltinTextures::white() {
    static const std::shared_ptr<Texture2D> texture = [] {
        auto t = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
        t->SetName("white");
        t->Fill(Color::white());
        t->Apply();
        return t;
    }();
    return texture;
}

std::shared_ptr<Texture2D> BuiltinTextures::softDisc() {
    static const std::shared_ptr<Texture2D> texture = [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<Texture2D>(kSize, kSize, TextureFormat::RGBA32, true);
        t->SetName("soft disc");
        t->SetWrapMode(TextureWrapMode::Clamp);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres are mapped to -1..1: x = 0 gives 0.5 / 64 * 2 - 1, about -0.98,
                // and x = 32 gives about 0.016.
                const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = Mathf::Clamp01(1.0f - r);
                // Squaring softens the edge: halfway out, 0.5 becomes 0.25. From radius 1
                // outwards, corners included, alpha is 0.
                t->SetPixel(x, y, Color(1, 1, 1, a * a));
            }
        }
        t->Apply();
        return t;
    }();
    return texture;
}

}  // namespace engine
