/*
 * Puts the autoplay drivers into the scenes and holds the run's options and failure flag in
 * file-level state. Install stores the options and hooks the scenes; from then on a load of a
 * hooked scene creates an object carrying its driver. A failure stays set until the next Install.
 */
#include "autoplay/Autoplay.h"

#include "autoplay/AutoplayDriver.h"
#include "autoplay/GarageTour.h"
#include "autoplay/MenuPlayer.h"
#include "autoplay/MiniGameDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "garage/MenuBuilder.h"
#include "minigame/MainScene.h"
#include "scenes/FreeFlightScene.h"
#include "scenes/GarageScene.h"

namespace {

AutoplayOptions installed;
bool hasFailed = false;
bool wrapped = false;  // the menu's, the city's, the garage's and the mini-game's builders add their drivers

// Adds `driver` to every load of `scene`, after the scene's own objects.
template <class Driver>
bool Wrap(const char* scene, const char* objectName) {
    // The lambda keeps only the pointer, so the name must outlive the registration; the callers
    // here pass class constants.
    return engine::SceneManager::AppendToScene(scene, [objectName](engine::Scene&) {
        engine::GameObject::Create(objectName)->AddComponent<Driver>();
    });
}

}  // namespace

void Autoplay::Install(const AutoplayOptions& options) {
    installed = options;
    hasFailed = false;
    // A second Install replaces the options and clears the failure, but appending again would put
    // two drivers into each scene.
    if (wrapped) return;
    wrapped = true;
    if (!Wrap<AutoplayDriver>(FreeFlightScene::name, objectName))
        engine::Debug::LogError("autoplay: there is no city scene to play in");
    Wrap<MiniGameDriver>(MainScene::name, MiniGameDriver::objectName);
    Wrap<GarageTour>(GarageScene::name, GarageTour::objectName);
    Wrap<MenuPlayer>(MenuBuilder::name, objectName);
}

const AutoplayOptions& Autoplay::options() {
    return installed;
}

void Autoplay::Fail(const std::string& why) {
    engine::Debug::LogError("autoplay: " + why);
    hasFailed = true;
    // Without a current runtime only the log line and the flag remain.
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

bool Autoplay::failed() {
    return hasFailed;
}
