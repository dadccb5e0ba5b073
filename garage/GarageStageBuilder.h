#pragma once

namespace engine {
class GameObject;
}
class CamGarage;

// The garage's 3D stage: the turntable the shown car stands on at the origin, the tyre
// showcase behind it, the light, the camera that carries the controller and its sounds, the
// three views' camera anchors and the two tyre-smoke systems.
class GarageStageBuilder {
public:
    GarageStageBuilder() = delete;

    static CamGarage* Build();

private:
    static void BuildRoom();
    static void BuildShowcase();
    static CamGarage* BuildCamera();
    static void BuildAnchors(CamGarage& garage);
    static void BuildSmoke(CamGarage& garage);
    static void BuildSounds(CamGarage& garage);
};
