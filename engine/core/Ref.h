#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A reference to a scene object or component that knows when its target has been destroyed:
// it then reads as null, as a held reference to a removed object should.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->life() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return !alive(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    bool alive() const { return ptr_ != nullptr && life_ && life_->alive; }

    T* ptr_ = nullptr;
    std::shared_ptr<const Object::Life> life_;
};

}  // namespace engine
