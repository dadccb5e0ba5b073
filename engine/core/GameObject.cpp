/*
 * Creates named scene nodes, moves them between scenes and looks them up. Create hands the new
 * object to its scene as a unique_ptr and works on through a raw pointer; a change of parent or
 * active flag ends in the runtime's HierarchyChanged. The lookups share FirstObject, which walks
 * the scenes until its callback accepts an object. Nearly all of this needs a current Runtime,
 * which also numbers transforms and components as they are made.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime* runtime = Runtime::Current();
    // Starting in the parent's scene means that SetParent below finds both objects in the same
    // scene and has nothing to move.
    Scene* scene = parent ? parent->gameObject()->scene() : &runtime->creationScene();
    // The constructor is private, so std::make_unique could not call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* object = owned.get();
    scene->Add(std::move(owned));
    if (parent) object->transform_->SetParent(parent, false);
    return object;
}

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->sequence_ = Runtime::Current()->NextSequence();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go last-added first, the Transform last, as they were built up.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A game object's layer must be 0..31; '" + name_ + "' keeps layer " +
                        std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    // Setting the value it already has returns early and does not trigger another hierarchy
    // refresh.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Runtime::Current()->HierarchyChanged(this);
}

void GameObject::Attach(std::unique_ptr<Component> component, int executionOrder, unsigned callbacks) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->sequence_ = Runtime::Current()->NextSequence();
    c->executionOrder_ = executionOrder;
    c->callbacks_ = callbacks;
    components_.push_back(std::move(component));
    // Refresh comes last, when the component is already linked to its object, numbered, given its
    // callbacks and stored in the list.
    Runtime::Current()->Refresh(c);
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_->parent();
    if (parent && parent->gameObject()->scene_ != scene_) {
        Scene* target = parent->gameObject()->scene_;
        std::vector<GameObject*> subtree{this};
        // The list grows while it is walked, which collects the subtree level by level. An index
        // is used because push_back may reallocate and invalidate iterators.
        for (std::size_t i = 0; i < subtree.size(); ++i) {
            for (Transform* child : subtree[i]->transform_->children()) subtree.push_back(child->gameObject());
        }
        for (GameObject* go : subtree) {
            // The whole subtree is listed before the first object moves. Ownership passes from the
            // old scene to the target, and an object for which Take returns null is skipped.
            if (auto owned = go->scene_->Take(go)) target->Add(std::move(owned));
        }
    }
    Runtime::Current()->HierarchyChanged(this);
}

// The callback refuses every object, which turns the search into a full walk. The result is a
// separate list, without the objects whose destruction has been requested.
std::vector<GameObject*> GameObject::AllObjects() {
    std::vector<GameObject*> all;
    FirstObject([&all](GameObject* go) {
        all.push_back(go);
        return false;
    });
    return all;
}

// Finds run every frame in places (the dialogs' keys look for their panels by name): they walk
// the scenes in place rather than through a copy of every object.
template <class Accept>
GameObject* GameObject::FirstObject(Accept&& accept) {
    for (Scene* scene : Runtime::Current()->allScenes()) {
        for (const auto& go : scene->objects()) {
            if (!go->destroyRequested() && accept(go.get())) return go.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        // Only the first slash splits the name: "Menu/Panel/Title" looks for a root called "Menu"
        // and passes "Panel/Title" to its transform.
        const std::size_t slash = name.find('/');
        const std::string_view head = name.substr(0, slash);
        GameObject* found = nullptr;
        FirstObject([&](GameObject* go) {
            if (go->transform_->parent() || go->name_ != head) return false;
            Transform* child = go->transform_->Find(name.substr(slash + 1));
            found = child ? child->gameObject() : nullptr;
            // A root that has the right name but lacks the path does not end the search, so a
            // later root of the same name still gets its turn.
            return found != nullptr;
        });
        return found;
    }
    // Remembers the first inactive match, which counts only once the walk has ended without an
    // active one.
    GameObject* inactive = nullptr;
    GameObject* active = FirstObject([&](GameObject* go) {
        if (go->name_ != name) return false;
        if (go->activeInHierarchy_) return true;
        if (!inactive) inactive = go;
        return false;
    });
    return active ? active : inactive;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FirstObject([tag](GameObject* go) { return go->activeInHierarchy_ && go->tag_ == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    FirstObject([&](GameObject* go) {
        if (go->activeInHierarchy_ && go->tag_ == tag) found.push_back(go);
        return false;
    });
    return found;
}

}  // namespace engine
