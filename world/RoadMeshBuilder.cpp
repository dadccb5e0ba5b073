/*
 * Drapes flat coloured strips and squares over the city's ground to draw its roads. AddRoads lays
 * the carriageway, pavements and markings of a range of roads, all through Band, which stops short
 * of the junctions; Finish then fills the junction squares, builds the bridges and emits the
 * batches. Everything drawn collects in batches_, so Finish has to come after the last AddRoads.
 * The layout must already hold its centre lines and junction radii.
 */
#include "world/RoadMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "world/PlaneGeometry.h"
#include "world/WorldLayers.h"
#include "world/WorldMaterials.h"

namespace city {

namespace {

constexpr float kPiece = 10.0f;  // longest piece of a band, so it follows the ground
// The lifts keep stacked surfaces apart: asphalt is drawn at kRoadLift + 0.01 = 0.06, markings at
// 0.07 and pavement at 0.12. At equal heights the surfaces would flicker through each other.
constexpr float kRoadLift = 0.05f;
constexpr float kPavementLift = 0.12f;
constexpr float kMarkingLift = 0.07f;
constexpr float kMarkingWidth = 0.15f;
constexpr float kPierSpacing = 30.0f;

const engine::Color kAsphalt{0.22f, 0.22f, 0.23f};
const engine::Color kHighwayAsphalt{0.26f, 0.26f, 0.27f};
const engine::Color kPavement{0.62f, 0.61f, 0.58f};
const engine::Color kWhite{0.92f, 0.92f, 0.90f};
const engine::Color kYellow{0.90f, 0.74f, 0.18f};
const engine::Color kConcrete{0.55f, 0.55f, 0.53f};

}  // namespace

void RoadMeshBuilder::Band(const Road& road, float offset, float width, float lift,
                           const engine::Color& color, bool dashed) {
    const engine::Vector3 a = road.centerline.front(), b = road.centerline.back();
    const engine::Vector3 dir = PlaneGeometry::Flat(b - a).normalized();
    const engine::Vector3 right = PlaneGeometry::RightOf(dir);
    const float length = PlaneGeometry::FlatDistance(a, b);
    // The band runs between the edges of the two junction squares. If the radii use up the whole
    // length, the loop below draws nothing.
    const float s0 = layout_.junctions[road.from].radius,
                s1 = length - layout_.junctions[road.to].radius;
    auto at = [&](float s, float across) {
        engine::Vector3 p = a + dir * s + right * across;
        p.y = layout_.HeightAt(p.x, p.z) + lift;
        return p;
    };
    const float lo = offset - 0.5f * width, hi = offset + 0.5f * width;
    // On a 100 m road with radii of 9, s runs from 9 to 91. Solid pieces end at 19, 29 and so on,
    // the last one being 89 to 91; dashes cover 9 to 12, 18 to 21 and finally 90 to 91. The 0.01
    // keeps rounding from adding a sliver at the end.
    for (float s = s0; s < s1 - 0.01f;) {
        const float end = dashed ? std::min(s + 3.0f, s1) : std::min(s + kPiece, s1);
        const engine::Vector3 mid = at(0.5f * (s + end), offset);
        batches_.At(mid.x, mid.z, WorldLayers::kGround, WorldMaterials::Plain())
            .Quad(at(s, lo), at(s, hi), at(end, hi), at(end, lo), engine::Vector3::up(), color);
        s = dashed ? s + 9.0f : end;
    }
}

void RoadMeshBuilder::Markings(const Road& road) {
    const float lanes = road.lanesPerDirection * road.laneWidth;
    if (road.lanesPerDirection == 1) {
        Band(road, 0.0f, kMarkingWidth, kMarkingLift, kWhite, true);
    } else {
        Band(road, 0.15f, kMarkingWidth, kMarkingLift, kYellow);
        Band(road, -0.15f, kMarkingWidth, kMarkingLift, kYellow);
    }
    for (int i = 1; i < road.lanesPerDirection; ++i) {
        for (float side : {1.0f, -1.0f})
            Band(road, side * i * road.laneWidth, kMarkingWidth, kMarkingLift, kWhite, true);
    }
    if (road.parkingWidth > 0.0f || road.kind == RoadKind::Highway) {
        for (float side : {1.0f, -1.0f})
            Band(road, side * (lanes - 0.1f), kMarkingWidth, kMarkingLift, kWhite);
    }
}

void RoadMeshBuilder::GroundSquare(const engine::Vector3& center, float halfX, float halfZ,
                                   float lift, const engine::Color& color) {
    constexpr int kSteps = 4;
    // Maps 0..4 to the full width, so i = 1 lies at -0.5 * halfX. The height is read at each grid
    // point, which lets the square bend with the ground.
    auto at = [&](int i, int k) {
        engine::Vector3 p{center.x + halfX * (2.0f * i / kSteps - 1.0f), 0.0f,
                          center.z + halfZ * (2.0f * k / kSteps - 1.0f)};
        p.y = layout_.HeightAt(p.x, p.z) + lift;
        return p;
    };
    MeshBatch& batch =
        batches_.At(center.x, center.z, WorldLayers::kGround, WorldMaterials::Plain());
    for (int k = 0; k < kSteps; ++k) {
        for (int i = 0; i < kSteps; ++i) {
            batch.Quad(at(i, k), at(i, k + 1), at(i + 1, k + 1), at(i + 1, k),
                       engine::Vector3::up(), color);
        }
    }
}

// Asphalt over the whole square the lanes stop at, and pavement in its four outer corners where
// the pavements of the roads meet.
void RoadMeshBuilder::Junction(const city::Junction& junction) {
    float pavement = 0.0f;
    bool highway = false;
    for (int r : junction.roads) {
        pavement = std::max(pavement, layout_.roads[r].pavementWidth);
        highway = highway || layout_.roads[r].kind == RoadKind::Highway;
    }
    const float r = junction.radius;
    GroundSquare(junction.position, r, r, kRoadLift + 0.01f, highway ? kHighwayAsphalt : kAsphalt);
    // With a radius of 9 and pavement 4 m wide, the corner square is centred at 11 and spans 9 to
    // 13, touching the asphalt square at its corner.
    const float corner = r + 0.5f * pavement;
    for (float sx : {1.0f, -1.0f}) {
        for (float sz : {1.0f, -1.0f}) {
            const engine::Vector3 c =
                junction.position + engine::Vector3{sx * corner, 0.0f, sz * corner};
            GroundSquare(c, 0.5f * pavement, 0.5f * pavement, kPavementLift, kPavement);
        }
    }
}

void RoadMeshBuilder::Bridge(const city::Bridge& bridge, engine::Transform* parent) {
    // Box stands on the point it is given, so this is the underside of the deck and the top comes
    // out at deckY.
    const engine::Vector3 base{bridge.center.x, bridge.deckY - bridge.size.y, bridge.center.z};
    MeshBatch& batch = batches_.At(base.x, base.z, WorldLayers::kGround, WorldMaterials::Plain());
    batch.Box(base, bridge.size, bridge.yaw, kConcrete, kConcrete);
    const engine::Vector3 along = PlaneGeometry::Forward(bridge.yaw);
    // A 100 m deck gets piers at -20, 10 and 40 m from its middle; a deck of 35 m or less gets
    // none.
    for (float s = -0.5f * bridge.size.z + kPierSpacing; s < 0.5f * bridge.size.z - 5.0f;
         s += kPierSpacing) {
        const engine::Vector3 p = bridge.center + along * s;
        // The pier's foot is sunk 1 m into the terrain, and its height is then whatever reaches
        // the underside of the deck.
        const float bed = layout_.TerrainHeightAt(p.x, p.z) - 1.0f;
        batch.Box({p.x, bed, p.z}, {bridge.size.x * 0.6f, base.y - bed, 2.5f}, bridge.yaw,
                  kConcrete, kConcrete);
    }
    // The deck is drawn from the batch; this object only carries the collider, placed at the
    // middle of the slab rather than at its base.
    engine::GameObject* deck =
        engine::GameObject::Create("BridgeDeck" + std::to_string(bridge.id), parent);
    deck->SetLayer(WorldLayers::kGround);
    deck->transform()->SetPositionAndRotation(bridge.center,
                                              engine::Quaternion::Euler(0.0f, bridge.yaw, 0.0f));
    deck->AddComponent<engine::BoxCollider>()->SetSize(bridge.size);
}

void RoadMeshBuilder::AddRoads(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last && i < layout_.roads.size(); ++i) {
        const Road& road = layout_.roads[i];
        const engine::Color asphalt = road.kind == RoadKind::Highway ? kHighwayAsphalt : kAsphalt;
        Band(road, 0.0f, 2.0f * road.halfWidth(), kRoadLift + 0.01f, asphalt);
        const float pavementCentre = road.halfWidth() + 0.5f * road.pavementWidth;
        for (float side : {1.0f, -1.0f}) {
            Band(road, side * pavementCentre, road.pavementWidth, kPavementLift, kPavement);
        }
        Markings(road);
    }
}

void RoadMeshBuilder::Finish(engine::Transform* parent) {
    for (const city::Junction& j : layout_.junctions) Junction(j);
    for (const city::Bridge& b : layout_.bridges) Bridge(b, parent);
    batches_.Emit("Roads", parent);
}

}  // namespace city
