#pragma once

namespace engine {

class Scene;

// A back-end plugged into the frame loop (physics, rendering, audio, input, UI). The order of the
// hooks within a frame is written down in docs/frame.md.
class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;

    virtual void OnFrameBegin() {}
    // After the FixedUpdate callbacks of each fixed step; `dt` is the fixed time step.
    virtual void OnFixedStep(float /*dt*/) {}
    // After LateUpdate, once a frame.
    virtual void OnRender() {}
    virtual void OnGUIBegin() {}
    virtual void OnGUIEnd() {}
    virtual void OnFrameEnd() {}
    // Before the objects of `scene` are destroyed by an unload.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
