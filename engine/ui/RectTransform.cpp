/*
 * Resolves anchored UI rectangles into local units and screen pixels. A rectangle's size comes
 * from its parent's rectangle, and its matrix to the screen is built by recursing up the parents
 * until a root canvas, or the bare screen, ends the chain. No layout result is stored, so each
 * query reflects the anchors and Transforms as they are now. Awake enters the object in a registry
 * that Find reads first and the destructor clears.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Rect ScreenArea() {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The z turn of a local rotation, in degrees counter-clockwise.
float RollDegrees(const Quaternion& q) {
    // For a pure z turn, q.z and q.w are the sine and cosine of half the angle, hence the
    // doubling: at 90 degrees both are about 0.707, atan2 gives 45, and the result is 90.
    return 2.0f * std::atan2(q.z, q.w) * Mathf::Rad2Deg;
}

// Woken RectTransforms by object: the per-frame walk looks them up here instead of searching
// each object's components.
std::unordered_map<const GameObject*, RectTransform*>& Registry() {
    static std::unordered_map<const GameObject*, RectTransform*> registry;
    return registry;
}

}  // namespace

RectTransform* RectTransform::Find(const GameObject* object) {
    if (!object) return nullptr;
    auto it = Registry().find(object);
    if (it != Registry().end()) return it->second;
    // Not woken yet (built inside a construction scope, or on an inactive object).
    return object->GetComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* existing = Find(object)) return existing;
    return object->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    Registry()[gameObject()] = this;
}

RectTransform::~RectTransform() {
    auto it = Registry().find(gameObject());
    // Erases only its own entry: if another RectTransform on the same object woke later and took
    // over the key, that entry must stay.
    if (it != Registry().end() && it->second == this) Registry().erase(it);
}

void RectTransform::SetGroup(CanvasGroup* group) {
    parts_.group = group;
}

void RectTransform::SetMask(RectMask2D* mask) {
    parts_.mask = mask;
}

void RectTransform::AddGraphic(Graphic* graphic) {
    // Clears dead references and any earlier entry for this graphic, so adding it twice leaves one
    // entry, now last.
    std::erase_if(parts_.graphics, [graphic](const Ref<Graphic>& g) { return !g || g == graphic; });
    parts_.graphics.emplace_back(graphic);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}

// Moves the lower-left corner while the upper-right one stays: the size loses the shift and the
// pivot follows by its (1 - pivot) share. With pivot 0.5, position 10 and size delta 100, raising
// the offset from -40 to -20 gives size 80 and position 20, so offsetMax is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 shift = v - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Mul(shift, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 shift = v - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += Mul(shift, pivot_);
}

// Solves size = parent size * anchor span + sizeDelta for sizeDelta. For a parent 400 wide,
// anchors 0.25 to 0.75 and a wanted width of 300, that is 300 - 200 = 100. With anchors apart, the
// size changes again when the parent's does.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parentSize = parentRect().size();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    const float pivot = horizontal ? pivot_.x : pivot_.y;
    // The pivot's distance from the chosen edge, negative when measured from the right or top.
    // Inset 10, size 100 and pivot 0.5 give 60 from the left edge and -60 from the right one.
    const float pos = far ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = pos;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = pos;
    }
}

RectTransform* RectTransform::parent() const {
    const Transform* p = transform()->parent();
    // Looks no further than the direct parent: one without a RectTransform ends the layout chain.
    return p ? Find(p->gameObject()) : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = parent();
    return p ? p->rect() : ScreenArea();
}

Rect RectTransform::rect() const {
    const Canvas* own = GetComponent<Canvas>();
    if (own && own->isRootCanvas()) {
        // A root canvas ignores its own anchors and pivot. Its area is centred on the local
        // origin, which localToScreen puts at the middle of the screen; the two must agree.
        const Vector2 size = own->size();
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    return RectIn(parentRect());
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 size = Mul(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Affine2D RectTransform::localToParent() const {
    return LocalToParentIn(parentRect());
}

Affine2D RectTransform::LocalToParentIn(const Rect& pr) const {
    // The reference point lies between the anchors at the pivot's fraction. For a parent running
    // from -200 to 200, anchors 0 and 1, pivot 0.5 and position 10, the pivot lands at -200 + 200
    // + 10 = 10.
    const Vector2 anchorRef = Mul(pr.size(), LerpV(anchorMin_, anchorMax_, pivot_));
    const Vector2 pivotInParent = pr.position() + anchorRef + anchoredPosition_;
    const Vector3 s = transform()->localScale();
    // The rightmost factor acts first: scale and turn happen about the pivot, which is the local
    // origin, before the move into the parent.
    return Affine2D::Translation(pivotInParent) *
           Affine2D::Rotation(RollDegrees(transform()->localRotation())) *
           Affine2D::Scale({s.x, s.y});
}

Affine2D RectTransform::localToScreen() const {
    const Canvas* own = GetComponent<Canvas>();
    if (own && own->isRootCanvas()) {
        const float scale = own->scaleFactor();
        return Affine2D::Translation({Screen::width() * 0.5f, Screen::height() * 0.5f}) *
               Affine2D::Scale({scale, scale});
    }
    const RectTransform* p = parent();
    // Outside any canvas the parent space is the screen itself, lower-left at (0, 0).
    return p ? p->localToScreen() * localToParent() : localToParent();
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine2D m = localToScreen();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
            m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::position() const {
    return localToScreen().Apply({0, 0});
}

void RectTransform::SetPosition(Vector2 screen) {
    const RectTransform* p = parent();
    const Affine2D parentToScreen = p ? p->localToScreen() : Affine2D{};
    const Vector2 target = parentToScreen.inverse().Apply(screen);
    // Both points are compared in the parent's units, and only anchoredPosition takes the
    // difference; anchors, size and rotation stay as they were.
    anchoredPosition_ += target - localToParent().Apply({0, 0});
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    return localToScreen().inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Affine2D m = localToScreen();
    // A widget scaled to nothing on either axis has no inverse, so no point counts as inside it.
    if (std::fabs(m.determinant()) < 1e-12f) return false;
    // Testing in local units follows the outline of a rotated widget, not its larger screen box.
    // Points on the edge count as inside.
    const Vector2 local = m.inverse().Apply(screen);
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
