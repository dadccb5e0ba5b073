/*
 * Holds a scene's objects in a list where each object remembers its own slot, so removal needs no
 * search; emptied slots are squeezed out when the list is next asked for.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (go && go->transform()->parent() == nullptr) roots.push_back(go.get());
    }
    return roots;
}

const std::vector<std::unique_ptr<GameObject>>& Scene::objects() const {
    CloseGaps();
    return objects_;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    const std::size_t slot = object->sceneSlot_;
    if (object->scene_ != this || slot >= objects_.size() || objects_[slot].get() != object) {
        return nullptr;
    }
    // Counts the null that the move below leaves behind; empty() and CloseGaps() rely on this
    // total.
    ++taken_;
    return std::move(objects_[slot]);
}

void Scene::CloseGaps() const {
    if (taken_ == 0) return;
    std::erase(objects_, nullptr);
    // Erasing shifts later objects, so slots are renumbered: with slot 1 of 3 taken, the object in
    // slot 2 moves to 1.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
    taken_ = 0;
}

}  // namespace engine
