/*
 * Assembles prop meshes face by face in a local MeshBatch, then turns the batch into one mesh.
 * Round shapes are swept in angular steps where the end angle of one step is the start angle of
 * the next, so neighbouring faces meet without gaps. Each face gets a single normal, which gives a
 * faceted look. No state outlives a call.
 */
#include "world/PropMeshes.h"

#include <cmath>

#include "world/MeshBatch.h"

namespace city {

namespace {

constexpr int kConeSides = 12;
const engine::Color kOrange{1.0f, 0.42f, 0.05f};
const engine::Color kWhite{0.95f, 0.95f, 0.95f};
const engine::Color kGrass{0.25f, 0.55f, 0.18f};

engine::Vector3 Around(float radius, float angle, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

}  // namespace

std::shared_ptr<engine::Mesh> PropMeshes::Cone(float height) {
    MeshBatch b;
    const float foot = 0.4f * height, base = 0.04f * height;
    b.Box({0, 0, 0}, {foot, base, foot}, 0.0f, kOrange, kOrange);
    // Radii at the foot plate and the tip: a 0.75 m cone narrows from 0.15 m to 0.0225 m. The
    // blunt tip is closed by the triangles at the end of each step.
    const float r0 = 0.2f * height, r1 = 0.03f * height;
    const float band0 = 0.45f, band1 = 0.65f;  // share of the height with the white band
    for (int s = 0; s < kConeSides; ++s) {
        const float a0 = 2.0f * engine::Mathf::PI * s / kConeSides,
                    a1 = 2.0f * engine::Mathf::PI * (s + 1) / kConeSides;
        const engine::Vector3 out = Around(1.0f, 0.5f * (a0 + a1), 0.2f).normalized();
        // The band is measured from the top of the foot plate, so white covers 0.49 to 0.69 of the
        // height.
        const float heights[] = {base, base + band0 * height, base + band1 * height, height};
        for (int k = 0; k < 3; ++k) {
            const float ta = (heights[k] - base) / (height - base),
                        tb = (heights[k + 1] - base) / (height - base);
            const float ra = r0 + (r1 - r0) * ta, rb = r0 + (r1 - r0) * tb;
            b.Quad(Around(ra, a0, heights[k]), Around(ra, a1, heights[k]),
                   Around(rb, a1, heights[k + 1]), Around(rb, a0, heights[k + 1]), out,
                   k == 1 ? kWhite : kOrange);
        }
        b.Triangle(Around(r1, a0, height), Around(r1, a1, height), {0, height, 0},
                   engine::Vector3::up(), kOrange);
    }
    return b.Build("Cone");
}

std::shared_ptr<engine::Mesh> PropMeshes::Ring(float radius, float thickness, int segments) {
    MeshBatch b;
    const int tube = 8;
    // Raised by the outer radius so that the ring rests on y = 0; with the default sizes the
    // centre is at 4.175 m.
    const engine::Vector3 centre{0, radius + 0.5f * thickness, 0};
    auto point = [&](int s, int t) {
        const float a = 2.0f * engine::Mathf::PI * s / segments,
                    c = 2.0f * engine::Mathf::PI * t / tube;
        const engine::Vector3 spoke{std::sin(a), std::cos(a), 0.0f};
        return centre + spoke * (radius + 0.5f * thickness * std::cos(c)) +
               engine::Vector3{0, 0, 0.5f * thickness * std::sin(c)};
    };
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < tube; ++t) {
            const engine::Vector3 p0 = point(s, t), p1 = point(s + 1, t), p2 = point(s + 1, t + 1),
                                  p3 = point(s, t + 1);
            const engine::Vector3 mid = (p0 + p1 + p2 + p3) * 0.25f;
            const float a = 2.0f * engine::Mathf::PI * (s + 0.5f) / segments;
            // Middle of the tube at this segment's half-way angle; from here towards the face's
            // centre is outwards, which gives the normal.
            const engine::Vector3 axis =
                centre + engine::Vector3{std::sin(a), std::cos(a), 0.0f} * radius;
            b.Quad(p0, p1, p2, p3, (mid - axis).normalized(), kWhite);
        }
    }
    return b.Build("Ring");
}

std::shared_ptr<engine::Mesh> PropMeshes::GrassStrip(const engine::Vector2& size) {
    MeshBatch b;
    b.Box({0, 0, 0}, {size.x, 0.05f, size.y}, 0.0f, kGrass, kGrass);
    return b.Build("GrassStrip");
}

}  // namespace city
