/*
 * Draws the glow of the running lens flares as one additive batch in screen pixels. Draw projects
 * a flare's position, compares its distance with the depth already in the target, and feeds the
 * result to Visibility, which keeps a fade value per flare between calls. Flares still visible add
 * three quads to the shared stream, which is drawn once at the end. The scene must therefore
 * already be in the target when Draw is called.
 */
#include "engine/gl/GlFlareRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gl/GlRenderTarget.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"

namespace engine {
namespace {

// Corners run lower left, upper left, upper right, lower right, the same order as kFullUv, so the
// two arrays pair up index by index.
std::array<Vector3, 4> Box(const Vector2& centre, float halfWidth, float halfHeight) {
    return {Vector3(centre.x - halfWidth, centre.y - halfHeight, 0),
            Vector3(centre.x - halfWidth, centre.y + halfHeight, 0),
            Vector3(centre.x + halfWidth, centre.y + halfHeight, 0),
            Vector3(centre.x + halfWidth, centre.y - halfHeight, 0)};
}

constexpr std::array<Vector2, 4> kFullUv = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1),
                                            Vector2(1, 0)};

// Distance in front of the camera of a depth-buffer value (0..1).
float ViewDistance(const Camera& camera, float windowDepth) {
    // Inverts the projection's depth row. With p(2,2) = 2 and p(2,3) = -3, a depth of 0 becomes
    // ndc -1 and distance 1, and a depth of 1 becomes distance 3. An orthographic depth is linear,
    // hence the separate formula.
    const Matrix4x4 p = camera.projectionMatrix();
    const float ndc = windowDepth * 2.0f - 1.0f;
    if (camera.orthographic()) return (ndc - p.at(2, 3)) / p.at(2, 2);
    return p.at(2, 3) / (ndc - p.at(2, 2));
}

// A flare sits on its lamp's own glass; only geometry clearly in front of it hides it.
constexpr float kOcclusionMargin = 0.3f;

}  // namespace

float GlFlareRenderer::Visibility(const LensFlare& flare, bool visibleNow) {
    // A flare seen for the first time starts at its goal, so it doesn't fade in or out on its
    // first frame.
    float& v = visibility_.try_emplace(&flare, visibleNow ? 1.0f : 0.0f).first->second;
    const float goal = visibleNow ? 1.0f : 0.0f;
    if (flare.fadeSpeed() <= 0.0f) {
        v = goal;
    } else {
        v = Mathf::MoveTowards(v, goal, Time::unscaledDeltaTime() * flare.fadeSpeed());
    }
    return v;
}

int GlFlareRenderer::Draw(const Camera& camera, GlRenderTarget& target) {
    // Flares that stopped running start from scratch when they come back.
    const auto& running = LensFlare::running();
    std::erase_if(visibility_, [&running](const auto& entry) {
        return std::find(running.begin(), running.end(), entry.first) == running.end();
    });
    quads_.Clear();
    const float scale = target.height() / 720.0f;
    bool resolved = false;
    for (const LensFlare* flare : LensFlare::running()) {
        if (!camera.SeesLayer(flare->gameObject()->layer())) continue;
        // A dark flare draws nothing; reading the depth under it would stall a software
        // rasterizer for nothing. It starts afresh when it lights up.
        if (flare->brightness() <= 0.0f) {
            visibility_.erase(flare);
            continue;
        }
        const Vector3 screen = camera.WorldToScreenPoint(flare->transform()->position());
        const bool inFront = screen.z > camera.nearClipPlane() && screen.z < camera.farClipPlane();
        const int px = static_cast<int>(std::floor(screen.x)),
                  py = static_cast<int>(std::floor(screen.y));
        const bool onScreen = px >= 0 && py >= 0 && px < target.width() && py < target.height();
        // ReadDepth reads the resolved copy, so that must be current. One resolve serves all
        // flares of this call.
        if (inFront && onScreen && !resolved) {
            target.Resolve();
            resolved = true;
        }
        // With the margin, a flare 10 units away is hidden by a surface at 9.5 but not by one at
        // 9.8.
        const bool covered =
            inFront && onScreen &&
            ViewDistance(camera, target.ReadDepth(px, py)) < screen.z - kOcclusionMargin;
        const float visibility = Visibility(*flare, inFront && onScreen && !covered);
        if (visibility <= 0.0f) continue;
        const float b = flare->brightness();
        // Brightness 1.5 gives half strength, and 3 or more gives full strength. The radius keeps
        // growing: 24 pixels at brightness 1 on a 720-pixel-high target, 48 on one of 1440.
        const float strength = visibility * std::min(1.0f, b / 3.0f);
        const float radius = 24.0f * std::pow(b, 0.7f) * scale;
        const Vector2 centre{screen.x, screen.y};
        const Color c = flare->color();
        quads_.Add(Box(centre, radius, radius), kFullUv, Color(c.r, c.g, c.b, strength));
        quads_.Add(Box(centre, radius * 3.0f, radius * 0.12f), kFullUv,
                   Color(c.r, c.g, c.b, strength * 0.6f));
        quads_.Add(Box(centre, radius * 0.3f, radius * 0.3f), kFullUv, Color(1, 1, 1, strength));
    }
    if (quads_.empty()) return 0;
    // Resolve and ReadDepth leave framebuffer 0 bound, so the target has to be bound again. This
    // also sets the viewport to the whole target, matching the pixel projection below.
    target.BindForDrawing();
    const Matrix4x4 ortho = Matrix4x4::Orthographic(0, static_cast<float>(target.width()), 0,
                                                    static_cast<float>(target.height()), -1, 1);
    surface_.SetOverlay(textures_.Get(BuiltinTextures::softDisc().get()), ortho);
    glEnable(GL_BLEND);
    // Colour is added in proportion to alpha, while the target's own alpha stays as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    // Occlusion was already decided per flare, and the quads' z of 0 says nothing about scene
    // depth.
    glDisable(GL_DEPTH_TEST);
    quads_.Draw();
    glEnable(GL_DEPTH_TEST);
    return 1;
}

}  // namespace engine
