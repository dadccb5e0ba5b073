#pragma once

namespace engine {
class GameObject;
}

// What one distance-culling refresh switched, across every component that culls in it, for the
// refresh's trace line.
class CullingRefresh {
public:
    CullingRefresh() = delete;

    // Makes `object` active or not, counting it when that changes its state.
    static void Switch(engine::GameObject& object, bool active);

    static int shown() { return shown_; }
    static int hidden() { return hidden_; }
    static void Clear() { shown_ = hidden_ = 0; }

private:
    static inline int shown_ = 0;
    static inline int hidden_ = 0;
};
