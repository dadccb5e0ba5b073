#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/TexturePainter.h"

class CamGarage;
class CarInfo;

// The paint view's panel, on the object "PAINT": the four tools (paint, decals, effects,
// repaint) behind two arrows, the colour wheel and swatches, the sliders, the decal list, undo,
// reset and save. It starts a painting run on the car the garage shows and ends it.
class PaintMenu : public engine::Behaviour {
public:
    static constexpr const char* objectName = "PAINT";

    engine::Ref<TexturePainter> myTexturePainter;
    engine::Ref<CamGarage> myGarage;
    engine::Ref<engine::GameObject> ColorPicker;
    engine::Ref<engine::GameObject> flecheLeft, flecheRight;
    engine::Ref<engine::GameObject> toolPaint, toolDecal, toolRender, toolRepaint;
    engine::Ref<engine::Text> txtSelectTool;
    engine::Ref<engine::Image> BrushColor, RepaintColor;
    engine::Ref<engine::Slider> BrushSize, DecalSize, DecalRotation;
    float defautlBrushSize = 0.35f;
    float defautlDecalSize = 0.2f;
    std::vector<std::shared_ptr<engine::Sprite>> allDecals;
    engine::Ref<engine::RectTransform> ScrollContent;
    engine::Prefab DecalPrefab;
    engine::Ref<engine::RectTransform> SelectSprite;
    std::vector<engine::Ref<engine::RectTransform>> allRectDecal;
    engine::Ref<CarInfo> infoCar;
    std::filesystem::path FilePathTexture;
    int selectTool = 0;

    void Awake() override;

    void BeginPaint();
    // However the paint view is left: the engine stops and its stamps go.
    void EndPaint();
    bool painting() const;
    void OnClickSelectTool(int sens);
    void SetCurrentDecal(int id);
    void SetColorPick(const engine::Color& c);
    void OnBrushSizeChanged();
    void OnDecalSizeChanged();
    void OnDecalRotationChanged();
    void OnUndo();
    void ResetTexture();
    void SaveTexture();
    void OnCickRenderMaterial(int effect);

private:
    void SwitchTool();
    engine::Coroutine SelectFirstDecalLater();
    bool engineActive() const;
    engine::Material* BodyMaterial() const;
    void ShowTool(engine::GameObject* panel, bool picker, bool left, bool right, const char* en,
                  const char* zh);
};
