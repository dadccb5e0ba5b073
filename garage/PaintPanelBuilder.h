#pragma once

namespace engine {
class GameObject;
}
class CamGarage;
class PaintMenu;
class TexturePainter;

// The paint view's screen "PAINT": the tool name between its arrows (`flecheLeft`,
// `flecheRight`), the tool panels (the brush slider `BrushSize`; the decal list `Decal<i>` with
// `DecalSize` and `DecalRotation`; the effects `Effect<n>`; the repaint hint), the colour wheel
// `ColorWheel` with its two swatches, and `btUndo`, `btResetPaint`, `btSavePaint`.
class PaintPanelBuilder {
public:
    PaintPanelBuilder() = delete;

    static PaintMenu* Build(CamGarage& garage, TexturePainter& painter);

private:
    static void BuildToolBar(PaintMenu& menu, engine::GameObject* canvas);
    static void BuildPaintTool(PaintMenu& menu, engine::GameObject* canvas);
    static void BuildDecalTool(PaintMenu& menu, engine::GameObject* canvas);
    static void BuildRenderTool(PaintMenu& menu, engine::GameObject* canvas);
    static void BuildRepaintTool(PaintMenu& menu, engine::GameObject* canvas);
    static void BuildWheel(PaintMenu& menu, engine::GameObject* canvas);
    static void BuildActions(PaintMenu& menu, engine::GameObject* canvas);
};
