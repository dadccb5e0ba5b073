/*
 * Hands scheduled calls and coroutines to the current runtime's own lists, with this behaviour as
 * their owner. Apart from the inactive-object path of StartCoroutine, each call needs a current
 * runtime, as the pointer is used unchecked.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// The due time is absolute: a delay of 3 at game time 12 gives 15. A one-time call passes a rate
// of 0.
void Behaviour::Invoke(std::string name, float delay, std::function<void()> call) {
    Runtime::Current()->invokes().Schedule(this, std::move(name), Time::timeAsDouble() + delay, 0.0f,
                                           std::move(call));
}

void Behaviour::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
    Runtime::Current()->invokes().Schedule(this, std::move(name), Time::timeAsDouble() + delay, rate,
                                           std::move(call));
}

void Behaviour::CancelInvoke() { Runtime::Current()->invokes().Cancel(this); }

void Behaviour::CancelInvoke(std::string_view name) { Runtime::Current()->invokes().Cancel(this, name); }

bool Behaviour::IsInvoking() const { return Runtime::Current()->invokes().IsScheduled(this); }

bool Behaviour::IsInvoking(std::string_view name) const {
    return Runtime::Current()->invokes().IsScheduled(this, name);
}

std::uint64_t Behaviour::StartCoroutine(Coroutine routine) {
    // Asks about the object, not this component's enabled flag, so a disabled behaviour on an
    // active object can still start one.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          (gameObject() ? gameObject()->name() : std::string()) + "' is inactive");
        return 0;
    }
    return Runtime::Current()->coroutines().Start(this, std::move(routine));
}

// The id alone picks the routine; no owner is passed along.
void Behaviour::StopCoroutine(std::uint64_t id) { Runtime::Current()->coroutines().Stop(id); }

void Behaviour::StopAllCoroutines() { Runtime::Current()->coroutines().StopAll(this); }

}  // namespace engine
