/*
 * Builds a car body by stretching a skin between six-point cross-sections. A profile for each
 * shape gives the stations from tail to nose; Loft joins neighbouring stations with strips of
 * paint or glass and an underside, then closes the ends with caps that carry the lamps. Faces pass
 * through Face, which settles winding and normals, and Make hands the collected arrays to the
 * mesh. RoofSpan and BeltHeight work without a mesh, so light bars, seats and livery follow the
 * same outline.
 */
#include "world/CarBodyMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace city {

namespace {

constexpr int kSectionPoints = 6;
// CarLivery::BeltV repeats this value as 0.16 and 0.32 when it measures the outline; change them
// together or the painted bands shift on the body.
constexpr float kTumblehome = 0.16f;  // the window band leans in by this much
const engine::Color kHeadlamp{1.0f, 0.97f, 0.85f};
const engine::Color kTaillamp{0.85f, 0.05f, 0.05f};

using Section = std::array<engine::Vector3, kSectionPoints>;

// z is a share of the length, 0 at the tail and 1 at the nose. Entries must rise in z, since Loft
// joins neighbours and caps the first and last.
struct Profile {
    float z;
    char top;  // t tail, b belt, B belt + 0.3, r roof, R roof - 0.1, h hood, n nose, v van nose
};

std::vector<Profile> ProfileOf(BodyShape shape) {
    switch (shape) {
        case BodyShape::Sedan:
            return {{0, 't'}, {0.2f, 'b'}, {0.36f, 'r'}, {0.6f, 'r'}, {0.72f, 'h'}, {1, 'n'}};
        case BodyShape::Fastback:
            return {{0, 'b'}, {0.12f, 'b'}, {0.45f, 'r'}, {0.6f, 'r'}, {0.72f, 'h'}, {1, 'n'}};
        case BodyShape::Wagon:
            return {{0, 'R'}, {0.04f, 'r'}, {0.64f, 'r'}, {0.76f, 'h'}, {1, 'n'}};
        case BodyShape::Hatch:
            return {{0, 'B'}, {0.06f, 'R'}, {0.6f, 'r'}, {0.76f, 'h'}, {1, 'n'}};
        case BodyShape::Van:
            return {{0, 'R'}, {0.02f, 'r'}, {0.78f, 'r'}, {0.9f, 'v'}, {1, 'b'}};
        case BodyShape::Pickup:
            // Two stations close together make a steep wall: the pair at 0.4 and 0.41 lifts the
            // skin from the bed to the cab within 5.3 cm on a 5.3 m body.
            return {{0, 'b'}, {0.4f, 'b'}, {0.41f, 'R'}, {0.68f, 'r'}, {0.78f, 'h'}, {1, 'n'}};
    }
    return {{0, 'b'}, {1, 'b'}};
}

float BeltShare(BodyShape shape) {
    return shape == BodyShape::Van ? 0.45f : (shape == BodyShape::Fastback ? 0.6f : 0.55f);
}

}  // namespace

float CarBodyMesh::BeltHeight(const CarDesign& design) {
    return design.clearance + BeltShare(design.shape) * (design.height - design.clearance);
}

std::vector<CarBodyMesh::Station> CarBodyMesh::Stations(const CarDesign& design) {
    const float belt = BeltHeight(design), roof = design.height;
    std::vector<Station> stations;
    for (const Profile& p : ProfileOf(design.shape)) {
        float top = belt;
        switch (p.top) {
            case 't':
                top = belt - 0.02f;
                break;
            case 'b':
                top = belt;
                break;
            case 'B':
                top = belt + 0.3f;
                break;
            case 'r':
                top = roof;
                break;
            case 'R':
                top = roof - 0.1f;
                break;
            case 'h':
                top = belt - 0.04f;
                break;
            case 'n':
                top = belt - 0.16f;
                break;
            case 'v':
                top = belt + 0.2f;
                break;
        }
        // The 0.12 margin sorts the codes: 'B' (+0.3) and 'v' (+0.2) count as cabin, as the roof
        // heights do on the catalogue's cars, while tail, belt, hood and nose don't.
        stations.push_back({p.z * design.length, top, top > belt + 0.12f});
    }
    return stations;
}

