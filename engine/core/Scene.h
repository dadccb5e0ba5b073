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
    const std::vector<std::unique_ptr<GameObject>>& objects() const;
    bool empty() const { return objects_.size() == taken_; }

private:
    friend class Runtime;
    friend class GameObject;

    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Take(GameObject* object);
    void CloseGaps() const;

    std::string name_;
    bool loaded_ = false;
    // A taken object leaves a gap until the list is next looked at, so unloading a scene of
    // thousands of objects does not move the rest down once for each.
    mutable std::vector<std::unique_ptr<GameObject>> objects_;
    mutable std::size_t taken_ = 0;
};

}  // namespace engine
