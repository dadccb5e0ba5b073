#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Debug.h"

namespace engine {

namespace {

std::map<std::string, SceneManager::Builder, std::less<>>& Registry() {
    static std::map<std::string, SceneManager::Builder, std::less<>> registry;
    return registry;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) { return Registry().contains(name); }

const SceneManager::Builder* SceneManager::FindBuilder(std::string_view name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene has that name");
        return false;
    }
    Runtime::Current()->QueueSceneLoad(name, mode, nullptr);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene has that name");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    Runtime::Current()->QueueSceneLoad(name, mode, operation);
    return operation;
}

void SceneManager::UnloadSceneAsync(const std::string& name) { Runtime::Current()->QueueSceneUnload(name); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : Runtime::Current()->scenes()) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

}  // namespace engine