void CarBodyMesh::RoofSpan(const CarDesign& design, float& fromZ, float& toZ, float& halfWidth) {
    const auto stations = Stations(design);
    // The span starts inverted so the first roof station sets both ends. If no station reaches the
    // roof it stays inverted and collapses to the car's middle below. Car 1's stations at 0.36 and
    // 0.6 give 1.728 to 2.88 m.
    fromZ = design.length;
    toZ = 0.0f;
    for (const Station& s : stations) {
        if (s.top >= design.height - 0.001f) {
            fromZ = std::min(fromZ, s.z);
            toZ = std::max(toZ, s.z);
        }
    }
    if (fromZ > toZ) fromZ = toZ = 0.5f * design.length;
    halfWidth = 0.5f * design.width - kTumblehome;
}

struct CarBodyMesh::Builder {
    explicit Builder(const CarDesign& s) : design(s) {}

    const CarDesign& design;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Color> colors;
    std::array<std::vector<std::uint32_t>, kSubMeshCount> triangles;

    Section SectionAt(const Station& s, float belt) const {
        const bool end = s.z <= 0.001f || s.z >= design.length - 0.001f;
        const float hw = 0.5f * design.width * (end ? 0.94f : 1.0f);
        const float tw = s.cabin ? hw - kTumblehome : hw - 0.05f;
        const float bottom = design.clearance + (end ? 0.06f : 0.0f);
        // Where the deck lies under the belt, the side point drops to 1 cm below the deck, or the
        // band between them would turn over. At the nose the top is belt - 0.16 and the side point
        // belt - 0.17.
        const float b = std::min(belt, s.top - 0.01f);
        const float z = s.z - 0.5f * design.length;
        return {engine::Vector3{-hw * 0.96f, bottom, z},
                {-hw, b, z},
                {-tw, s.top, z},
                {tw, s.top, z},
                {hw, b, z},
                {hw * 0.96f, bottom, z}};
    }

    static std::array<float, kSectionPoints> Around(const Section& p) {
        std::array<float, kSectionPoints> v{};
        float total = 0.0f;
        for (int k = 1; k < kSectionPoints; ++k) total += engine::Vector3::Distance(p[k - 1], p[k]);
        for (int k = 1; k < kSectionPoints; ++k)
            v[k] = v[k - 1] + engine::Vector3::Distance(p[k - 1], p[k]) / total;
        v[kSectionPoints - 1] = 1.0f;  // exactly, whatever the rounding
        return v;
    }

