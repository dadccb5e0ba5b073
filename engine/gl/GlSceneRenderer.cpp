/*
 * Draws one camera's view into a target. Render sets the GL state, clears, and then goes through
 * the layers in a fixed order: opaque items, terrain and trees, sky, background items, transparent
 * items, particles, and flares last. Meshes, sprites and particles share `surface_`, while sprites
 * and particles also share `quads_`, refilled for each draw. BeginFrame resets the draw call
 * count, so it belongs before the first camera of a frame, and Render adds to that count for every
 * camera.
 */
#include "engine/gl/GlSceneRenderer.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlRenderTarget.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Cubemap.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Frustum.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Terrain.h"

namespace engine {
namespace {

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

GlSceneRenderer::GlSceneRenderer(GlTextureCache& textures, GlMeshCache& meshes)
    : textures_(textures),
      meshes_(meshes),
      sky_("sky", glsl::Source({glsl::kSkyVertex}).c_str(),
           glsl::Source({glsl::kSkyFragment}).c_str()),
      terrain_(meshes, textures),
      trees_(textures),
      flares_(surface_, textures) {
    // A core profile refuses to draw without a bound vertex array, even when no attributes are
    // read, as for the sky.
    glGenVertexArrays(1, &emptyVao_);
    sky_.Use();
    // Sampler uniforms stay with the program, so this is set once. It matches GL_TEXTURE1 in
    // DrawSky.
    sky_.Set("uCube", 1);
}

void GlSceneRenderer::BeginFrame() {
    drawCalls_ = 0;
    terrain_.Prune();
}

void GlSceneRenderer::Clear(const Camera& camera) {
    const CameraClearFlags flags = camera.clearFlags();
    if (flags == CameraClearFlags::Nothing) return;
    // glClear respects the depth mask, so with writing off the depth buffer would keep its old
    // contents.
    glDepthMask(GL_TRUE);
    // Depth is cleared for every flag but Nothing; colour only for SolidColor and Skybox. The
    // scissor box set in Render keeps the clear inside the camera's rectangle.
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
        const Color& c = camera.backgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
}

// After the opaque geometry, on the far plane and depth-tested, so the sky is shaded only where
// nothing covers it.
void GlSceneRenderer::DrawSky(const Camera& camera, const GlFrame& frame) {
    if (camera.clearFlags() != CameraClearFlags::Skybox) return;
    sky_.Use();
    sky_.Set("uInverseViewProj", frame.viewProjection.inverse());
    sky_.Set("uZenith", Rgb(RenderSettings::skyZenithColor));
    sky_.Set("uHorizon", Rgb(RenderSettings::skyHorizonColor));
    sky_.Set("uGround", Rgb(RenderSettings::skyGroundColor));
    sky_.Set("uUseCube", RenderSettings::skybox ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_CUBE_MAP,
                  RenderSettings::skybox ? textures_.Get(RenderSettings::skybox.get()) : 0);
    // Makes unit 0 active again, so later texture binds don't land on the sky's unit.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Cleared depth is 1, the same as the sky's on the far plane. GL_LESS would reject the sky
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
}

void GlSceneRenderer::DrawItem(const engine::DrawItem& item) {
    surface_.SetMaterial(*item.material, textures_);
    if (item.sprite) {
        const Color tint = item.sprite->color();
        quads_.Clear();
        quads_.Add(item.sprite->WorldCorners(), item.sprite->CornerUVs(), tint,
                   -item.sprite->transform()->forward());
        // The corners are already in world space, so the model matrix must not move them again.
        surface_.SetModel(Matrix4x4::identity());
        // Set after SetMaterial so that the sprite's own texture is the one in use.
        surface_.SetMainTexture(textures_.Get(item.sprite->sprite()->texture()));
        glDisable(GL_CULL_FACE);
        quads_.Draw();
    } else {
        // Get may upload the mesh and unbind the vertex array, so it has to come before the bind
        // below.
        const GlMeshCache::Entry& mesh = meshes_.Get(*item.mesh);
        const GlMeshCache::SubMesh& part = mesh.subMeshes[static_cast<size_t>(item.subMesh)];
        surface_.SetModel(item.model);
        glBindVertexArray(mesh.vao);
        // With an index buffer bound, the last argument is a byte offset into it and not a real
        // pointer.
        glDrawElements(GL_TRIANGLES, part.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(part.offset));
        glBindVertexArray(0);
    }
    ++drawCalls_;
}

void GlSceneRenderer::DrawParticleSystem(const ParticleSystem& system, const Camera& camera) {
    if (system.particleCount() == 0 || !system.material()) return;
    const Transform& eye = *camera.transform();
    const Vector3 right = eye.right(), up = eye.up(), forward = eye.forward();
    std::vector<int> order(static_cast<size_t>(system.particleCount()));
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> depth(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // Depth is measured along the view direction, not as straight distance. Sorting indices by
        // it, farthest first, lets nearer particles blend over those behind while the particles
        // themselves stay in place.
        depth[i] =
            Vector3::Dot(system.WorldPosition(system.particles()[i]) - eye.position(), forward);
    }
    std::sort(order.begin(), order.end(), [&depth](int a, int b) {
        return depth[static_cast<size_t>(a)] > depth[static_cast<size_t>(b)];
    });
    quads_.Clear();
    static constexpr std::array<Vector2, 4> kUv = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1),
                                                   Vector2(1, 0)};
    for (int index : order) {
        const Particle& p = system.particles()[static_cast<size_t>(index)];
        const float age = p.age01();
        // Half the side length, scaled over the particle's life. A start size of 2 with
        // sizeAtDeath 0 gives 0.5 at age 0.5, so the quad is 1 wide.
        const float half =
            0.5f * p.startSize * Mathf::LerpUnclamped(1.0f, system.sizeAtDeath(), age);
        const float angle = p.rotation * Mathf::Deg2Rad;
        // The camera's axes turned by the particle's rotation, so the quad keeps facing the
        // viewer. At 90 degrees r points along up and u along minus right.
        const Vector3 r = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const Vector3 u = (up * std::cos(angle) - right * std::sin(angle)) * half;
        const Vector3 c = system.WorldPosition(p);
        Color color = p.startColor;
        color.a *= Mathf::LerpUnclamped(1.0f, system.alphaAtDeath(), age);
        quads_.Add({c - r - u, c - r + u, c + r + u, c + r - u}, kUv, color, -forward);
    }
    surface_.SetMaterial(*system.material(), textures_);
    surface_.SetModel(Matrix4x4::identity());
    glDisable(GL_CULL_FACE);
    quads_.Draw();
    ++drawCalls_;
}

