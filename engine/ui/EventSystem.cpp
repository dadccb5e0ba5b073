/*
 * Turns pointer positions into handler calls on game objects, keeping one Pointer record per id
 * from press to release. PointerDown picks the press and drag targets, PointerMove starts and
 * feeds a drag, and Release drops the record and sends the closing events. Each raycast collects
 * the widgets afresh, so it sees the hierarchy as earlier handlers left it.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {

// The first object from `start` upwards with a running component implementing I.
template <class I>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return t->gameObject();
        }
    }
    return nullptr;
}

// Calls `call` on every component of `go` implementing I. Handlers are collected first, since
// a handler may add components or hide objects while the event is being sent.
template <class I, class F>
void Execute(GameObject* go, F&& call, bool requireRunning = true) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components()) {
        if (!dynamic_cast<I*>(c.get())) continue;
        // With requireRunning false, an enabled component on a hidden object still gets the call.
        // Pointer-up is sent this way, so a widget hidden while held can still end its press.
        if (requireRunning ? c->isActiveAndEnabled() : c->enabled()) targets.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : targets) {
        // Looked up again at its turn, because an earlier handler may have destroyed this
        // component.
        if (Component* c = ref.get()) call(*dynamic_cast<I*>(c));
    }
}

}  // namespace

GameObject* EventSystem::RaycastObject(Vector2 position) const {
    std::vector<WidgetEntry> entries;
    CanvasWalker::Collect(entries);
    const WidgetEntry* hit = CanvasWalker::Raycast(entries, position);
    return hit ? hit->graphic->gameObject() : nullptr;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.press.get();
}

PointerEventData EventSystem::MakeData(int id, const Pointer& p, GameObject* over) const {
    PointerEventData data;
    data.pointerId = id;
    data.position = p.position;
    data.pressPosition = p.pressPosition;
    data.pointerCurrentRaycast = over;
    data.pointerPress = p.press.get();
    data.dragging = p.dragging;
    return data;
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
    // A second press with an id that is still held first ends the old one without a click, so its
    // target still gets its pointer-up.
    if (pointers_.count(pointerId)) PointerCancel(pointerId);
    Pointer& p = pointers_[pointerId];
    p.pressPosition = p.position = position;
    GameObject* over = RaycastObject(position);
    GameObject* press = FindHandler<IPointerDownHandler>(over);
    PointerEventData data = MakeData(pointerId, p, over);
    // p.press is not set until after the handlers have run, so MakeData could not fill this in.
    data.pointerPress = press;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // A widget that only handles clicks still owns the press, so the release can click it.
    p.press = press ? press : FindHandler<IPointerClickHandler>(over);
    // Searched for separately, so the drag target can be another object than the press target,
    // such as a draggable parent of a button. PointerMove settles which of the two keeps the
    // pointer.
    p.drag = FindHandler<IDragHandler>(over);
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    // Must be taken before the stored position is overwritten.
    const Vector2 delta = position - p.position;
    p.position = position;
    if (!p.drag) return;
    GameObject* over = RaycastObject(position);
    // Measured from the press position, not the last one, so slow movement adds up. A press at
    // (100, 100) that reaches (106, 108) has moved exactly 10 pixels and starts the drag.
    if (!p.dragging && (position - p.pressPosition).magnitude() >= kDragThreshold) {
        PointerEventData begin = MakeData(pointerId, p, over);
        Execute<IBeginDragHandler>(p.drag.get(),
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        p.dragging = true;
        // Dragging something other than what was pressed ends the press without a click.
        if (p.press.get() != p.drag.get()) {
            PointerEventData up = MakeData(pointerId, p, over);
            Execute<IPointerUpHandler>(
                p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); }, false);
            // With the press cleared, Release sends no second pointer-up.
            p.press.reset();
            p.eligibleForClick = false;
        }
    }
    if (!p.dragging) return;
    PointerEventData data = MakeData(pointerId, p, over);
    // The move that starts a drag also sends this first OnDrag, and its delta covers just the
    // latest step, not the whole way from the press.
    data.delta = delta;
    Execute<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
    if (!pointers_.count(pointerId)) return;
    // The release point is handled as a move first, so a jump past the threshold between two
    // events still counts as a drag.
    PointerMove(pointerId, position);
    Release(pointerId, position, false);
}

void EventSystem::PointerCancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Release(pointerId, it->second.position, true);
}

void EventSystem::Release(int pointerId, Vector2 position, bool cancelled) {
    // Copied and erased before any handler runs, so handlers already see the pointer as up and may
    // start a new press with the same id.
    const Pointer p = pointers_[pointerId];
    pointers_.erase(pointerId);
    GameObject* over = RaycastObject(position);
    PointerEventData data = MakeData(pointerId, p, over);
    Execute<IPointerUpHandler>(
        p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); }, false);
    // A click needs the nearest click handler under the release point to be the pressed object.
    // Dragging the pressed object itself does not rule it out. p.press is tested after pointer-up
    // has been sent, since that handler may destroy the object.
    if (!cancelled && p.eligibleForClick && p.press &&
        p.press.get() == FindHandler<IPointerClickHandler>(over)) {
        Execute<IPointerClickHandler>(p.press.get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (p.dragging)
        Execute<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Tap(int pointerId, Vector2 position) {
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

void EventSystem::ProcessTouches(std::span<const Touch> touches) {
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                PointerCancel(t.fingerId);
                break;
        }
    }
}

}  // namespace engine
