#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Held state and the one-frame down/up edges of a fixed set of buttons. A press and a release
// that both arrive within one frame report both edges, so no quick tap is lost.
class ButtonTracker {
public:
    explicit ButtonTracker(std::size_t count) : buttons_(count) {}

    void ClearEdges();
    void Press(std::size_t index);
    void Release(std::size_t index);
    void ReleaseAll();

    bool held(std::size_t index) const { return valid(index) && buttons_[index].held; }
    bool down(std::size_t index) const { return valid(index) && buttons_[index].down; }
    bool up(std::size_t index) const { return valid(index) && buttons_[index].up; }
    bool anyHeld() const;
    bool anyDown() const;

private:
    struct State {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    bool valid(std::size_t index) const { return index < buttons_.size(); }

    std::vector<State> buttons_;
};

}  // namespace engine
