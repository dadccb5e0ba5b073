#include "autoplay/Autoplay.h"

#include "autoplay/AutoplayDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "scenes/FreeFlightScene.h"

namespace {

AutoplayOptions installed;
bool hasFailed = false;
bool wrapped = false;  // the city's builder already adds the driver

}  // namespace

void Autoplay::Install(const AutoplayOptions& options) {
    installed = options;
    hasFailed = false;
    if (wrapped) return;
    const engine::SceneManager::Builder* city =
        engine::SceneManager::FindBuilder(FreeFlightScene::name);
    if (!city) {
        engine::Debug::LogError("autoplay: there is no city scene to play in");
        return;
    }
    wrapped = true;
    engine::SceneManager::RegisterScene(
        FreeFlightScene::name, [build = *city](engine::Scene& scene) {
            build(scene);
            engine::GameObject::Create(objectName)->AddComponent<AutoplayDriver>();
        });
}

const AutoplayOptions& Autoplay::options() {
    return installed;
}

void Autoplay::Fail(const std::string& why) {
    engine::Debug::LogError("autoplay: " + why);
    hasFailed = true;
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

bool Autoplay::failed() {
    return hasFailed;
}
