#pragma once

class CamGarage;
class TexturePainter;

// The painting engine's own little world, far below the garage floor on a layer only its camera
// draws: the canvas background quad showing the body painted so far, the container of the
// stamps, the brush cursor, and the orthographic camera that renders the canvas into the
// 1024 x 1024 texture the body shows. It starts inactive.
class PaintStageBuilder {
public:
    static constexpr int kCanvasTexels = 1024;
    static constexpr float kOrthographicSize = 0.5f;  // the canvas is one unit: uv = place + 0.5

    PaintStageBuilder() = delete;

    static TexturePainter* Build(CamGarage& garage);
};
