/*
 * Drives the game one frame at a time: the clock advances, new behaviours start, callback lists,
 * due invokes and coroutines run, and queued destroys and scene changes come last. Refresh is the
 * gate for component state: it compares the enabled flag and the object's activity with whether
 * the component runs, and sends Awake, OnEnable or OnDisable. Construction scopes hold wake-ups
 * back until the outermost one closes. Queued work is swapped out of its list before it is
 * processed, because callbacks may queue more.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackMask.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {

namespace {

// Lists parents before their children, an order HierarchyChanged depends on.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform()->children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

// Remembers the runtime that was current and puts it back on destruction, so nested runtimes must
// be destroyed in reverse order of creation.
Runtime::Runtime() : previous_(current_) {
    current_ = this;
    Time::Reset();
    dontDestroyScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    dontDestroyScene_->loaded_ = true;
    EnsureActiveScene();
}

// Objects go before modules, because unloading a scene still notifies the modules and an OnDestroy
// may look one up.
Runtime::~Runtime() {
    for (PendingLoad& load : pendingLoads_) DropHeld(load);
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    while (!dontDestroyScene_->empty()) {
        for (GameObject* root : dontDestroyScene_->GetRootGameObjects()) DestroyNow(root);
    }
    invokes_.Clear();
    while (!modules_.empty()) {
        // Cleared before every pop, so a module looked up by another's destructor is not found
        // again through a stale cache entry. Modules go in reverse order of adding.
        foundModules_.clear();
        modules_.pop_back();
    }
    foundModules_.clear();
    current_ = previous_;
}

void Runtime::SetFrameDeltaTime(float seconds) {
    // Zero, negative, infinite and NaN values are ignored and the previous step stays.
    if (seconds > 0.0f && std::isfinite(seconds)) frameDeltaTime_ = seconds;
}

void Runtime::Frame() {
    Frame(frameDeltaTime_);
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

void Runtime::RunFor(double seconds) {
    // The small slack keeps a sum of frame times that rounds just short of the target from costing
    // one more frame.
    const double end = Time::unscaledTimeAsDouble() + seconds - 1e-9;
    while (Time::unscaledTimeAsDouble() < end && !quitRequested_) Frame();
}

void Runtime::Frame(float unscaledDeltaTime) {
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = unscaledDeltaTime;
    Time::unscaledTime_ += unscaledDeltaTime;
    // The clamp comes before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 second frame
    // moves game time by 0.2, while unscaled time moves by the full 0.5.
    Time::deltaTime_ = std::min(unscaledDeltaTime, Time::maximumDeltaTime_) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    ForEachModule([](RuntimeModule& m) { m.OnFrameBegin(); });
    for (CallbackList& list : lists_) list.Merge();
    // Starts run ahead of the fixed steps and Update, since ForList passes over behaviours that
    // have not started.
    RunStarts();
    RunFixedSteps();
    ForList(0, [](Behaviour* b) { b->Update(); });
    invokes_.RunDue(Time::time_);
    coroutines_.Run(CoroutineScheduler::Phase::AfterUpdate);
    ForList(2, [](Behaviour* b) { b->LateUpdate(); });
    ForEachModule([](RuntimeModule& m) { m.OnRender(); });
    RunGui();
    coroutines_.Run(CoroutineScheduler::Phase::EndOfFrame);
    // Destroys finish before scenes change. Whatever the scene changes themselves queue for
    // destruction waits until the end of the next frame.
    ProcessDestroys();
    ProcessSceneChanges();
    ForEachModule([](RuntimeModule& m) { m.OnFrameEnd(); });
}

template <class F>
void Runtime::ForList(int list, F&& call) {
    lists_[list].ForEach([this, &call](Behaviour* b) {
        if (b->started_) Timed(b, [&call, b] { call(b); });
    });
}

template <class F>
void Runtime::Timed(Behaviour* behaviour, F&& call) {
    if (!callbackTimer_ || !callbackTimer_->Wants(*behaviour)) {
        call();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    call();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    callbackTimer_->Measured(*behaviour, took.count());
}

void Runtime::RunStarts() {
    std::vector<Ref<Behaviour>> batch;
    // A behaviour enabled by one of these Start calls lands in the emptied list and starts next
    // frame.
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                         // Dead references sort to the end and count as equal to each other, which
                         // keeps the ordering valid for the sort.
                         if (!a || !b) return static_cast<bool>(a) && !b;
                         return a->executionOrder_ != b->executionOrder_
                                    ? a->executionOrder_ < b->executionOrder_
                                    : a->sequence_ < b->sequence_;
                     });
    for (const Ref<Behaviour>& ref : batch) {
        Behaviour* b = ref.get();
        // A behaviour disabled and enabled again before its Start is queued twice; started_ makes
        // the second entry a no-op. One that is disabled now is dropped, and enabling it queues it
        // again.
        if (!b || b->started_ || !b->running_) continue;
        b->started_ = true;
        Timed(b, [b] { b->Start(); });
    }
}

void Runtime::RunFixedSteps() {
    const float step = Time::fixedDeltaTime_;
    // Catches fixed time up with game time: with a step of 0.02, a frame that moves time from 0 to
    // 0.05 runs two steps and leaves 0.01 for later frames. The tolerance keeps rounding from
    // delaying a step that is due.
    while (Time::fixedTime_ + step <= Time::time_ + 1e-7) {
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        ForList(1, [](Behaviour* b) { b->FixedUpdate(); });
        ForEachModule([step](RuntimeModule& m) { m.OnFixedStep(step); });
        coroutines_.Run(CoroutineScheduler::Phase::AfterFixedStep);
        Time::inFixedStep_ = false;
    }
}

void Runtime::RunGui() {
    ForEachModule([](RuntimeModule& m) { m.OnGUIBegin(); });
    ForList(3, [](Behaviour* b) { b->OnGUI(); });
    ForEachModule([](RuntimeModule& m) { m.OnGUIEnd(); });
}

void Runtime::ForEachModule(const std::function<void(RuntimeModule&)>& call) {
    // Walks by index, so a callback may add a module, which is then visited in the same pass.
    for (std::size_t i = 0; i < modules_.size(); ++i) call(*modules_[i]);
}

// --- construction and lifecycle ---------------------------------------------------------------

void Runtime::BeginConstruction(Scene* target) {
    // The outer scene is saved even for a null target, which keeps building into the surrounding
    // scope's scene, so that each EndConstruction has an entry to pop.
    constructionStack_.push_back(constructionScene_);
    if (target) constructionScene_ = target;
    ++constructionDepth_;
}

void Runtime::EndConstruction() {
    constructionScene_ = constructionStack_.back();
    constructionStack_.pop_back();
    // Scene and depth are restored before anything wakes, so objects created by an Awake go to the
    // active scene and wake at once unless a new scope is opened.
    if (--constructionDepth_ == 0) AwakePending();
}

void Runtime::AwakePending() {
    while (!pendingAwake_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingAwake_);
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Ref<Component>& a, const Ref<Component>& b) {
                             if (!a || !b) return static_cast<bool>(a) && !b;
                             return a->executionOrder_ != b->executionOrder_
                                        ? a->executionOrder_ < b->executionOrder_
                                        : a->sequence_ < b->sequence_;
                         });
        // A scope opened inside an Awake wakes its own components when it closes, before the rest
        // of this batch.
        for (const Ref<Component>& ref : batch) {
            if (Component* c = ref.get()) {
                // Cleared before Refresh, which leaves components of inactive objects asleep; they
                // can then be queued again once the object is activated.
                c->pendingAwake_ = false;
                Refresh(c);
            }
        }
    }
}

void Runtime::Refresh(Component* c) {
    GameObject* go = c->gameObject_;
    // A component already marked for destruction is not woken or started, but one that is still
    // running can be stopped.
    if (c->destroyRequested() && !c->running_) return;
    if (!go->activeInHierarchy_) {
        if (c->running_) StopRunning(c);
        // Deactivating the object ends its coroutines, whereas disabling only the component leaves
        // them running.
        if (auto* b = dynamic_cast<Behaviour*>(c)) coroutines_.StopAll(b);
        return;
    }
    if (!c->awoken_) {
        if (constructionDepth_ > 0) {
            if (!c->pendingAwake_) {
                c->pendingAwake_ = true;
                pendingAwake_.emplace_back(c);
            }
            return;
        }
        // Set before the call, so a Refresh made from inside Awake does not wake the component
        // twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Read after Awake, which may have disabled the component or deactivated its object.
    const bool wanted = c->enabled_ && go->activeInHierarchy_;
    if (wanted && !c->running_) {
        StartRunning(c);
    } else if (!wanted && c->running_) {
        StopRunning(c);
    }
}

void Runtime::StartRunning(Component* c) {
    c->running_ = true;
    c->OnEnable();
    // OnEnable may have disabled the component again; it must then stay out of the lists.
    if (!c->running_) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    for (int list = 0; list < callback::ListCount; ++list) {
        // Bit n stands for list n: 0 Update, 1 FixedUpdate, 2 LateUpdate, 3 OnGUI. A mask of 5
        // joins the Update and LateUpdate lists.
        if (c->callbacks_ & (1u << list)) lists_[list].Add(b, c->executionOrder_, c->sequence_);
    }
    if (!b->started_) pendingStart_.emplace_back(b);
}

void Runtime::StopRunning(Component* c) {
    // Cleared before OnDisable, so destroying the component from that callback does not send
    // OnDisable again.
    c->running_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        for (CallbackList& list : lists_) list.Remove(b);
    }
    c->OnDisable();
}

void Runtime::HierarchyChanged(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        const Transform* parent = go->transform_->parent();
        const bool active =
            go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
        // An object whose state stays the same gets no Refresh, such as a child with activeSelf_
        // off under a newly activated parent. Its parent's value is already up to date here.
        if (active == go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = active;
        // A callback may add components; walk by index.
        for (std::size_t i = 0; i < go->components_.size(); ++i) Refresh(go->components_[i].get());
    }
}

// --- destruction ------------------------------------------------------------------------------

void Runtime::QueueDestroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        Ref<GameObject> ref(object);
        // The delay counts in scaled game time. Holding a Ref makes the call do nothing if the
        // object is gone by then.
        invokes_.Schedule(nullptr, "", Time::timeAsDouble() + delay, 0.0f, [this, ref] {
            if (ref) QueueDestroy(ref.get(), 0.0f);
        });
        return;
    }
    // The mark is set at once, but the destruction itself waits for ProcessDestroys.
    object->MarkDestroyRequested();
    destroyObjects_.emplace_back(object);
}

void Runtime::QueueDestroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0.0f) {
        Ref<Component> ref(component);
        invokes_.Schedule(nullptr, "", Time::timeAsDouble() + delay, 0.0f, [this, ref] {
            if (ref) QueueDestroy(ref.get(), 0.0f);
        });
        return;
    }
    component->MarkDestroyRequested();
    destroyComponents_.emplace_back(component);
}

void Runtime::ProcessDestroys() {
    // Repeats until both queues are empty, because OnDisable and OnDestroy may queue more. An
    // entry queued twice reads as null the second time and is ignored.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (const auto& c : components) DestroyNow(c.get());
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (const auto& go : objects) DestroyNow(go.get());
    }
}

void Runtime::DestroyNow(Component* c) {
    if (!c || c->dying_) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError("a Transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    // Set before the callbacks, so one that destroys the same component again returns at the top.
    c->dying_ = true;
    if (c->running_) StopRunning(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        coroutines_.StopAll(b);
        invokes_.Cancel(b);
    }
    // A component that never had its Awake gets no OnDestroy either.
    if (c->awoken_) c->OnDestroy();
    auto& owned = c->gameObject_->components_;
    // Searched only after the callbacks, which may have added or removed components. Erasing the
    // entry frees the component.
    const auto it =
        std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; });
    if (it != owned.end()) owned.erase(it);
}

// Works in passes over the whole subtree: mark, disable, send OnDestroy, then free. Callbacks can
// therefore still reach the subtree's other objects, and a nested destroy of one of them returns
// at once because it is marked as dying.
void Runtime::DestroyNow(GameObject* root) {
    if (!root || root->dying_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) go->dying_ = true;
    for (GameObject* go : subtree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->running_) StopRunning(c);
        }
    }
    for (GameObject* go : subtree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                coroutines_.StopAll(b);
                invokes_.Cancel(b);
            }
            if (c->awoken_ && !c->dying_) {
                c->dying_ = true;
                c->OnDestroy();
            }
        }
    }
    // Done before the objects are freed, so a parent that lives on is not left pointing at them.
    root->transform_->DetachFromParent();
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        // Ownership is collected first and released together, once every object has been taken out
        // of its scene.
        if (auto owned = (*it)->scene_->Take(*it)) doomed.push_back(std::move(owned));
    }
    doomed.clear();
}

// --- scenes -----------------------------------------------------------------------------------

// While a held scene's slice is built, the builder sees what it would see in a plain load: the
// scene itself, and the scenes a single load would have kept.
std::vector<Scene*> Runtime::allScenes() const {
    std::vector<Scene*> all;
    if (!buildingHeld_ || buildingMode_ == LoadSceneMode::Additive) {
        for (const auto& s : scenes_) all.push_back(s.get());
    }
    if (buildingHeld_) all.push_back(buildingHeld_);
    all.push_back(dontDestroyScene_.get());
    return all;
}

bool Runtime::SetActiveScene(Scene* scene) {
    // Held scenes and the DontDestroyOnLoad scene are not in this list, so they are refused.
    for (const auto& s : scenes_) {
        if (s.get() == scene) {
            activeScene_ = scene;
            return true;
        }
    }
    return false;
}

// With a null operation the scene is loaded whole at the end of the frame; otherwise it is built a
// slice per frame by AdvanceLoad.
void Runtime::QueueSceneLoad(std::string name, LoadSceneMode mode,
                             std::shared_ptr<AsyncOperation> op) {
    pendingLoads_.push_back({std::move(name), mode, std::move(op), {}, 0, nullptr, {}});
}

void Runtime::AbandonLoad(AsyncOperation* operation) {
    // The flag matters while ProcessSceneChanges has the loads swapped out: the search below then
    // finds nothing, and the flag gets the load dropped there.
    operation->abandoned_ = true;
    for (auto it = pendingLoads_.begin(); it != pendingLoads_.end(); ++it) {
        if (it->operation.get() != operation) continue;
        DropHeld(*it);
        pendingLoads_.erase(it);
        return;
    }
}

void Runtime::QueueSceneUnload(std::string name) {
    pendingUnloads_.push_back(std::move(name));
}

void Runtime::MoveToDontDestroy(GameObject* object) {
    if (!object) return;
    if (object->transform_->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + object->name());
        return;
    }
    if (object->scene_ == dontDestroyScene_.get()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Each object is owned by its scene separately, so children have to be moved along with the
    // root.
    for (GameObject* go : subtree) {
        if (auto owned = go->scene_->Take(go)) dontDestroyScene_->Add(std::move(owned));
    }
}

void Runtime::ProcessSceneChanges() {
    std::vector<std::string> unloads;
    unloads.swap(pendingUnloads_);
    for (const std::string& name : unloads) {
        for (const auto& s : scenes_) {
            if (s->name() == name) {
                // UnloadNow erases from scenes_, so the loop must stop here. When several scenes
                // share the name, the first loaded one goes.
                UnloadNow(s.get());
                break;
            }
        }
    }
    // The unloads may have removed the last scene, and activeScene() dereferences its pointer
    // unchecked.
    EnsureActiveScene();
    std::vector<PendingLoad> loads;
    // A load queued while these are processed waits for the next frame, but one queued by the
    // unloads above is included.
    loads.swap(pendingLoads_);
    for (PendingLoad& load : loads) {
        if (!load.operation) {
            LoadNow(load);
        } else if (load.operation->abandoned_) {
            DropHeld(load);
        } else if (!AdvanceLoad(load)) {
            pendingLoads_.push_back(std::move(load));
        }
    }
}

bool Runtime::AdvanceLoad(PendingLoad& load) {
    AsyncOperation* op = load.operation.get();
    if (!load.held) {
        load.held = std::make_unique<Scene>(load.name);
        load.slices = SceneManager::MakeSlices(load.name);
    }
    if (load.built < load.slices.size()) {
        BuildHeldSlice(load);
        // Building fills the first 0.9 of the progress: with 4 slices, the first one brings it to
        // 0.225.
        op->progress_ = 0.9f * static_cast<float>(load.built) / static_cast<float>(load.slices.size());
    } else {
        op->progress_ = 0.9f;
    }
    // The last slice and the activation can share a frame. With allowSceneActivation off, the
    // finished scene stays held at 0.9 and is checked again each frame.
    if (load.built < load.slices.size() || !op->allowSceneActivation) return false;
    ActivateHeld(load);
    op->progress_ = 1.0f;
    op->done_ = true;
    return true;
}

void Runtime::BuildHeldSlice(PendingLoad& load) {
    Scene* active = activeScene_;
    buildingHeld_ = load.held.get();
    buildingMode_ = load.mode;
    // A single load will make the held scene active, so the builder sees it as active already; the
    // real one is put back after the slice.
    if (load.mode == LoadSceneMode::Single) activeScene_ = buildingHeld_;
    BeginConstruction(buildingHeld_);
    load.slices[load.built++](*buildingHeld_);
    // Set aside before the scope closes, so nothing of the held scene wakes up.
    for (Ref<Component>& c : pendingAwake_) load.heldAwake.push_back(std::move(c));
    // The components moved out keep their pendingAwake_ flag, so a Refresh in a later slice does
    // not queue them a second time.
    pendingAwake_.clear();
    EndConstruction();
    activeScene_ = active;
    buildingHeld_ = nullptr;
}

void Runtime::ActivateHeld(PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    }
    Scene* scene = load.held.get();
    scenes_.push_back(std::move(load.held));
    if (load.mode == LoadSceneMode::Single) activeScene_ = scene;
    Trace::Emit("scene").Str("name", load.name);
    scene->loaded_ = true;
    // Nothing is built in this scope. It is opened for its end, which wakes the components of all
    // slices as one batch sorted by execution order.
    BeginConstruction(scene);
    for (Ref<Component>& c : load.heldAwake) pendingAwake_.push_back(std::move(c));
    load.heldAwake.clear();
    EndConstruction();
}

void Runtime::DropHeld(PendingLoad& load) {
    load.heldAwake.clear();
    // A load that has not begun, or has no operation, holds no scene.
    if (!load.held) return;
    while (!load.held->empty()) {
        for (GameObject* root : load.held->GetRootGameObjects()) DestroyNow(root);
    }
    load.held.reset();
}

void Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!SceneManager::HasScene(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene has that name");
        return;
    }
    LoadNow({name, mode, nullptr, {}, 0, nullptr, {}});
}

void Runtime::LoadNow(const PendingLoad& load) {
    const SceneManager::Slices slices = SceneManager::MakeSlices(load.name);
    // Tested before the unload, so a name without slices leaves the current scenes in place.
    if (slices.empty()) return;
    if (load.mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    }
    scenes_.push_back(std::make_unique<Scene>(load.name));
    Scene* scene = scenes_.back().get();
    // The unloads above left activeScene_ null, so it is set before a builder can ask for the
    // active scene.
    if (load.mode == LoadSceneMode::Single) activeScene_ = scene;
    Trace::Emit("scene").Str("name", load.name);
    BeginConstruction(scene);
    for (const SceneManager::Builder& slice : slices) slice(*scene);
    // Set before the scope closes, so Awake callbacks find the scene marked as loaded.
    scene->loaded_ = true;
    EndConstruction();
}

// The scene must be in scenes_. Modules hear of the unload while its objects still exist.
void Runtime::UnloadNow(Scene* scene) {
    ForEachModule([scene](RuntimeModule& m) { m.OnSceneUnloading(*scene); });
    // OnDestroy callbacks may create objects in the dying scene; they go too.
    while (!scene->empty()) {
        for (GameObject* root : scene->GetRootGameObjects()) DestroyNow(root);
    }
    const auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                 [scene](const auto& s) { return s.get() == scene; });
    // Moved out before the erase, so the scene is freed only on return, after activeScene_ has
    // stopped pointing at it.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    // The earliest loaded scene left takes over. With none left the pointer is null until a load
    // or EnsureActiveScene sets it.
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void Runtime::EnsureActiveScene() {
    if (activeScene_) return;
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    scenes_.back()->loaded_ = true;
    activeScene_ = scenes_.back().get();
}

}  // namespace engine
