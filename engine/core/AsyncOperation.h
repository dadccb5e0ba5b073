#pragma once

namespace engine {

// Progress of an asynchronous scene load: 0.9 x the share of the scene's slices built so far,
// held at 0.9 until activation is allowed; the scene's objects wake in the frame that
// activates it (see SceneManager::LoadSceneAsync).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Runtime;
    float progress_ = 0.0f;
    bool done_ = false;
    bool abandoned_ = false;
};

}  // namespace engine
