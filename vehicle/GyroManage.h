#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vehicle/Gyrophare.h"
#include "vehicle/Siren.h"

class ManageGUI;

// The police car's emergency state: up to two light bars and the siren, switched together, and
// the lights icon of the HUD kept in step when the state is forced.
class GyroManage : public engine::Behaviour {
public:
    engine::Ref<Gyrophare> gyro1;  // required
    engine::Ref<Gyrophare> gyro2;
    engine::Ref<Siren> audioSiren;
    engine::Ref<ManageGUI> myGui;  // on "GuiControl", when the scene has one
    bool isActive = false;

    void Start() override;

    // Lights and siren on or off whatever they were; forcing on again restarts the siren with a
    // newly drawn sound.
    void SetForceGyro(bool on);
    // Flips the state and returns the new one; the icon is left to the caller.
    bool SetGyro();

private:
    void Switch(bool on);
};
