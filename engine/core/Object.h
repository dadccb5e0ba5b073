#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Component;

// Base of everything that lives in a scene. A destroyed object stays readable until the end of
// the frame; after that every Ref to it reads as null.
class Object {
public:
    struct Life {
        bool alive = true;
    };

    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<const Life>& life() const { return life_; }
    // Destroy has been asked for; the object goes at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    // Deferred destruction of a game object (with its children) or a component, at the end of
    // the frame, or after `delay` seconds of scaled time.
    static void Destroy(GameObject* object, float delay = 0.0f);
    static void Destroy(Component* component, float delay = 0.0f);
    // Immediate destruction, for tests and for tearing down.
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);

protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    friend class Runtime;
    std::shared_ptr<Life> mutableLife_;
    std::shared_ptr<const Life> life_;
    std::uint64_t instanceId_;
    bool destroyRequested_ = false;
    bool dying_ = false;  // being torn down right now
};

}  // namespace engine
