/*
 * Builds the shapes and materials of the traffic cars from a table of dimensions, with no model
 * files. Each mesh is assembled from boxes and cylinders placed by the style's measurements, then
 * kept in a static cache keyed by the wrapped style number, so equal styles share one object. The
 * whole-car mesh is put together from the body, glass and tyre meshes, and its sub-mesh order has
 * to match the material list. Callers receive shared pointers to these common objects, so changing
 * one changes every car that uses it.
 */
#include "traffic/TrafficCarModels.h"

#include <functional>
#include <map>

#include "engine/math/Matrix4x4.h"
#include "engine/render/CombineInstance.h"
#include "engine/render/MeshBuilder.h"

namespace {

using engine::Color;
using engine::Vector3;

template <class T>
std::shared_ptr<T> Cached(std::map<int, std::shared_ptr<T>>& cache, int key,
                          const std::function<std::shared_ptr<T>()>& make) {
    // The reference into the map stays valid while make() runs, even if that adds other entries. A
    // null result is not remembered as done: the next call tries again.
    auto& slot = cache[key];
    if (!slot) slot = make();
    return slot;
}

engine::CombineInstance Piece(std::shared_ptr<const engine::Mesh> mesh, const Vector3& at,
                              const engine::Quaternion& rotation = engine::Quaternion::identity()) {
    // Takes sub-mesh 0 alone, so a mesh passed in should already be merged into one.
    return {std::move(mesh), 0, engine::Matrix4x4::TRS(at, rotation, Vector3::one())};
}

int Wrap(int style) {
    const int n = TrafficCarModels::count();
    // The remainder of a negative number is negative in C++, hence the second step: with six
    // styles, -1 gives 5 and 7 gives 1. The list must not be empty.
    return ((style % n) + n) % n;
}

}  // namespace

const std::vector<TrafficCarStyle>& TrafficCarModels::Styles() {
    // The position in this list is the style number, so inserting or reordering entries changes
    // which car a number means; appending changes only how out-of-range numbers wrap.
    static const std::vector<TrafficCarStyle> styles = [] {
        std::vector<TrafficCarStyle> s;
        TrafficCarStyle saloon;
        saloon.name = "Saloon";
        saloon.paint = {0.55f, 0.08f, 0.08f};
        s.push_back(saloon);
        TrafficCarStyle hatch;
        hatch.name = "Hatchback";
        hatch.length = 3.9f, hatch.width = 1.72f, hatch.height = 1.48f, hatch.cabinLength = 2.1f;
        hatch.cabinShift = -0.45f, hatch.wheelRadius = 0.3f, hatch.wheelBase = 2.45f;
        hatch.mass = 950.0f;
        hatch.paint = {0.15f, 0.45f, 0.25f};
        s.push_back(hatch);
        // A copy keeps what is not set again: the estate has the saloon's width, clearance, belt
        // height and wheels.
        TrafficCarStyle estate = saloon;
        estate.name = "Estate";
        estate.length = 4.7f, estate.height = 1.5f, estate.cabinLength = 2.9f,
        estate.cabinShift = -0.5f;
        estate.wheelBase = 2.8f, estate.mass = 1250.0f;
        estate.paint = {0.72f, 0.72f, 0.70f};
        s.push_back(estate);
        TrafficCarStyle van;
        van.name = "Van";
        van.length = 4.9f, van.width = 1.95f, van.height = 2.0f, van.clearance = 0.32f;
        van.beltHeight = 1.15f, van.cabinLength = 3.9f, van.cabinShift = -0.35f;
        van.wheelRadius = 0.34f, van.wheelBase = 3.0f, van.mass = 1600.0f;
        van.paint = {0.93f, 0.93f, 0.90f};
        // TrafficCarPrefab copies this flag into the car's CanBeArrested.
        van.canBeArrested = false;
        s.push_back(van);
        TrafficCarStyle taxi = saloon;
        taxi.name = "Taxi";
        taxi.paint = {0.95f, 0.75f, 0.1f};
        taxi.canBeArrested = false;
        s.push_back(taxi);
        TrafficCarStyle compact = hatch;
        compact.name = "Compact";
        compact.paint = {0.2f, 0.3f, 0.6f};
        s.push_back(compact);
        return s;
    }();
    return styles;
}

const TrafficCarStyle& TrafficCarModels::Style(int style) {
    return Styles()[Wrap(style)];
}

Vector3 TrafficCarModels::WheelHub(int style, int wheel) {
    const TrafficCarStyle& s = Style(style);
    // Even wheels are on the left and the first two in front. For the saloon, wheel 0 is at
    // (-0.74, 0.32, 1.35) and wheel 3 at (0.74, 0.32, -1.35).
    const float x = (wheel % 2 == 0 ? -1.0f : 1.0f) * (0.5f * s.width - 0.16f);
    const float z = (wheel < 2 ? 0.5f : -0.5f) * s.wheelBase;
    return {x, s.wheelRadius, z};
}

std::shared_ptr<engine::Mesh> TrafficCarModels::BodyMesh(int style) {
    static std::map<int, std::shared_ptr<engine::Mesh>> cache;
    return Cached<engine::Mesh>(cache, Wrap(style), [style] {
        const TrafficCarStyle& s = Style(style);
        // The saloon's lower box is 0.67 m high and spans 0.28 to 0.95; its roof slab spans 1.37
        // to 1.45. The gap between them is left for GlassMesh.
        const float lower = s.beltHeight - s.clearance;
        const float roof = 0.08f;
        std::vector<engine::CombineInstance> parts{
            Piece(engine::MeshBuilder::Box({s.width, lower, s.length}),
                  {0.0f, s.clearance + 0.5f * lower, 0.0f}),
            Piece(engine::MeshBuilder::Box({s.width * 0.86f, roof, s.cabinLength}),
                  {0.0f, s.height - 0.5f * roof, s.cabinShift}),
        };
        auto mesh = engine::MeshBuilder::Combine(parts, true);
        mesh->SetName("TrafficBody" + s.name);
        return mesh;
    });
}

