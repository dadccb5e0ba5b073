#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (go->transform()->parent() == nullptr) roots.push_back(go.get());
    }
    return roots;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    const auto it = std::find_if(objects_.begin(), objects_.end(),
                                 [object](const auto& owned) { return owned.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(*it);
    objects_.erase(it);
    return taken;
}

}  // namespace engine
