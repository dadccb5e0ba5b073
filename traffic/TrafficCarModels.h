#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// The civilian cars of the traffic: a few body shapes in everyday colours, without the light
// bars that mark the police. Each car faces +z with its origin on the ground, halfway between
// nose and tail. Meshes and materials are made once and shared by every car of a style.
struct TrafficCarStyle {
    std::string name;
    float length = 4.5f;
    float width = 1.8f;
    float height = 1.45f;      // roof above the ground
    float clearance = 0.28f;   // underside above the ground
    float beltHeight = 0.95f;  // where the glasshouse starts
    float cabinLength = 2.3f;
    float cabinShift = -0.2f;  // cabin centre behind the body centre (m)
    float wheelRadius = 0.32f;
    float wheelBase = 2.7f;
    float mass = 1100.0f;
    engine::Color paint;
    bool canBeArrested = true;
};

class TrafficCarModels {
public:
    static const std::vector<TrafficCarStyle>& Styles();
    static int count() { return static_cast<int>(Styles().size()); }
    // `style` wraps around the list.
    static const TrafficCarStyle& Style(int style);
    // Hub of wheel `wheel` (front left, front right, rear left, rear right) in the car's space,
    // the tyre resting on the ground.
    static engine::Vector3 WheelHub(int style, int wheel);

    // Body and cabin, paint only (the detailed model).
    static std::shared_ptr<engine::Mesh> BodyMesh(int style);
    static std::shared_ptr<engine::Mesh> GlassMesh(int style);
    // A tyre around the x axis, centred on its hub.
    static std::shared_ptr<engine::Mesh> TyreMesh(int style);
    // The whole car in one mesh of three sub-meshes: paint, glass, tyres (the light model).
    static std::shared_ptr<engine::Mesh> WholeMesh(int style);
    // The marker over a suspect: a downward pointing diamond.
    static std::shared_ptr<engine::Mesh> BeaconMesh();

    static std::shared_ptr<engine::Material> PaintMaterial(int style);
    static std::shared_ptr<engine::Material> GlassMaterial();
    static std::shared_ptr<engine::Material> TyreMaterial();
    static std::shared_ptr<engine::Material> BeaconMaterial();
    // Paint, glass, tyres: the materials of WholeMesh.
    static std::vector<std::shared_ptr<engine::Material>> WholeMaterials(int style);
};
