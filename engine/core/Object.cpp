/*
 * Gives each object a growing id and a shared life record, and passes destruction requests to the
 * current Runtime. A null target, or no Runtime, makes the request do nothing.
 */
#include "engine/core/Object.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

std::uint64_t NextInstanceId() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Object::Object() : mutableLife_(std::make_shared<Life>()), life_(mutableLife_), instanceId_(NextInstanceId()) {}

// Whoever holds a copy of the life() pointer keeps the record itself, and can still read the flag
// after the object is gone.
Object::~Object() { mutableLife_->alive = false; }

void Object::Destroy(GameObject* object, float delay) {
    if (object && Runtime::Current()) Runtime::Current()->QueueDestroy(object, delay);
}

void Object::Destroy(Component* component, float delay) {
    if (component && Runtime::Current()) Runtime::Current()->QueueDestroy(component, delay);
}

void Object::DestroyImmediate(GameObject* object) {
    if (object && Runtime::Current()) Runtime::Current()->DestroyNow(object);
}

void Object::DestroyImmediate(Component* component) {
    if (component && Runtime::Current()) Runtime::Current()->DestroyNow(component);
}

}  // namespace engine