void GlSceneRenderer::DrawParticles(const Camera& camera, const Matrix4x4& viewProjection) {
    const Frustum frustum(viewProjection);
    for (const ParticleSystem* system : ParticleSystem::running()) {
        if (!camera.SeesLayer(system->gameObject()->layer())) continue;
        const Bounds box = system->bounds();
        const float distance = Vector3::Distance(box.center, camera.transform()->position());
        // The box's half diagonal is added so that a large system isn't dropped while part of it
        // is in range. With a cull distance of 50 and a half diagonal of 5, it's dropped beyond
        // 55.
        if (distance > camera.CullDistance(system->gameObject()->layer()) + box.extents.magnitude())
            continue;
        if (frustum.Intersects(box)) DrawParticleSystem(*system, camera);
    }
}

void GlSceneRenderer::Render(const Camera& camera, GlRenderTarget& target) {
    target.BindForDrawing();
    const Rect r = camera.pixelRect();
    const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    // At least one pixel each way, even when the camera's rectangle rounds down to nothing.
    const GLsizei w = std::max(1, static_cast<int>(r.width)),
                  h = std::max(1, static_cast<int>(r.height));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The viewport alone doesn't limit glClear; the scissor test does, so other cameras' areas of
    // the target survive.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    GlFrame frame;
    frame.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    frame.cameraPosition = camera.transform()->position();
    frame.vertexLit = camera.renderingPath() == RenderingPath::VertexLit;
    frame.fog = GlProgramVariants::FogSwitch();
    // A fresh serial for each camera makes the program variants upload their frame uniforms again.
    frame.serial = ++frames_;
    Clear(camera);

    const std::vector<engine::DrawItem> items = DrawQueue::Collect(camera);
    surface_.BeginFrame(frame);
    // Splits the list at the first transparent item. This relies on Collect putting the opaque
    // ones first, since everything after the split is drawn as transparent.
    auto firstTransparent = std::find_if(items.begin(), items.end(),
                                         [](const engine::DrawItem& i) { return i.transparent(); });
    const auto backdrop = [](const engine::DrawItem& i) {
        return i.material->shader()->features().background;
    };
    // Background items are held back here and drawn in a second pass, over the sky.
    for (auto it = items.begin(); it != firstTransparent; ++it) {
        if (!backdrop(*it)) DrawItem(*it);
    }
    for (const Terrain* terrain : Terrain::activeTerrains()) {
        if (!camera.SeesLayer(terrain->gameObject()->layer())) continue;
        drawCalls_ += terrain_.Draw(*terrain, frame);
        drawCalls_ += trees_.Draw(*terrain, frame);
    }
    DrawSky(camera, frame);
    // The sky has its own program, so the surface program has to be set up again for this frame
    // before more items are drawn.
    surface_.BeginFrame(frame);
    for (auto it = items.begin(); it != firstTransparent; ++it) {
        if (backdrop(*it)) DrawItem(*it);
    }
    glDepthFunc(GL_LESS);
    // Kept in the order Collect gave, since the result of blending depends on it.
    for (auto it = firstTransparent; it != items.end(); ++it) DrawItem(*it);
    DrawParticles(camera, frame.viewProjection);
    // Transparent materials may have turned depth writing off or blending on; neither should carry
    // over to what is drawn next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (!LensFlare::running().empty()) {
        // Comes last because flares test against the finished scene's depth. The scissor test is
        // still on, so glows are cut off at the camera's rectangle.
        drawCalls_ += flares_.Draw(camera, target);
        // The flare pass may have set the viewport to the whole target, so the camera's own is put
        // back.
        glViewport(x, y, w, h);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
