/*
 * Flattens the canvas hierarchies into a list of widgets in painter's order, and searches such a
 * list backwards for the widget under a pointer. Walk goes depth first and passes WalkState by
 * value, so what a group or mask changes reaches its own subtree but not its siblings. Entries
 * hold raw Graphic pointers, so a list is only good while those widgets exist.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct WalkState {
    float alpha = 1.0f;
    Rect clip;
    bool clipped = false;
    bool blocksRaycasts = true;
    bool interactable = true;
    float pixelsPerUnit = 1.0f;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Boxes that do not meet give a size of 0, not a negative one: spans 0 to 10 and 20 to 30
    // yield x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Bounds(const Affine2D& m, const Rect& r) {
    // Under rotation any corner can be the extreme one, so all four are mapped. The result is the
    // upright box around them, which for a rotated mask is larger than the mask itself.
    const Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
                          m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Walk(GameObject& go, const Rect& parentRect, const Affine2D& parentToScreen, WalkState state,
          bool isRoot, std::vector<WidgetEntry>& out) {
    if (!go.activeInHierarchy()) return;
    Rect rect = parentRect;
    Affine2D toScreen = parentToScreen;
    // An object without a RectTransform hands its parent's rectangle and pose on to its children
    // unchanged.
    if (const RectTransform* rt = RectTransform::Find(&go)) {
        // CollectCanvas already passes the root's own rectangle and screen pose; applying its
        // layout here would count it twice.
        if (!isRoot) {
            rect = rt->RectIn(parentRect);
            toScreen = parentToScreen * rt->LocalToParentIn(parentRect);
        }
        const RectTransform::Parts& parts = rt->parts();
        // Group and mask are applied before the graphics are listed, so they also affect graphics
        // on their own object.
        if (const CanvasGroup* group = parts.group.get(); group && group->enabled()) {
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            state.interactable = state.interactable && group->interactable;
        }
        if (const RectMask2D* mask = parts.mask.get(); mask && mask->enabled()) {
            const Rect box = Bounds(toScreen, rect);
            state.clip = state.clipped ? Intersect(state.clip, box) : box;
            state.clipped = true;
        }
        for (const Ref<Graphic>& ref : parts.graphics) {
            Graphic* g = ref.get();
            if (!g || !g->isActiveAndEnabled()) continue;
            out.push_back({g, toScreen, rect, state.alpha, state.clip, state.clipped,
                           state.blocksRaycasts, state.interactable, state.pixelsPerUnit});
        }
    }
    for (Transform* child : go.transform()->children()) {
        Walk(*child->gameObject(), rect, toScreen, state, false, out);
    }
}

}  // namespace

void CanvasWalker::CollectCanvas(Canvas& canvas, std::vector<WidgetEntry>& out) {
    const RectTransform* rt = RectTransform::Of(canvas.gameObject());
    WalkState state;
    state.pixelsPerUnit = canvas.scaleFactor();
    Walk(*canvas.gameObject(), rt->rect(), rt->localToScreen(), state, true, out);
}

void CanvasWalker::Collect(std::vector<WidgetEntry>& out) {
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) CollectCanvas(*canvas, out);
}

const WidgetEntry* CanvasWalker::Raycast(const std::vector<WidgetEntry>& entries, Vector2 screen) {
    // The last entry is drawn on top, so the search runs from the back.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const WidgetEntry& e = *it;
        if (!e.blocksRaycasts || !e.graphic->raycastTarget()) continue;
        if (e.clipped && !e.clip.Contains(screen)) continue;
        // A collapsed pose inverts to the identity, which would compare raw screen pixels with the
        // local rectangle.
        if (std::abs(e.toScreen.determinant()) < 1e-12f) continue;
        const Vector2 local = e.toScreen.inverse().Apply(screen);
        if (local.x < e.rect.xMin() || local.x > e.rect.xMax() || local.y < e.rect.yMin() ||
            local.y > e.rect.yMax())
            continue;
        if (e.graphic->HitTest(local, e.rect)) return &e;
    }
    return nullptr;
}

}  // namespace engine
