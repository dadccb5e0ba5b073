#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: the game objects it owns, in creation order.
class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class Runtime;
    friend class GameObject;

    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Take(GameObject* object);

    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