std::shared_ptr<engine::Mesh> TrafficCarModels::GlassMesh(int style) {
    static std::map<int, std::shared_ptr<engine::Mesh>> cache;
    return Cached<engine::Mesh>(cache, Wrap(style), [style] {
        const TrafficCarStyle& s = Style(style);
        // Fills the gap from the belt to the underside of the roof, 0.42 m on the saloon. The 0.08
        // must equal the roof thickness in BodyMesh, and the slightly smaller width and length
        // leave the roof overhanging the glass.
        const float band = s.height - 0.08f - s.beltHeight;
        auto mesh = engine::MeshBuilder::Combine(
            {Piece(engine::MeshBuilder::Box({s.width * 0.84f, band, s.cabinLength * 0.96f}),
                   {0.0f, s.beltHeight + 0.5f * band, s.cabinShift})},
            true);
        mesh->SetName("TrafficGlass" + s.name);
        return mesh;
    });
}

std::shared_ptr<engine::Mesh> TrafficCarModels::TyreMesh(int style) {
    static std::map<int, std::shared_ptr<engine::Mesh>> cache;
    return Cached<engine::Mesh>(cache, Wrap(style), [style] {
        const TrafficCarStyle& s = Style(style);
        auto mesh = engine::MeshBuilder::Combine(
            {Piece(engine::MeshBuilder::Cylinder(s.wheelRadius, 0.22f, 14), Vector3::zero(),
                   engine::Quaternion::Euler(0.0f, 0.0f, 90.0f))},
            true);
        mesh->SetName("TrafficTyre" + s.name);
        return mesh;
    });
}

std::shared_ptr<engine::Mesh> TrafficCarModels::WholeMesh(int style) {
    static std::map<int, std::shared_ptr<engine::Mesh>> cache;
    return Cached<engine::Mesh>(cache, Wrap(style), [style] {
        const TrafficCarStyle& s = Style(style);
        std::vector<engine::CombineInstance> tyres;
        for (int i = 0; i < 4; ++i) tyres.push_back(Piece(TyreMesh(style), WheelHub(style, i)));
        // The tyres are merged first so that they make a single sub-mesh; the last argument then
        // keeps paint, glass and tyres apart, in the order of WholeMaterials.
        auto mesh = engine::MeshBuilder::Combine(
            {Piece(BodyMesh(style), Vector3::zero()), Piece(GlassMesh(style), Vector3::zero()),
             Piece(engine::MeshBuilder::Combine(tyres, true), Vector3::zero())},
            false);
        mesh->SetName("TrafficCar" + s.name);
        return mesh;
    });
}

std::shared_ptr<engine::Mesh> TrafficCarModels::BeaconMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = engine::MeshBuilder::Combine(
            {Piece(engine::MeshBuilder::Box({0.6f, 0.6f, 0.6f}), Vector3::zero(),
                   engine::Quaternion::Euler(45.0f, 0.0f, 45.0f))},
            true);
        m->SetName("ArrestBeacon");
        return m;
    }();
    return mesh;
}

std::shared_ptr<engine::Material> TrafficCarModels::PaintMaterial(int style) {
    static std::map<int, std::shared_ptr<engine::Material>> cache;
    return Cached<engine::Material>(cache, Wrap(style), [style] {
        auto m = std::make_shared<engine::Material>();
        m->SetName("TrafficPaint" + Style(style).name);
        // Cars of one style share this material, so recolouring it for one car would repaint them
        // all.
        m->SetColor(Style(style).paint);
        return m;
    });
}

std::shared_ptr<engine::Material> TrafficCarModels::GlassMaterial() {
    static const std::shared_ptr<engine::Material> m = [] {
        auto glass = std::make_shared<engine::Material>();
        glass->SetName("TrafficGlass");
        glass->SetColor(Color{0.12f, 0.16f, 0.2f});
        return glass;
    }();
    return m;
}

std::shared_ptr<engine::Material> TrafficCarModels::TyreMaterial() {
    static const std::shared_ptr<engine::Material> m = [] {
        auto tyre = std::make_shared<engine::Material>();
        tyre->SetName("TrafficTyre");
        tyre->SetColor(Color{0.08f, 0.08f, 0.08f});
        return tyre;
    }();
    return m;
}

std::shared_ptr<engine::Material> TrafficCarModels::BeaconMaterial() {
    static const std::shared_ptr<engine::Material> m = [] {
        auto beacon = std::make_shared<engine::Material>();
        beacon->SetName("ArrestBeacon");
        beacon->SetColor(Color{1.0f, 0.25f, 0.1f});
        // Emission repeats the base colour, so the marker does not depend on scene light alone to
        // be seen.
        beacon->SetColor("_EmissionColor", Color{1.0f, 0.25f, 0.1f});
        return beacon;
    }();
    return m;
}

std::vector<std::shared_ptr<engine::Material>> TrafficCarModels::WholeMaterials(int style) {
    // One entry per sub-mesh of WholeMesh; swapping two would, for instance, paint the glass like
    // the tyres.
    return {PaintMaterial(style), GlassMaterial(), TyreMaterial()};
}
