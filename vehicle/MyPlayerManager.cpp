/*
 * Prepares the player car in two stages. Awake resets shared Config state and collects the car's
 * sibling components; Start then runs the movement setup and decides which on-screen controls are
 * visible. Scene objects are looked up by name and skipped when absent.
 */
#include "vehicle/MyPlayerManager.h"

#include "core/Config.h"
#include "engine/audio/AudioListener.h"
#include "missions/PauseGui.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/GyroManage.h"
#include "vehicle/PlayerMove.h"

namespace {

void ShowObject(const char* name, bool show) {
    if (engine::GameObject* object = engine::GameObject::Find(name)) object->SetActive(show);
}

}  // namespace

void MyPlayerManager::Awake() {
    Config::Step = Config::stepRotation;
    Config::winNbStar = 0;
    // With everything muted, the listener's pause state is left as it was.
    if (!Config::muteAll) engine::AudioListener::SetPause(false);
    if (engine::GameObject* menu = engine::GameObject::Find("CanvasMenu")) menu->SetActive(false);
    carPhysics = GetComponent<CarPhysics>();
    playerMove = GetComponent<PlayerMove>();
    myGyro = GetComponent<GyroManage>();
    // Published after the component references are filled in, so code reaching the car through
    // Config finds them set.
    Config::MyPlayer = this;
}

void MyPlayerManager::Start() {
    if (playerMove) playerMove->StartMe();
    if (engine::GameObject* pause = engine::GameObject::Find("PauseBox"))
        pauseMenu = pause->GetComponent<PauseGui>();
    ShowSteeringPads(Config::PadMode);
    if (Config::AllControl) Config::AllControl->SetActive(false);
    Config::showGUI = false;
}

void MyPlayerManager::ShowSteeringPads(int padMode) {
    ShowObject("RightPad", padMode == 1);
    ShowObject("SteerPad", padMode == 2);
}
