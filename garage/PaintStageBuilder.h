#pragma once

class CamGarage;
class TexturePainter;

// The painting engine's own little world, far below the garage floor on layers only its cameras
// draw: the canvas background quad showing the body painted so far and the container of the
// stamps, which the stamp camera draws into a 1024 x 1024 texture when the painter says so; and
// that texture on a quad with the brush cursor over it, which the canvas camera renders every
// frame into the 1024 x 1024 texture the body shows. It starts inactive.
class PaintStageBuilder {
public:
    static constexpr int kCanvasTexels = 1024;
    static constexpr float kOrthographicSize = 0.5f;  // the canvas is one unit: uv = place + 0.5

    PaintStageBuilder() = delete;

    static TexturePainter* Build(CamGarage& garage);
};
