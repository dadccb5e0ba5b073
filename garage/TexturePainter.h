#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "garage/GaragePointer.h"
#include "garage/PainterBrushMode.h"
#include "garage/SaveBrushAndNb.h"

// The painting engine. Painting works in texture space: a ray from the garage camera through the
// pointer meets the car's paintable surface, and the texture coordinate of the hit places a
// sprite on a flat canvas. `stampCam` draws each stamp once into `stampTexture`, over the ones
// before; `canvasCam` shows that texture with the cursor in `canvasTexture`, which the car's
// body shows while painting. Stamps stay sprites until 1000 have been asked for (or a tool
// switch or a save): then the stamps are read back once and become the base texture.
class TexturePainter : public engine::Behaviour {
public:
    static constexpr int MAX_BRUSH_COUNT = 1000;
    static constexpr float savingPause = 0.1f;  // s after a flatten in which stamps are dropped
    static constexpr float rayLength = 200.0f;
    static constexpr int jpegQuality = 75;
    static constexpr int kCanvasLayer = 20;  // what `canvasCam` shows: the stamps and the cursor
    static constexpr int kStrokeLayer = 21;  // stamps not yet in `stampTexture`
    static constexpr int kDrawnLayer = 22;   // the base and the stamps already in it

    engine::Ref<engine::GameObject> brushCursor;
    engine::Ref<engine::Transform> brushContainer;
    engine::Ref<engine::Camera> sceneCamera;
    engine::Ref<engine::Camera> canvasCam;
    engine::Ref<engine::Camera> stampCam;  // disabled: it draws when the painter says so
    std::shared_ptr<engine::Sprite> cursorPaint, cursorDecal;
    std::shared_ptr<engine::RenderTexture> canvasTexture;
    std::shared_ptr<engine::RenderTexture> stampTexture;
    std::shared_ptr<engine::Material> baseMaterial;
    Painter_BrushMode mode = Painter_BrushMode::PAINT;
    float brushSize = 0.35f;
    engine::Color brushColor = engine::Color(75.0f / 255.0f, 150.0f / 255.0f, 1.0f, 1.0f);
    int brushCounter = 0;
    float decalSize = 0.02f;
    float decalRot = 0.0f;
    bool saving = false;
    bool isPainting = false;
    std::vector<SaveBrushAndNb> allBrushes;
    int nbBrushFromLastClick = 0;
    std::filesystem::path currentFilePath;

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    void Init() { ClearBrushes(); }
    void SetBrushMode(Painter_BrushMode m);
    void SetBrushSize(float x);
    void SetBrushColor(const engine::Color& c) { brushColor = c; }
    void SetDecalSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetDecalSize(float x);
    void SetDecalRotation(float y);
    void UndoLastBrush();
    void ClearBrushes();
    // Flattens the stamps into the base texture; with `SaveOnHDD` also writes it as the body
    // file. False when that write failed (the old file is kept).
    bool SaveTexture(bool SaveOnHDD);
    bool SaveTextureOnHDD(const std::filesystem::path& filePath);

    // The canvas place under a screen point (bottom-left pixels), or none off the car.
    std::optional<engine::Vector3> HitTestUVPosition(engine::Vector2 screen) const;

private:
    void DoAction(engine::Vector2 screen);
    void DoActionsAlong(engine::Vector2 from, engine::Vector2 to);
    void Stamp(const engine::Vector3& at);
    void UpdateBrushCursor(const std::optional<engine::Vector3>& at);
    void OnPress();
    void OnHeld();
    void OnRelease();
    void EndPress();
    void Flatten();
    bool WriteFile();
    float StampWidth() const;
    void DrawStamps();

    GaragePointer pointer_;
    std::optional<engine::Vector2> pressUv_;    // where the press's first stamp went
    std::optional<engine::Vector3> lastStamp_;  // canvas place of the last stamp of the press
    int stampOrder_ = 0;                        // later stamps draw over earlier ones
    bool redraw_ = true;      // something already in `stampTexture` changed or went
    size_t drawnStamps_ = 0;  // `allBrushes` entries already in `stampTexture`
    std::weak_ptr<engine::Texture> drawnBase_;
};
