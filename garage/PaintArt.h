#pragma once

#include <memory>
#include <vector>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// The painting tool's pictures and its three stamp prefabs. Sizes are canvas units (the whole
// canvas is one unit across) at scale 1: a brush stamp a tenth of the canvas, a decal ten
// canvases (its slider's scale is small), a repaint one canvas (stamped five times as large).
class PaintArt {
public:
    static constexpr const char* brushEntity = "TexturePainter-Instances/BrushEntity";
    static constexpr const char* decalEntity = "TexturePainter-Instances/DecalEntity";
    static constexpr const char* repaintEntity = "TexturePainter-Instances/RepaintEntity";
    static constexpr int brushTexels = 64;
    static constexpr int decalTexels = 128;
    static constexpr float brushUnits = 0.1f;
    static constexpr float decalUnits = 10.0f;
    static constexpr int wheelSize = 280;  // the colour wheel's texels, as the picker reads them

    PaintArt() = delete;

    static void RegisterInstances();
    static std::shared_ptr<engine::Sprite> Brush();
    static std::shared_ptr<engine::Sprite> Cursor();
    static const std::vector<std::shared_ptr<engine::Sprite>>& Decals();
    static std::shared_ptr<engine::Sprite> ColorWheel();

private:
    static std::shared_ptr<engine::Sprite> Repaint();
    static std::shared_ptr<engine::Texture2D> WheelTexture();
};
