#pragma once

// The painting tool's modes: free-hand strokes, stamped decals, a one-touch repaint of the whole
// body, and reflection effects (which paint nothing).
enum class Painter_BrushMode { PAINT = 0, DECAL = 1, REPAINT = 2, RENDER = 3 };
