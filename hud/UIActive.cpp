/*
 * Writes the driving progress held in Config, the car's position and the board's fuel to the
 * preferences, and pays out the panel's rewards. SavePref does the writing; it runs when the panel
 * is enabled, when the application quits and, through LeaveCity, before another scene loads. The
 * car, the board and the panel itself are looked up by name, so saving has to happen while the
 * city's objects still exist.
 */
#include "hud/UIActive.h"

#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "garage/RandomCar.h"
#include "hud/ToolBoard.h"
#include "services/Constant.h"
#include "services/RewardedOffer.h"
#include "vehiclekit/VehicleController.h"

UIActive* UIActive::Find() {
    engine::GameObject* manager = engine::GameObject::Find("GuiManager");
    return manager ? manager->GetComponentInChildren<UIActive>(true) : nullptr;
}

void UIActive::SaveBeforeLeaving() {
    if (UIActive* progress = Find()) {
        progress->SavePref();
    } else {
        engine::Debug::LogWarning("UIActive: no UIActive under \"GuiManager\"; progress not saved");
    }
}

// The scene is checked before anything is touched, so a refusal neither saves nor changes the time
// scale. Saving comes before the load because it needs the city's car and board, and the time
// scale goes back to 1 so that the next scene does not start slowed or paused.
bool UIActive::LeaveCity(const char* scene) {
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Debug::LogWarning(std::string("UIActive: no scene \"") + scene + "\" to go to");
        return false;
    }
    SaveBeforeLeaving();
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(scene);
    return true;
}

// Quitting leaves the city too.
void UIActive::Awake() {
    quitListener_ = engine::Application::AddQuitListener([this] { SavePref(); });
}

// The quit listener holds a bare `this`, so it must go before the panel does.
void UIActive::OnDestroy() {
    engine::Application::RemoveQuitListener(quitListener_);
}

void UIActive::OnEnable() {
    SavePref();
}

void UIActive::SavePref() {
    if (Config::DEBUG) {
        Utils::Log("distance " + std::to_string(Config::DistanceKM) + " km, record " +
                   std::to_string(Config::MaxSpeed) + " m/s");
    }
    PrefKeys::distancekm.Set(Config::DistanceKM);
    PrefKeys::maxspeed.Set(Config::MaxSpeed);
    // Without a car the position stored earlier stays as it was.
    if (engine::GameObject* car = engine::GameObject::Find("Player")) {
        const engine::Vector3 position = car->transform()->position();
        PrefKeys::lastposX.Set(position.x);
        PrefKeys::lastposY.Set(position.y);
        PrefKeys::lastposZ.Set(position.z);
    }
    engine::PlayerPrefs::Save();
    // A board that has not read the saved level yet must not write over it.
    if (ToolBoard* board = ToolBoard::Find(); board && board->awoken()) {
        PrefKeys::fuel.Set(board->FillFuelCL);
        engine::PlayerPrefs::Save();
    }
}

void UIActive::RewardSpeed() {
    engine::GameObject* car = engine::GameObject::Find("Player");
    if (auto* controller = car ? car->GetComponent<VehicleController>() : nullptr) {
        controller->AdSpeed();
    } else {
        engine::Debug::LogWarning("UIActive: no player car to speed up");
    }
}

void UIActive::RewardCars() {
    RandomCar::Offer();
}

void UIActive::RewardCoin() {
    // The callback captures nothing, so it does not depend on this panel still existing. The coins
    // are paid first; the tip is shown only if Constant has an instance.
    RewardedOffer::Request(RewardedOffer::coins, [] {
        RewardedOffer::PayCoins(RewardedOffer::coins, rewardCoins);
        if (Constant* services = Constant::instance.get()) {
            services->showTip("成功领取" + std::to_string(rewardCoins) + "金币");
        }
    });
}
