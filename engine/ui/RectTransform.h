#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectMask2D;

// The 2D layout of a widget, beside its Transform. Units are canvas units with the origin at the
// bottom left (y up); a root canvas maps them to screen pixels by its scale factor. The rectangle
// comes from anchors in the parent's rectangle plus offsets; the Transform's local scale and its
// rotation about z turn and scale the widget about its pivot, so animations can use either.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's RectTransform, added when it has none yet (widgets need one to exist).
    static RectTransform* Of(GameObject* object);
    // The object's RectTransform or null, without adding one.
    static RectTransform* Find(const GameObject* object);

    // The UI parts of this object, registered by the parts when they wake up, so the per-frame
    // walk over the canvases needs no type lookups.
    struct Parts {
        std::vector<Ref<Graphic>> graphics;
        Ref<CanvasGroup> group;
        Ref<RectMask2D> mask;
    };
    const Parts& parts() const { return parts_; }
    void AddGraphic(Graphic* graphic);
    void SetGroup(CanvasGroup* group);
    void SetMask(RectMask2D* mask);
    ~RectTransform() override;
    void Awake() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
    // Normalised point of the rectangle that anchoredPosition places, scaling and rotation turn
    // about, and SetPosition moves.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    // The pivot's offset from the anchors' reference point.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    // Size beyond the distance between the anchors (the whole size when the anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local units relative to the pivot (x, y = lower-left corner).
    Rect rect() const;
    // The parent's rectangle in its local units: the canvas area for a root canvas's children,
    // the whole screen in pixels for a widget outside any canvas.
    Rect parentRect() const;
    RectTransform* parent() const;
    // The canvas whose area this widget lays out in (the nearest one up the hierarchy).
    Canvas* canvas() const;

    // Local units to screen pixels, bottom-left origin.
    Affine2D localToScreen() const;
    Affine2D localToParent() const;
    // The same, for a parent rectangle already known (a walk down the hierarchy).
    Rect RectIn(const Rect& parentRect) const;
    Affine2D LocalToParentIn(const Rect& parentRect) const;
    // Corners in screen pixels (bottom-left origin): lower-left, upper-left, upper-right,
    // lower-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Bounding box of the corners, screen pixels, bottom-left origin.
    Rect screenRect() const;
    // The pivot in screen pixels; SetPosition moves the widget so its pivot lands on `screen`.
    Vector2 position() const;
    void SetPosition(Vector2 screen);
    Vector2 ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

private:
    Parts parts_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
