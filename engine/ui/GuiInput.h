#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/ui/Affine2D.h"

namespace engine {

// The pointers the immediate-mode GUI sees, in screen pixels with the origin at the TOP LEFT.
// A button fires when a pointer that went down inside it comes up inside it; each release
// fires at most one button (the first one that claims it in the pass).
class GuiInput {
public:
    // Takes this frame's touches (bottom-left origin) after dropping the pointers released in
    // the previous frame.
    void BeginFrame(std::span<const Touch> touches, float screenHeight);
    // A tap at a top-left screen point: down and up in the next GUI pass.
    void InjectClick(Vector2 screenTopLeft);
    // Merges injected taps; the GUI pass starts.
    void BeginPass();
    void Clear();

    // True once for a release inside `rect` of a pointer pressed inside it; `toScreen` maps the
    // control's GUI coordinates to the screen (the GUI matrix).
    bool ConsumeClick(const Affine2D& toScreen, const Rect& rect);
    // A pointer is held down on the control (its pressed look).
    bool IsHeld(const Affine2D& toScreen, const Rect& rect) const;

private:
    struct Pointer {
        Vector2 down;
        Vector2 position;
        bool released = false;
        bool cancelled = false;
        bool consumed = false;
    };
    static bool Inside(const Affine2D& toScreen, const Rect& rect, Vector2 screen);

    std::map<int, Pointer> pointers_;
    std::vector<Vector2> injected_;
    int nextInjectedId_ = -1;
};

}  // namespace engine
