#pragma once

#include <span>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

// Turns the stream of finger events into one phase per finger per frame. A finger never shows two
// phases in a frame: an event that would need a second one (a lift right after the press, a new
// press on a finger that just lifted) waits for the next frame, so no tap is lost and Began always
// reports the point of the press.
class TouchTracker {
public:
    enum class Kind { Begin, Move, End, Cancel };
    struct Event {
        Kind kind;
        int fingerId;
        Vector2 position;
    };

    void Queue(const Event& event) { pending_.push_back(event); }
    void BeginFrame();
    std::span<const Touch> touches() const { return touches_; }
    void Clear();

private:
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const Event& event);
    Touch* Find(int fingerId);

    std::vector<Touch> touches_;
    std::vector<Event> pending_;
};

}  // namespace engine
