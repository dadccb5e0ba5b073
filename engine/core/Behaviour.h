#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

// The scripting base: a component with per-frame callbacks, scheduled calls and coroutines.
// Override the callbacks as public members; the runtime only calls the ones a class overrides.
class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // The immediate-mode GUI pass, once a frame after rendering.
    virtual void OnGUI() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}

    // Calls scheduled by name after `delay` seconds of scaled time. They fire whether or not the
    // behaviour is enabled, and are dropped when it is destroyed.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    template <class T>
    void Invoke(std::string name, float delay, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        Invoke(std::move(name), delay, [self, method] { (self->*method)(); });
    }
    template <class T>
    void InvokeRepeating(std::string name, float delay, float rate, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        InvokeRepeating(std::move(name), delay, rate, [self, method] { (self->*method)(); });
    }
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Runs `routine` at once up to its first wait. Returns an id for StopCoroutine, or 0 when the
    // object is inactive (the routine is then dropped, with a log line).
    std::uint64_t StartCoroutine(Coroutine routine);
    void StopCoroutine(std::uint64_t id);
    void StopAllCoroutines();

    bool started() const { return started_; }

private:
    friend class Runtime;
    friend class CallbackList;
    bool started_ = false;
    int listSlots_[4] = {-1, -1, -1, -1};
};

}  // namespace engine
