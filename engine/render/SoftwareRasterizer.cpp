/*
 * Draws meshes and sprites into a render texture's CPU pixels. Render builds a Pass, which clears
 * the target and then draws the queue's items in the order given. Each item becomes clip-space
 * vertices, each triangle is clipped at the near plane and projected to the viewport, and depth
 * test, texture, fog and blending happen per pixel. Light is worked out per vertex and
 * interpolated. The depth buffer belongs to the Pass, so cameras sharing a target pass on their
 * pixels but not their depths.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

struct Vertex {
    float x, y, z, w;  // clip space
    Vector2 uv;
    Color color;
    // Straight-line distance from the camera, not depth along its axis; only fog reads it.
    float viewDistance;
};

using Sampler = std::function<Color(Vector2)>;

// Must run before the division by w, while position, uv and colour still vary linearly along an
// edge. The view distance is an approximation, since a length does not vary linearly.
Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {a.x + (b.x - a.x) * t,
            a.y + (b.y - a.y) * t,
            a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t,
            Vector2::Lerp(a.uv, b.uv, t),
            Color::Lerp(a.color, b.color, t),
            a.viewDistance + (b.viewDistance - a.viewDistance) * t};
}

// Samples `texture` (the material's, or a sprite's with no tiling) at a texture coordinate.
Sampler MakeSampler(const std::shared_ptr<Texture>& texture, Vector2 scale, Vector2 offset) {
    if (auto* tex2d = dynamic_cast<const Texture2D*>(texture.get())) {
        // The sampler holds a raw pointer, so the texture must outlive it; Draw uses a sampler
        // only while its item is drawn.
        const bool point = tex2d->filterMode() == FilterMode::Point;
        return [tex2d, point, scale, offset](Vector2 uv) {
            const float u = uv.x * scale.x + offset.x, v = uv.y * scale.y + offset.y;
            if (!point) return tex2d->GetPixelBilinear(u, v);
            // Floor, not a plain cast, keeps texels left of zero apart: u = -0.1 on a width of 4
            // gives -1, where a cast would give 0 and double the first texel.
            return tex2d->GetPixel(static_cast<int>(std::floor(u * tex2d->width())),
                                   static_cast<int>(std::floor(v * tex2d->height())));
        };
    }
    if (auto* rt = dynamic_cast<RenderTexture*>(texture.get())) {
        return [rt, scale, offset](Vector2 uv) {
            // Takes the nearest pixel and holds the border outside 0 to 1: on a width of 256, u =
            // 1 gives 256, which is clamped to 255 so the index below stays in range.
            const int x = std::clamp(static_cast<int>((uv.x * scale.x + offset.x) * rt->width()), 0,
                                     rt->width() - 1);
            const int y = std::clamp(static_cast<int>((uv.y * scale.y + offset.y) * rt->height()),
                                     0, rt->height() - 1);
            return rt->cpuPixels()[static_cast<size_t>(y) * rt->width() + x].ToColor();
        };
    }
    // White is the neutral factor, so without a usable texture the vertex colour comes through
    // unchanged.
    return [](Vector2) { return Color::white(); };
}

Sampler MakeSampler(const Material& material) {
    return MakeSampler(material.mainTexture(), material.mainTextureScale(),
                       material.mainTextureOffset());
}

// One camera's pass over one target.
class Pass {
public:
    Pass(const Camera& camera, RenderTexture& target)
        : camera_(camera),
          pixels_(target.cpuPixels()),
          width_(target.width()),
          height_(target.height()),
          viewport_(camera.pixelRect()),
          viewProjection_(camera.projectionMatrix() * camera.worldToCameraMatrix()),
          view_(camera.worldToCameraMatrix()),
          depth_(static_cast<size_t>(width_) * height_, 1.0f) {}

    void Run() {
        Clear();
        for (const DrawItem& item : DrawQueue::Collect(camera_)) Draw(item);
    }

private:
    // With other clear flags the pixels stay as they were, so this camera draws over what the
    // target already holds.
    void Clear() {
        const CameraClearFlags flags = camera_.clearFlags();
        if (flags != CameraClearFlags::SolidColor && flags != CameraClearFlags::Skybox) return;
        for (int y = 0; y < height_; ++y) {
            Color c = camera_.backgroundColor();
            if (flags == CameraClearFlags::Skybox) {
                // The sky has one colour per row, taken from the ray through the middle column, so
                // a row can be filled in one go. The square root leaves the horizon colour
                // quickly: an upward slope of 0.25 is already halfway to the zenith. Below the
                // horizon the ground colour is reached at a slope of -0.25.
                const float up =
                    camera_.ViewportPointToRay({0.5f, (y + 0.5f) / height_, 0}).direction.y;
                c = up >= 0 ? Color::Lerp(RenderSettings::skyHorizonColor,
                                          RenderSettings::skyZenithColor, std::sqrt(up))
                            : Color::Lerp(RenderSettings::skyHorizonColor,
                                          RenderSettings::skyGroundColor, -up * 4.0f);
            }
            const Color32 c32 = Color32::From(c);
            std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_, c32);
        }
    }

    // Leaves the result undivided by w, because clipping and perspective-correct interpolation
    // both need w.
    Vertex MakeVertex(const Vector3& world, Vector2 uv, Color color) const {
        const Matrix4x4& m = viewProjection_;
        Vertex v;
        v.x = m.at(0, 0) * world.x + m.at(0, 1) * world.y + m.at(0, 2) * world.z + m.at(0, 3);
        v.y = m.at(1, 0) * world.x + m.at(1, 1) * world.y + m.at(1, 2) * world.z + m.at(1, 3);
        v.z = m.at(2, 0) * world.x + m.at(2, 1) * world.y + m.at(2, 2) * world.z + m.at(2, 3);
        v.w = m.at(3, 0) * world.x + m.at(3, 1) * world.y + m.at(3, 2) * world.z + m.at(3, 3);
        v.uv = uv;
        v.color = color;
        v.viewDistance = view_.MultiplyPoint(world).magnitude();
        return v;
    }

    // Adds the sun's diffuse part to the ambient light; a surface turned away gets ambient only.
    // The normal must have unit length: with ambient 0.2 and a white sun of intensity 1 at 60
    // degrees, each channel is 0.2 + 0.5 = 0.7. Sums above 1 are not cut off here.
    Color Lighting(const Vector3& worldNormal) const {
        Color light = RenderSettings::ambientLight;
        if (const Light* sun = Light::sun()) {
            const Vector3 toLight = -(sun->transform()->forward());
            const float lambert =
                std::max(0.0f, Vector3::Dot(worldNormal, toLight)) * sun->intensity();
            light = {light.r + sun->color().r * lambert, light.g + sun->color().g * lambert,
                     light.b + sun->color().b * lambert, 1.0f};
        }
        return light;
    }

    void Draw(const DrawItem& item) {
        const Material& material = *item.material;
        const ShaderFeatures& features = material.shader()->features();
        // Sprites take neither light nor emission, only the tint and the texture. The renderer
        // must have a sprite set, since it is dereferenced without a test.
        if (item.sprite) {
            const Sampler sample =
                MakeSampler(item.sprite->sprite()->sharedTexture(), {1, 1}, {0, 0});
            const auto corners = item.sprite->WorldCorners();
            const auto uvs = item.sprite->CornerUVs();
            const Color tint = material.color() * item.sprite->color();
            std::array<Vertex, 4> v;
            for (int i = 0; i < 4; ++i) v[i] = MakeVertex(corners[i], uvs[i], tint);
            // The corners run around the quad, so both triangles share the diagonal from 0 to 2.
            // Culling is off whatever the material says, so a sprite also shows from behind.
            Triangle(v[0], v[1], v[2], material, sample, false);
            Triangle(v[0], v[2], v[3], material, sample, false);
            return;
        }
        const Sampler sample = MakeSampler(material);
        const Mesh& mesh = *item.mesh;
        // The whole mesh is transformed and lit once, so the triangles below can share vertices by
        // index. Colours, normals and uvs may be absent, but when present they need one entry per
        // vertex.
        std::vector<Vertex> vertices;
        vertices.reserve(mesh.vertices().size());
        const Color emission = material.GetColor("_EmissionColor");
        for (size_t i = 0; i < mesh.vertices().size(); ++i) {
            Color c = material.color();
            if (features.vertexColors && !mesh.colors().empty()) c = c * mesh.colors()[i];
            if (features.lit) {
                const Vector3 n = mesh.normals().empty() ? Vector3::up() : mesh.normals()[i];
                // Normalised again because the model's scale changes the normal's length, and with
                // it the brightness.
                const Color l = Lighting(item.model.MultiplyVector(n).normalized());
                // Emission is added after the light, so it shows in the dark, though the texture
                // still multiplies it later. Alpha is untouched by light.
                c = {c.r * l.r + emission.r, c.g * l.g + emission.g, c.b * l.b + emission.b, c.a};
            }
            const Vector2 uv = mesh.uv().empty() ? Vector2() : mesh.uv()[i];
            vertices.push_back(MakeVertex(item.model.MultiplyPoint(mesh.vertices()[i]), uv, c));
        }
        const auto& tris = mesh.GetTriangles(item.subMesh);
        // Writing the test as t + 2 avoids an unsigned wrap on an empty list and drops an
        // incomplete last triangle.
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            Triangle(vertices[tris[t]], vertices[tris[t + 1]], vertices[tris[t + 2]], material,
                     sample, features.cullBack);
        }
    }

    // Clips against the near plane (z >= -w), then fills the pieces.
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Material& material,
                  const Sampler& sample, bool cullBack) {
        // Cutting a triangle with one plane leaves at most four corners. One corner behind the
        // plane gives four, two behind give three, and all behind give none, so nothing is filled.
        std::array<Vertex, 4> poly;
        int count = 0;
        const Vertex in[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            const Vertex& p = in[i];
            const Vertex& q = in[(i + 1) % 3];
            // Signed distances to the near plane, negative behind it. Where the signs differ the
            // edge is cut: dp = 1 and dq = -3 give t = 1 / 4. Differing signs also mean the
            // divisor cannot be zero.
            const float dp = p.z + p.w, dq = q.z + q.w;
            if (dp >= 0) poly[static_cast<size_t>(count++)] = p;
            if ((dp >= 0) != (dq >= 0) && count < 4)
                poly[static_cast<size_t>(count++)] = Lerp(p, q, dp / (dp - dq));
        }
        // A fan from the first corner keeps the winding of the input, which the culling in Fill
        // depends on.
        for (int i = 1; i + 1 < count; ++i)
            Fill(poly[0], poly[static_cast<size_t>(i)], poly[static_cast<size_t>(i + 1)], material,
                 sample, cullBack);
    }

    struct Screen {
        float x, y, z, invW;
    };

    // Maps -1 to 1 onto the viewport: in one starting at 0 and 800 wide, a divided x of 0.5 lands
    // at 600. 1/w is kept for the interpolation in Fill.
    Screen ToScreen(const Vertex& v) const {
        const float invW = 1.0f / v.w;
        return {viewport_.x + (v.x * invW + 1.0f) * 0.5f * viewport_.width,
                viewport_.y + (v.y * invW + 1.0f) * 0.5f * viewport_.height, v.z * invW, invW};
    }

    // Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a
    // to b, zero on it.
    static float Edge(const Screen& a, const Screen& b, float px, float py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    }
    // Pixels exactly on an edge shared by two triangles go to one of them only.
    static bool OwnsEdge(const Screen& a, const Screen& b) {
        // Once Fill has given both triangles the same winding, they run along a shared edge in
        // opposite directions. One sees dy = 3 and the other -3, so exactly one owns it; level
        // edges are decided by dx. Without this, blended surfaces would show a doubled seam.
        const float dx = b.x - a.x, dy = b.y - a.y;
        return dy > 0 || (dy == 0 && dx < 0);
    }

    // Takes the vertices by value because it may reorder them.
    void Fill(Vertex va, Vertex vb, Vertex vc, const Material& material, const Sampler& sample,
              bool cullBack) {
        Screen a = ToScreen(va), b = ToScreen(vb), c = ToScreen(vc);
        float area = Edge(a, b, c.x, c.y);
        // Front faces are clockwise on screen (y up), which gives a negative area.
        if (area == 0.0f || (cullBack && area > 0.0f)) return;
        // Turns the triangle counter-clockwise so that inside means all three edge values are at
        // least zero. Screen points and vertices must be swapped together, or attributes would go
        // to the wrong corners.
        if (area < 0.0f) {
            std::swap(b, c);
            std::swap(vb, vc);
            area = -area;
        }
        const int x0 = std::max(static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))),
                                static_cast<int>(viewport_.xMin()));
        const int x1 = std::min(static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))),
                                static_cast<int>(viewport_.xMax()) - 1);
        const int y0 = std::max(static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))),
                                static_cast<int>(viewport_.yMin()));
        const int y1 = std::min(static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))),
                                static_cast<int>(viewport_.yMax()) - 1);
        // Each flag belongs to the edge opposite its corner, in the same order as w0, w1 and w2
        // below.
        const bool ownA = OwnsEdge(b, c), ownB = OwnsEdge(c, a), ownC = OwnsEdge(a, b);
        const ShaderFeatures& features = material.shader()->features();
        const bool fog = features.fog && RenderSettings::fog;
        for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y) {
            for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float w0 = Edge(b, c, px, py), w1 = Edge(c, a, px, py),
                            w2 = Edge(a, b, px, py);
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                if ((w0 == 0 && !ownA) || (w1 == 0 && !ownB) || (w2 == 0 && !ownC)) continue;
                // The edge values add up to the area, so these weights add up to 1. Depth is
                // already divided by w and is linear on screen, so it can use them directly.
                const float l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
                const float z = l0 * a.z + l1 * b.z + l2 * c.z;
                const size_t index = static_cast<size_t>(y) * width_ + x;
                // Only the near plane was clipped, so the far plane is cut here per pixel. At
                // equal depth the pixel drawn first stays.
                if (z < -1.0f || z > 1.0f || z >= depth_[index]) continue;
                // Attributes are linear on screen only after division by w. Halfway between
                // corners with w = 1 and w = 3, the products are 0.5 and 0.167, which norm turns
                // into 0.75 and 0.25: the nearer corner counts for more.
                const float p0 = l0 * a.invW, p1 = l1 * b.invW, p2 = l2 * c.invW;
                const float norm = 1.0f / (p0 + p1 + p2);
                const Vector2 uv = (va.uv * p0 + vb.uv * p1 + vc.uv * p2) * norm;
                Color color = Shade(va, vb, vc, p0 * norm, p1 * norm, p2 * norm) * sample(uv);
                if (fog) {
                    const float d =
                        (va.viewDistance * p0 + vb.viewDistance * p1 + vc.viewDistance * p2) * norm;
                    const float f = RenderSettings::FogFactor(d);
                    // A factor of 1 keeps the colour and 0 gives pure fog; alpha is kept, so fog
                    // does not change how the pixel blends.
                    color = {Mathf::LerpUnclamped(RenderSettings::fogColor.r, color.r, f),
                             Mathf::LerpUnclamped(RenderSettings::fogColor.g, color.g, f),
                             Mathf::LerpUnclamped(RenderSettings::fogColor.b, color.b, f), color.a};
                }
                Blend(index, color, features.blend);
                // Blended surfaces are tested against depth but do not write it, so those drawn
                // later still show through; their look therefore depends on the queue's order.
                if (features.blend == BlendMode::Opaque) depth_[index] = z;
            }
        }
    }

    static Color Shade(const Vertex& a, const Vertex& b, const Vertex& c, float t0, float t1,
                       float t2) {
        return {a.color.r * t0 + b.color.r * t1 + c.color.r * t2,
                a.color.g * t0 + b.color.g * t1 + c.color.g * t2,
                a.color.b * t0 + b.color.b * t1 + c.color.b * t2,
                a.color.a * t0 + b.color.a * t1 + c.color.a * t2};
    }

    void Blend(size_t index, const Color& src, BlendMode mode) {
        const Color dst = pixels_[index].ToColor();
        Color out = src;
        if (mode == BlendMode::Opaque) {
            out.a = src.a;
        } else if (mode == BlendMode::Alpha) {
            // With alpha 0.25, a source of 1 over a target of 0.6 gives 0.25 + 0.45 = 0.7.
            const float a = Mathf::Clamp01(src.a);
            out = {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a),
                   src.b * a + dst.b * (1 - a), a + dst.a * (1 - a)};
        } else {
            const float a = Mathf::Clamp01(src.a);
            // Only adds light, and leaves the target's alpha alone.
            out = {dst.r + src.r * a, dst.g + src.g * a, dst.b + src.b * a, dst.a};
        }
        pixels_[index] = Color32::From(out);
    }

    const Camera& camera_;
    std::span<Color32> pixels_;
    // Width and height must stay declared before depth_, whose initialiser reads them: members are
    // initialised in order of declaration.
    int width_;
    int height_;
    Rect viewport_;
    Matrix4x4 viewProjection_;
    Matrix4x4 view_;
    std::vector<float> depth_;
};

}  // namespace

void SoftwareRasterizer::Render(const Camera& camera, RenderTexture& target) {
    Pass(camera, target).Run();
}

void SoftwareRasterizer::RenderCamerasInto(RenderTexture& target) {
    for (Camera* camera : Camera::allCameras()) {
        // Cameras aimed at another texture, or at none, are passed over. Later cameras in the list
        // draw over earlier ones.
        if (camera->targetTexture().get() == &target) Render(*camera, target);
    }
}

}  // namespace engine
