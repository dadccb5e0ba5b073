/*
 * Draws the art of the paint shop in code: brush, cursor, repaint patch, decals and colour wheel.
 * Each sprite is made on first request and kept in a static local, so later calls share the same
 * one and must not alter it for a single use. RegisterInstances offers the brush, decal and
 * repaint patch as prefabs, built by StampEntity on the painter's stroke layer.
 */
#include "garage/PaintArt.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "garage/TexturePainter.h"
#include "hud/IconPainter.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr int brushTexels = PaintArt::brushTexels;
constexpr int decalTexels = PaintArt::decalTexels;

std::shared_ptr<engine::Sprite> SpriteFrom(IconPainter& painter) {
    return engine::Sprite::Create(painter.Finish());
}

// The stamp's size in the world is its texel count divided by pixelsPerUnit. The layer must stay
// kStrokeLayer, the one TexturePainter names for strokes.
engine::GameObject* StampEntity(const char* name, std::shared_ptr<engine::Sprite> sprite,
                                float pixelsPerUnit) {
    engine::GameObject* stamp = engine::GameObject::Create(name);
    stamp->SetLayer(TexturePainter::kStrokeLayer);
    auto* renderer = stamp->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetPixelsPerUnit(pixelsPerUnit);
    return stamp;
}

// Turns h from 0 to 1 into a full colour by three clamped ramps. At h = 0 red is 2, cut to 1, and
// the others are cut to 0; at 0.5 red is 0 while green and blue are 1, which is cyan. At h = 1 it
// is red again, so the circle closes without a seam.
Color Hue(float h) {
    const float r = engine::Mathf::Clamp01(std::fabs(h * 6.0f - 3.0f) - 1.0f);
    const float g = engine::Mathf::Clamp01(2.0f - std::fabs(h * 6.0f - 2.0f));
    const float b = engine::Mathf::Clamp01(2.0f - std::fabs(h * 6.0f - 4.0f));
    return {r, g, b, 1.0f};
}

}  // namespace

void PaintArt::RegisterInstances() {
    // Dividing texels by units makes the stamp brushUnits wide whatever the texture's resolution.
    engine::Resources::RegisterPrefab(
        brushEntity, [] { return StampEntity("BrushEntity", Brush(), brushTexels / brushUnits); });
    // Starts out with the first decal, the star.
    engine::Resources::RegisterPrefab(decalEntity, [] {
        return StampEntity("DecalEntity", Decals().front(), decalTexels / decalUnits);
    });
    // 8 texels at 8 per unit make a patch of one unit.
    engine::Resources::RegisterPrefab(repaintEntity,
                                      [] { return StampEntity("RepaintEntity", Repaint(), 8.0f); });
}

