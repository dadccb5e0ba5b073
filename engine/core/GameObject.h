/*
 * Declares the scene node that owns a list of components and answers typed questions about them.
 * AddComponent builds a component and passes it to Attach; the getters compare the stored
 * components with the requested type, so asking for a base class also finds classes derived from
 * it. Searches downwards recurse through the transform's children, and searches upwards follow its
 * parent pointers. The Component templates at the end forward to the owning object and stand here
 * because they need the complete GameObject.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CallbackMask.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of a scene with a transform, a layer (0..31), a tag and its components.
class GameObject final : public Object {
public:
    // A new object in the scene that objects are being created in (the active scene, or the
    // scene being built), under `parent` when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, which leaves `component` empty.
        T* raw = component.get();
        // The execution order and callback mask come from the static type T, which is known only
        // here; Attach sees a plain Component.
        Attach(std::move(component), callback::ExecutionOrderOf<T>(), callback::MaskOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // The first match in list order wins. The constructor puts the Transform at the front, so
        // asking for Component itself gives the Transform.
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            // Every contact callback asks for the behaviours of both objects; they are marked.
            if constexpr (std::is_same_v<T, Behaviour>) {
                // The static_cast checks nothing, so behaviour_ must be true only on components
                // that really are Behaviours. The shortcut applies to Behaviour exactly; a class
                // derived from it takes the dynamic_cast branch.
                if (c->behaviour_) found.push_back(static_cast<Behaviour*>(c.get()));
            } else if (auto* match = dynamic_cast<T*>(c.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, not just for itself, unless
        // inactive ones are included.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        // The search goes depth first: the first child's entire subtree is tried before the second
        // child, so a deep match there beats a shallow one further on.
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at the object itself, so its own component wins over a parent's. Active flags
        // play no part here, unlike in the search through children.
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* found = t->gameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookups over every loaded scene in load order, objects in creation order. Find prefers an
    // active object and falls back to an inactive one of that name; a '/' in the name is a path
    // from a root object.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        // AllObjects builds a list of every object on each call, which costs more than the name
        // and tag lookups that walk the scenes in place.
        for (GameObject* go : AllObjects()) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* found = go->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        for (GameObject* go : AllObjects()) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            // An object with several matching components contributes all of them, next to each
            // other in the result.
            for (T* c : go->GetComponents<T>()) found.push_back(c);
        }
        return found;
    }

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;

    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component, int executionOrder, unsigned callbacks);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    static std::vector<GameObject*> AllObjects();
    template <class Accept>
    static GameObject* FirstObject(Accept&& accept);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        // Appends to the caller's vector all the way down, so results come out with a parent
        // before its children and no lists have to be merged.
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (Transform* child : transform_->children()) {
            child->gameObject()->CollectInChildren(found, includeInactive);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_;
    std::size_t sceneSlot_ = 0;  // where the scene keeps it
    // Not owning: it points at the Transform that components_ holds, and so is valid only as long
    // as that entry.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    // SetActive writes this flag and then reports the change to the runtime. The searches test
    // activeInHierarchy_ instead.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

// These forwards follow gameObject_, which Attach sets after the component has been constructed,
// so a component cannot use them in its own constructor.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
