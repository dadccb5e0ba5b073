/*
 * Keeps one shared list of enabled canvases and works out each one's scale, size and place in the
 * nesting of canvases. Enabling a canvas adds it to the list and disabling takes it out;
 * ActiveRootCanvases then filters and sorts a copy for drawing and hit-testing. Scale and size are
 * computed on each call, so they follow the current screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Ref<Canvas>>& Canvas::Registry() {
    static std::vector<Ref<Canvas>> registry;
    return registry;
}

float Canvas::scaleFactor() const {
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        return scaler->ComputeScaleFactor(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    }
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float scale) {
    // The negated comparison also rejects NaN, which `scale <= 0` would let through; size()
    // divides by this value.
    if (!(scale > 0.0f)) {
        Debug::LogWarning("Canvas: scale factor must be positive; kept " +
                          std::to_string(scaleFactor_));
        return;
    }
    scaleFactor_ = scale;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        // Overwritten at each canvas met on the way up, so the outermost one wins.
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    }
    return root;
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    Registry().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return !r || r.get() == this; });
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    auto& registry = Registry();
    // Dead references must go first, since the loop below dereferences each entry.
    std::erase_if(registry, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : registry) {
        if (r->isActiveAndEnabled() && r->isRootCanvas()) out.push_back(r.get());
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        // Instance ids break ties, so the order does not depend on when a canvas was last enabled.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

}  // namespace engine
