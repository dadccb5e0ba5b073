/*
 * Passes quit requests to the current runtime, if there is one, and keeps quit listeners under
 * rising ids, so they are called in the order they were added.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace engine {

void Application::Quit() {
    if (Runtime* runtime = Runtime::Current()) runtime->RequestQuit();
}

int Application::AddQuitListener(std::function<void()> listener) {
    quitListeners_[++nextListener_] = std::move(listener);
    return nextListener_;
}

void Application::RemoveQuitListener(int id) {
    quitListeners_.erase(id);
}

void Application::NotifyQuit() {
    // A listener may remove itself.
    const auto listeners = quitListeners_;
    // A listener removed by another during this pass is still called.
    for (const auto& [id, listener] : listeners) listener();
}

}  // namespace engine
