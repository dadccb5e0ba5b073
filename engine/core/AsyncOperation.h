#pragma once

namespace engine {

// Progress of an asynchronous scene load. Progress stops at 0.9 until activation is allowed;
// the scene's objects are created and woken in the frame that activates it.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Runtime;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
