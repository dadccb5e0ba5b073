#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One visible widget of this frame, with what the walk down its hierarchy found.
struct WidgetEntry {
    Graphic* graphic = nullptr;
    Affine2D toScreen;   // local units to bottom-left screen pixels
    Rect rect;           // local rectangle
    float alpha = 1.0f;  // product of the canvas groups above
    Rect clip;           // bottom-left screen pixels, when clipped
    bool clipped = false;
    bool blocksRaycasts = true;
    bool interactable = true;
    float pixelsPerUnit = 1.0f;
};

// Walks the running root canvases in drawing order and lists their visible widgets in painter's
// order (parents before children, siblings in order), so drawing and pointer routing agree on
// what is on top.
class CanvasWalker {
public:
    static void Collect(std::vector<WidgetEntry>& out);
    static void CollectCanvas(Canvas& canvas, std::vector<WidgetEntry>& out);
    // The topmost entry that catches a pointer at `screen` (bottom-left pixels), or null.
    static const WidgetEntry* Raycast(const std::vector<WidgetEntry>& entries, Vector2 screen);
};

}  // namespace engine
