#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a game object. Components are created by GameObject::AddComponent and
// get their object before Awake; a constructor cannot reach gameObject() yet.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy: the component is running.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle, called by the runtime. Awake runs once, when the object is first active in the
    // hierarchy; OnEnable and OnDisable each time the component starts or stops running.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool awoken() const { return awoken_; }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    std::uint64_t sequence_ = 0;
    int executionOrder_ = 0;
    unsigned callbacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;  // OnEnable has run and OnDisable has not
    bool pendingAwake_ = false;
    bool behaviour_ = false;  // set by Behaviour, so a search for behaviours needs no cast
};

}  // namespace engine
