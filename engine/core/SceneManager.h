#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Scenes by name. A scene is a builder function registered once per process that creates the
// scene's objects; loading runs it inside a construction scope, so every object wakes up after
// the whole scene exists. Loads happen at the end of the frame that asks for them.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    static const Builder* FindBuilder(std::string_view name);

    // False, with a log line, when no scene has that name.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null, with a log line, when no scene has that name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadSceneAsync(const std::string& name);
    static Scene& GetActiveScene() { return Runtime::Current()->activeScene(); }
    static bool SetActiveScene(Scene* scene) { return Runtime::Current()->SetActiveScene(scene); }
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount() { return static_cast<int>(Runtime::Current()->scenes().size()); }
    // Marks a root object to survive scene loads.
    static void DontDestroyOnLoad(GameObject* object) { Runtime::Current()->MoveToDontDestroy(object); }
};

}  // namespace engine
