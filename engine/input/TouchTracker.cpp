/*
 * Builds the per-frame touch list from queued finger events. Queued events sit in pending_ until
 * BeginFrame, which retires fingers lifted last frame, resets the rest, then feeds the events in
 * arrival order to Apply. Events that have to wait go back into pending_ in the same order, so
 * touches() is steady between two BeginFrame calls.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

namespace {

bool Lifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

void TouchTracker::BeginFrame() {
    // A lifted finger stays listed for one full frame so readers can see the lift, then goes
    // before new events are applied; its id is then free for a new press.
    std::erase_if(touches_, Lifted);
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    std::vector<int> waiting;
    std::vector<Event> later;
    for (const Event& event : pending_) {
        const bool blocked =
            std::find(waiting.begin(), waiting.end(), event.fingerId) != waiting.end();
        // Once one event of a finger waits, its later ones must wait too, or they would overtake
        // it.
        if (blocked || !Apply(event)) {
            waiting.push_back(event.fingerId);
            later.push_back(event);
            continue;
        }
        // Moves may merge within a frame, but a press or lift closes the frame for its finger.
        // Press, move and lift queued together give Began at the press point, then Ended carrying
        // the move's delta.
        if (event.kind != Kind::Move) waiting.push_back(event.fingerId);
    }
    pending_ = std::move(later);
}

bool TouchTracker::Apply(const Event& event) {
    Touch* touch = Find(event.fingerId);
    if (event.kind == Kind::Begin && touch == nullptr) {
        touches_.push_back(Touch{event.fingerId, event.position, {}, TouchPhase::Began});
        return true;
    }
    if (touch == nullptr) return true;  // the finger is gone; nothing left to update
    if (Lifted(*touch)) return false;
    switch (event.kind) {
        // A press for a finger already down counts as a move, so the list holds one entry per id.
        case Kind::Begin:
        case Kind::Move:
            // Adding up keeps the whole path when several moves arrive in one frame.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            if (touch->deltaPosition != Vector2{}) touch->phase = TouchPhase::Moved;
            return true;
        case Kind::End:
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Ended;
            return true;
        case Kind::Cancel:
            touch->phase = TouchPhase::Canceled;
            return true;
    }
    return true;
}

Touch* TouchTracker::Find(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void TouchTracker::Clear() {
    touches_.clear();
    pending_.clear();
}

}  // namespace engine
