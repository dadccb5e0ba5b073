/*
 * Turns presses and releases into held flags and edges; ClearEdges has to run before each frame's
 * changes, or old edges would be reported again.
 */
#include "engine/input/ButtonTracker.h"

#include <algorithm>

namespace engine {

void ButtonTracker::ClearEdges() {
    for (State& button : buttons_) button.down = button.up = false;
}

void ButtonTracker::Press(std::size_t index) {
    // A repeated press while held makes no second down edge, and an index past the end is ignored.
    if (!valid(index) || buttons_[index].held) return;
    buttons_[index].held = true;
    buttons_[index].down = true;
}

void ButtonTracker::Release(std::size_t index) {
    if (!valid(index) || !buttons_[index].held) return;
    buttons_[index].held = false;
    buttons_[index].up = true;
}

void ButtonTracker::ReleaseAll() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) Release(i);
}

bool ButtonTracker::anyHeld() const {
    return std::any_of(buttons_.begin(), buttons_.end(), [](const State& b) { return b.held; });
}

bool ButtonTracker::anyDown() const {
    return std::any_of(buttons_.begin(), buttons_.end(), [](const State& b) { return b.down; });
}

}  // namespace engine
