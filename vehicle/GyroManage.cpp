/*
 * Switches two light objects and the siren together, with isActive recording their state. SetGyro
 * toggles and returns the new state; SetForceGyro sets a given state and refreshes the icon as
 * well.
 */
#include "vehicle/GyroManage.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "hud/ManageGUI.h"

void GyroManage::Start() {
    if (!myGui) {
        if (engine::GameObject* gui = engine::GameObject::Find("GuiControl"))
            myGui = gui->GetComponent<ManageGUI>();
    }
    if (!gyro1)
        engine::Debug::LogWarning("GyroManage on '" + gameObject()->name() + "' has no light bar");
    // Comes after the search for myGui, since without it the icon would not be refreshed.
    SetForceGyro(isActive);
}

void GyroManage::SetForceGyro(bool on) {
    // The icon shows the released picture while the lights are off.
    if (myGui) myGui->RefreshBreakTexture(!on);
    Switch(on);
}

bool GyroManage::SetGyro() {
    Switch(!isActive);
    return isActive;
}

void GyroManage::Switch(bool on) {
    if (gyro1) gyro1->SetActive(on);
    if (gyro2) gyro2->SetActive(on);
    if (audioSiren) on ? audioSiren->Play() : audioSiren->Stop();
    isActive = on;
}