    // Each face adds its own corners, even where it meets a neighbour, so every corner can hold
    // that face's flat normal.
    std::uint32_t Add(const engine::Vector3& p, const engine::Vector3& n, engine::Vector2 t,
                      const engine::Color& c = engine::Color::white()) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        colors.push_back(c);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }

    // Keeps every face turned away from the car's long axis.
    void Face(int sub, std::array<engine::Vector3, 4> q, std::array<engine::Vector2, 4> t,
              bool quad, const engine::Vector3& axis,
              const engine::Color& c = engine::Color::white()) {
        // The first three corners may coincide or lie in line, so a quad gets a second try with
        // its other half. A face without area is dropped, as it has no direction to normalise.
        engine::Vector3 n = engine::Vector3::Cross(q[1] - q[0], q[2] - q[0]);
        if (n.sqrMagnitude() < 1e-10f && quad) n = engine::Vector3::Cross(q[2] - q[0], q[3] - q[0]);
        if (n.sqrMagnitude() < 1e-10f) return;
        const engine::Vector3 centre =
            quad ? (q[0] + q[1] + q[2] + q[3]) * 0.25f : (q[0] + q[1] + q[2]) / 3.0f;
        if (engine::Vector3::Dot(n, centre - axis) < 0.0f) {
            // Swapping corners 1 and 3 reverses a quad's winding, 1 and 2 a triangle's. The uvs
            // swap along so each corner keeps its texture point.
            std::swap(q[1], quad ? q[3] : q[2]);
            std::swap(t[1], quad ? t[3] : t[2]);
            n = n * -1.0f;
        }
        n = n.normalized();
        const std::uint32_t a = Add(q[0], n, t[0], c), b = Add(q[1], n, t[1], c),
                            d = Add(q[2], n, t[2], c);
        triangles[sub].insert(triangles[sub].end(), {a, b, d});
        if (quad) triangles[sub].insert(triangles[sub].end(), {a, d, Add(q[3], n, t[3], c)});
    }

    void Loft() {
        const auto stations = Stations(design);
        const float belt = BeltHeight(design);
        const float axisY = 0.5f * (design.clearance + belt);
        for (size_t i = 0; i + 1 < stations.size(); ++i) {
            const Section a = SectionAt(stations[i], belt), b = SectionAt(stations[i + 1], belt);
            const auto va = Around(a), vb = Around(b);
            const float ua = stations[i].z / design.length, ub = stations[i + 1].z / design.length;
            const bool window = stations[i].cabin || stations[i + 1].cabin;
            // A change of height over 0.15 m makes the top strip a screen. On car 1 the climb from
            // 0.936 to 1.45 m is glass and the level roof is paint; a wagon's 0.1 m step at the
            // tail stays paint too.
            const bool screen = window && std::fabs(stations[i].top - stations[i + 1].top) > 0.15f;
            const engine::Vector3 axis{0.0f, axisY, 0.5f * (a[0].z + b[0].z)};
            for (int k = 0; k + 1 < kSectionPoints; ++k) {
                const bool glass = ((k == 1 || k == 3) && window) || (k == 2 && screen);
                Face(glass ? kGlass : kPaint, {a[k], a[k + 1], b[k + 1], b[k]},
                     {engine::Vector2{ua, va[k]}, {ua, va[k + 1]}, {ub, vb[k + 1]}, {ub, vb[k]}},
                     true, axis);
            }
            // Face turns normals away from the point it is given, so a point 10 m up forces this
            // one downwards.
            const engine::Vector3 low{0.0f, axisY + 10.0f, axis.z};  // the underside faces down
            Face(kTrim, {a[5], a[0], b[0], b[5]}, {}, true, low);
        }
        Cap(stations.front(), belt, axisY, 0.0f);
        Cap(stations.back(), belt, axisY, 1.0f);
    }

    void Cap(const Station& s, float belt, float axisY, float u) {
        const Section p = SectionAt(s, belt);
        const auto v = Around(p);
        const bool front = u > 0.5f;
        engine::Vector3 centre{0.0f, 0.0f, p[0].z};
        for (const auto& q : p) centre.y += q.y / kSectionPoints;
        const engine::Vector3 inside{0.0f, axisY, p[0].z + (front ? -1.0f : 1.0f)};
        // The fan wraps from the last point to the first, closing the bottom edge too. All corners
        // share one u, so a cap shows a single column of the livery.
        for (int k = 0; k < kSectionPoints; ++k) {
            const int next = (k + 1) % kSectionPoints;
            Face(kPaint, {centre, p[k], p[next], {}},
                 {engine::Vector2{u, 0.5f}, {u, v[k]}, {u, v[next]}, {}}, false, inside);
        }
        Lamps(p, front, inside);
    }

    void Lamps(const Section& p, bool front, const engine::Vector3& inside) {
        const float hw = std::fabs(p[4].x), top = p[1].y;
        const float z = p[0].z + (front ? 0.01f : -0.01f);
        for (float side : {-1.0f, 1.0f}) {
            // On the left side x0 lies to the right of x1, which reverses the corner order; Face
            // puts the winding right.
            const float x0 = side * (hw - 0.45f), x1 = side * (hw - 0.15f);
            Face(kLamps,
                 {engine::Vector3{x0, top - 0.16f, z},
                  {x1, top - 0.16f, z},
                  {x1, top - 0.05f, z},
                  {x0, top - 0.05f, z}},
                 {}, true, inside, front ? kHeadlamp : kTaillamp);
        }
    }

    // Loft appends to the arrays, so call this once per builder; a second call would add the body
    // twice.
    std::shared_ptr<engine::Mesh> Make() {
        Loft();
        auto mesh = std::make_shared<engine::Mesh>("CarBody" + std::to_string(design.number));
        mesh->SetVertices(vertices);
        mesh->SetNormals(normals);
        mesh->SetUVs(uv);
        mesh->SetColors(colors);
        mesh->SetSubMeshCount(kSubMeshCount);
        for (int s = 0; s < kSubMeshCount; ++s) mesh->SetTriangles(triangles[s], s);
        mesh->RecalculateBounds();
        return mesh;
    }
};

std::shared_ptr<engine::Mesh> CarBodyMesh::Build(const CarDesign& design) {
    return Builder(design).Make();
}

}  // namespace city