// Solid to four fifths of its radius, then soft: a stroke's middle is exactly the colour.
std::shared_ptr<engine::Sprite> PaintArt::Brush() {
    static const auto sprite = [] {
        auto texture = std::make_shared<engine::Texture2D>(brushTexels, brushTexels);
        for (int y = 0; y < brushTexels; ++y) {
            for (int x = 0; x < brushTexels; ++x) {
                // The half texel measures from texel centres, which keeps the disc symmetric.
                const float dx = (x + 0.5f) / brushTexels - 0.5f,
                            dy = (y + 0.5f) / brushTexels - 0.5f;
                // Distance from the centre: 1 at the middle of an edge and about 1.4 in the
                // corners.
                const float r = 2.0f * std::sqrt(dx * dx + dy * dy);
                // The alpha is 1 up to r = 0.8, 0.5 at r = 0.9 and 0 from r = 1, so the corners
                // stay clear.
                texture->SetPixel(x, y, {1, 1, 1, engine::Mathf::Clamp01((1.0f - r) * 5.0f)});
            }
        }
        texture->SetWrapMode(engine::TextureWrapMode::Clamp);
        texture->Apply();
        return engine::Sprite::Create(texture);
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> PaintArt::Cursor() {
    static const auto sprite = [] {
        // Uses the brush's texture size, so the ring matches the brush when both are drawn at the
        // same scale.
        IconPainter painter(brushTexels);
        painter.Ring({0.5f, 0.5f}, 0.46f, 0.06f, Color(1.0f, 1.0f, 1.0f, 0.8f));
        return SpriteFrom(painter);
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> PaintArt::Repaint() {
    static const auto sprite = [] {
        auto texture = std::make_shared<engine::Texture2D>(8, 8);
        texture->Fill(Color::white());
        texture->Apply();
        return engine::Sprite::Create(texture);
    }();
    return sprite;
}

// The position in the list is the decal's index: star 0, badge 1, bolt 2, stripes 3, target 4,
// arrow 5. Inserting one before the end shifts those after it, and a new first one also changes
// the picture of the decal prefab.
const std::vector<std::shared_ptr<engine::Sprite>>& PaintArt::Decals() {
    static const std::vector<std::shared_ptr<engine::Sprite>> decals = [] {
        const Color gold(1.0f, 0.8f, 0.1f, 1.0f), white = Color::white();
        const Color red(0.9f, 0.1f, 0.1f, 1.0f), blue(0.15f, 0.35f, 0.95f, 1.0f);
        std::vector<std::shared_ptr<engine::Sprite>> all;
        IconPainter star(decalTexels);
        star.Star({0.5f, 0.5f}, 0.48f, 0.2f, gold);
        all.push_back(SpriteFrom(star));
        IconPainter badge(decalTexels);
        // The shield comes first, since the star has to lie on top of it.
        badge
            .Polygon({{0.5f, 0.05f}, {0.1f, 0.35f}, {0.15f, 0.9f}, {0.85f, 0.9f}, {0.9f, 0.35f}},
                     blue)
            .Star({0.5f, 0.55f}, 0.25f, 0.1f, gold);
        all.push_back(SpriteFrom(badge));
        IconPainter bolt(decalTexels);
        bolt.Polygon({{0.6f, 0.98f},
                      {0.2f, 0.45f},
                      {0.48f, 0.45f},
                      {0.38f, 0.02f},
                      {0.8f, 0.58f},
                      {0.52f, 0.58f}},
                     gold);
        all.push_back(SpriteFrom(bolt));
        IconPainter stripes(decalTexels);
        // Stripes 0.2 wide with gaps of 0.1: those at 0.1 and 0.4 are red, the one at 0.7 is
        // white.
        for (float x : {0.1f, 0.4f, 0.7f})
            stripes.Box({x, 0.0f, 0.2f, 1.0f}, x < 0.5f ? red : white);
        all.push_back(SpriteFrom(stripes));
        IconPainter target(decalTexels);
        // Painted from the largest disc to the smallest; the other way round the big one would
        // cover the rest.
        target.Disc({0.5f, 0.5f}, 0.48f, red)
            .Disc({0.5f, 0.5f}, 0.34f, white)
            .Disc({0.5f, 0.5f}, 0.18f, red);
        all.push_back(SpriteFrom(target));
        IconPainter arrow(decalTexels);
        arrow.Polygon({{0.05f, 0.35f},
                       {0.55f, 0.35f},
                       {0.55f, 0.1f},
                       {0.97f, 0.5f},
                       {0.55f, 0.9f},
                       {0.55f, 0.65f},
                       {0.05f, 0.65f}},
                      white);
        all.push_back(SpriteFrom(arrow));
        return all;
    }();
    return decals;
}

// Hue round the circle from red on the right, white in the middle; outside the circle the rim's
// colour, clear.
std::shared_ptr<engine::Texture2D> PaintArt::WheelTexture() {
    auto texture = std::make_shared<engine::Texture2D>(wheelSize, wheelSize,
                                                       engine::TextureFormat::RGBA32, false);
    const float half = wheelSize * 0.5f;
    for (int y = 0; y < wheelSize; ++y) {
        for (int x = 0; x < wheelSize; ++x) {
            // Offset from the centre in radii, so the circle touches the picture's edges at length
            // 1.
            const Vector2 d{(x + 0.5f - half) / half, (y + 0.5f - half) / half};
            const float r = d.magnitude();
            const float turn = std::atan2(d.y, d.x) / (2.0f * engine::Mathf::PI);
            // atan2 gives -0.5 to 0.5 of a turn and Hue needs 0 to 1: straight down is -0.25 and
            // becomes 0.75.
            const float h = turn < 0.0f ? turn + 1.0f : turn;
            const Color rim = Hue(h);
            // Held at 1 outside the circle, so the clear texels keep the rim's colour and
            // smoothing at the edge mixes in no foreign one.
            const float s = engine::Mathf::Clamp01(r);
            // Runs from white to the rim's hue: halfway out towards red it is (1, 0.5, 0.5).
            Color c{1.0f + (rim.r - 1.0f) * s, 1.0f + (rim.g - 1.0f) * s, 1.0f + (rim.b - 1.0f) * s,
                    r <= 1.0f ? 1.0f : 0.0f};
            texture->SetPixel(x, y, c);
        }
    }
    // A repeating picture would blend the red at the right edge with the cyan at the left.
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply(false);
    return texture;
}

// WheelTexture paints anew on every call; the static here keeps that to one time.
std::shared_ptr<engine::Sprite> PaintArt::ColorWheel() {
    static const auto sprite = engine::Sprite::Create(WheelTexture());
    return sprite;
}
