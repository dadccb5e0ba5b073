#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Scenes by name. A scene is registered once per process as the builder functions that create
// its objects, in slices of work; loading runs them inside a construction scope, so every object
// wakes up after the whole scene exists. Loads happen at the end of the frame that asks for them:
// a plain load runs every slice in that frame, an asynchronous one a slice a frame (see
// LoadSceneAsync).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Slices = std::vector<Builder>;
    // Makes the slices of one load afresh, so that they can share what that load builds.
    using SliceMaker = std::function<Slices()>;

    // A scene built in one slice.
    static void RegisterScene(std::string name, Builder builder);
    static void RegisterSlicedScene(std::string name, SliceMaker maker);
    // Adds a last slice to every load of a registered scene; false when there is no such scene.
    static bool AppendToScene(std::string_view name, Builder slice);
    static bool HasScene(std::string_view name);
    // The slices of one load; empty when no scene has that name.
    static Slices MakeSlices(std::string_view name);
    // How the scene is made, to register it again later (a test that swaps it); null when no
    // scene has that name.
    static const SliceMaker* FindSliceMaker(std::string_view name);

    // False, with a log line, when no scene has that name.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds the scene a slice per frame into a scene of its own that nothing sees: no object of
    // it is found, drawn or simulated, and none wakes up, until it is activated at the end of the
    // frame in which the last slice is done and allowSceneActivation is set (it may be held back
    // as long as wanted). progress() is 0.9 x the share of slices done until then. The same
    // slices make the same scene whether loaded this way or at once. Null, with a log line, when
    // no scene has that name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Drops a load that has not been activated, with whatever it has built so far, unwoken.
    static void AbandonLoad(const std::shared_ptr<AsyncOperation>& operation);
    static void UnloadSceneAsync(const std::string& name);
    static Scene& GetActiveScene() { return Runtime::Current()->activeScene(); }
    static bool SetActiveScene(Scene* scene) { return Runtime::Current()->SetActiveScene(scene); }
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount() { return static_cast<int>(Runtime::Current()->scenes().size()); }
    // Marks a root object to survive scene loads.
    static void DontDestroyOnLoad(GameObject* object) { Runtime::Current()->MoveToDontDestroy(object); }
};

}  // namespace engine
