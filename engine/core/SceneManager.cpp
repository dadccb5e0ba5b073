/*
 * Keeps a process-wide table from scene name to a maker that yields the scene's build slices, and
 * passes load and unload requests to the current Runtime. Registration only fills the table; a
 * maker runs when slices are asked for. Both load calls check the name first, so an unknown one is
 * logged and not queued.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// A function-local static is built on first use, so registering from another file's static
// initialiser works in whatever order those run.
std::map<std::string, SceneManager::SliceMaker, std::less<>>& Registry() {
    static std::map<std::string, SceneManager::SliceMaker, std::less<>> registry;
    return registry;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    RegisterSlicedScene(std::move(name), [builder = std::move(builder)] { return Slices{builder}; });
}

// Registering a name again replaces its earlier maker, along with any slices appended to it.
void SceneManager::RegisterSlicedScene(std::string name, SliceMaker maker) {
    Registry()[std::move(name)] = std::move(maker);
}

bool SceneManager::AppendToScene(std::string_view name, Builder slice) {
    const auto it = Registry().find(name);
    if (it == Registry().end()) return false;
    // The old maker is moved into the closure before the assignment overwrites it. Each append
    // wraps once more: a scene of 2 slices appended to twice yields 4, the added ones in call
    // order.
    it->second = [maker = std::move(it->second), slice = std::move(slice)] {
        Slices slices = maker();
        slices.push_back(slice);
        return slices;
    };
    return true;
}

bool SceneManager::HasScene(std::string_view name) { return Registry().contains(name); }

// The pointer leads into the table, so copy the maker before registering the name again, which
// overwrites it in place.
const SceneManager::SliceMaker* SceneManager::FindSliceMaker(std::string_view name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

SceneManager::Slices SceneManager::MakeSlices(std::string_view name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? Slices{} : it->second();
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

void SceneManager::AbandonLoad(const std::shared_ptr<AsyncOperation>& operation) {
    if (operation) Runtime::Current()->AbandonLoad(operation.get());
}

void SceneManager::UnloadSceneAsync(const std::string& name) { Runtime::Current()->QueueSceneUnload(name); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : Runtime::Current()->scenes()) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

}  // namespace engine
