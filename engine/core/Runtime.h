#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/Scene.h"

namespace engine {

class AsyncOperation;
class Behaviour;
class Component;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// The game runtime: scenes and their objects, the frame loop, scheduled calls, coroutines and
// the back-end modules. One runtime is current at a time (tests make their own); the static
// facades (Time, SceneManager, Resources, ...) act on it.
class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime* Current() { return current_; }

    // One frame of `unscaledDeltaTime` seconds (frameDeltaTime() when not given).
    void Frame();
    void Frame(float unscaledDeltaTime);
    void RunFrames(int count);
    // Frames until `seconds` of unscaled time have passed (or a quit was requested).
    void RunFor(double seconds);
    float frameDeltaTime() const { return frameDeltaTime_; }
    void SetFrameDeltaTime(float seconds);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    template <class M>
    M* AddModule(std::unique_ptr<M> module) {
        M* raw = module.get();
        foundModules_.clear();
        modules_.push_back(std::move(module));
        return raw;
    }
    // Physics queries look their module up many times a step: each type's answer is kept until
    // the modules change.
    template <class M>
    M* GetModule() const {
        const std::type_info* type = &typeid(M);
        for (const auto& [key, module] : foundModules_) {
            if (key == type) return static_cast<M*>(module);
        }
        M* found = nullptr;
        for (const auto& m : modules_) {
            if (auto* match = dynamic_cast<M*>(m.get())) {
                found = match;
                break;
            }
        }
        foundModules_.emplace_back(type, found);
        return found;
    }

    // Scenes, in load order; the DontDestroyOnLoad scene is kept apart and searched last.
    Scene& activeScene() const { return *activeScene_; }
    bool SetActiveScene(Scene* scene);
    Scene& dontDestroyScene() { return *dontDestroyScene_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    std::vector<Scene*> allScenes() const;
    // The scene that GameObject::Create puts new root objects in.
    Scene& creationScene() const {
        return constructionScene_ ? *constructionScene_ : *activeScene_;
    }

    // Loads a scene at once, outside the frame loop (the first scene of a run, tests).
    void LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void QueueSceneLoad(std::string name, LoadSceneMode mode,
                        std::shared_ptr<AsyncOperation> operation);
    void QueueSceneUnload(std::string name);
    void AbandonLoad(AsyncOperation* operation);
    void MoveToDontDestroy(GameObject* object);

    InvokeScheduler& invokes() { return invokes_; }
    CoroutineScheduler& coroutines() { return coroutines_; }

    // Nothing created inside a construction scope wakes up (Awake, OnEnable) before the
    // outermost scope closes, so builders can set fields first. See ConstructionScope.
    void BeginConstruction(Scene* target);
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // Lifecycle services used by GameObject and Component.
    void Refresh(Component* component);
    void HierarchyChanged(GameObject* root);
    void QueueDestroy(GameObject* object, float delay);
    void QueueDestroy(Component* component, float delay);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    std::uint64_t NextSequence() { return ++sequence_; }

    std::size_t updateCount() const { return lists_[0].size(); }

    // Hears how long each per-frame callback of a behaviour took (Start, FixedUpdate, Update,
    // LateUpdate, OnGUI): a benchmark's split of the frame. Wall-clock time, for measuring only;
    // the game never sees it.
    class CallbackTimer {
    public:
        virtual ~CallbackTimer() = default;
        // Whether to time this behaviour's callbacks at all; the clock is read only for these.
        virtual bool Wants(const Behaviour& behaviour) = 0;
        virtual void Measured(const Behaviour& behaviour, double seconds) = 0;
    };
    // Null, the default, times nothing and costs one test per callback.
    void SetCallbackTimer(CallbackTimer* timer) { callbackTimer_ = timer; }

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        // An asynchronous load builds into a scene of its own, a slice a frame; what would wake
        // up waits here until the scene is activated.
        std::vector<std::function<void(Scene&)>> slices;
        std::size_t built = 0;
        std::unique_ptr<Scene> held;
        std::vector<Ref<Component>> heldAwake;
    };

    void RunStarts();
    void RunFixedSteps();
    void RunGui();
    void ProcessDestroys();
    void ProcessSceneChanges();
    void LoadNow(const PendingLoad& load);
    // One frame of an asynchronous load; true once it has been activated.
    bool AdvanceLoad(PendingLoad& load);
    void BuildHeldSlice(PendingLoad& load);
    void ActivateHeld(PendingLoad& load);
    void DropHeld(PendingLoad& load);
    void UnloadNow(Scene* scene);
    void EnsureActiveScene();
    void StartRunning(Component* component);
    void StopRunning(Component* component);
    void AwakePending();
    void ForEachModule(const std::function<void(RuntimeModule&)>& call);
    template <class F>
    void ForList(int list, F&& call);
    template <class F>
    void Timed(Behaviour* behaviour, F&& call);

    static inline Runtime* current_ = nullptr;
    Runtime* previous_ = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroyScene_;
    Scene* activeScene_ = nullptr;
    Scene* constructionScene_ = nullptr;
    // The held scene a slice is being built into: the builder sees it as a plain load would.
    Scene* buildingHeld_ = nullptr;
    LoadSceneMode buildingMode_ = LoadSceneMode::Single;
    std::vector<Scene*> constructionStack_;
    int constructionDepth_ = 0;
    std::vector<Ref<Component>> pendingAwake_;

    std::vector<std::unique_ptr<RuntimeModule>> modules_;
    mutable std::vector<std::pair<const std::type_info*, RuntimeModule*>> foundModules_;
    CallbackList lists_[4] = {CallbackList(0), CallbackList(1), CallbackList(2), CallbackList(3)};
    std::vector<Ref<Behaviour>> pendingStart_;
    InvokeScheduler invokes_;
    CoroutineScheduler coroutines_;
    CallbackTimer* callbackTimer_ = nullptr;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::string> pendingUnloads_;

    float frameDeltaTime_ = 1.0f / 60.0f;
    std::uint64_t sequence_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
