/*
 * Runs a painting session on the car the garage shows. BeginPaint makes the body's present texture
 * the base, puts the live canvas on the body and resets the tool and sliders; after that the
 * handlers pass tool, size, colour and decal choices on to the TexturePainter. Whether the
 * painter's object is active tells the methods here if a session is on. Reset, save and the
 * effects work on infoCar, which BeginPaint sets together with the file path, so they need it to
 * have run first.
 */
#include "garage/PaintMenu.h"

#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Cubemap.h"
#include "engine/ui/RectTransform.h"
#include "garage/CamGarage.h"
#include "garage/CarInfo.h"
#include "garage/GarageTexts.h"
#include "garage/OneDecal.h"
#include "vehicle/PaintFile.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void PaintMenu::Awake() {
    // Each decal takes a row of 100 * 0.5 = 50 units, so 4 decals make the list 200 tall. This
    // must match the 50-unit step used to place the buttons below.
    if (ScrollContent) {
        ScrollContent->SetSizeDelta(
            {ScrollContent->sizeDelta().x, static_cast<float>(allDecals.size()) * 100.0f * 0.5f});
        ScrollContent->SetAnchoredPosition({0.0f, 0.0f});
    }
    for (std::size_t i = 0; i < allDecals.size() && DecalPrefab; ++i) {
        engine::GameObject* button =
            DecalPrefab.Instantiate(ScrollContent ? ScrollContent->transform() : nullptr);
        if (!button) continue;
        button->SetName("Decal" + std::to_string(i));
        auto* decal = button->GetComponent<OneDecal>();
        if (decal) {
            // The button learns its number here; it is the index into allDecals that
            // SetCurrentDecal expects.
            decal->ID = static_cast<int>(i);
            if (decal->imgDecal) decal->imgDecal->SetSprite(allDecals[i]);
        }
        auto* rect = engine::RectTransform::Of(button);
        // Offsets run down from the top of the list, and the -25 puts a button in the middle of
        // its row: button 0 at -25, button 2 at -125.
        rect->SetAnchoredPosition({0.0f, -25.0f - 50.0f * static_cast<float>(i)});
        allRectDecal.push_back(rect);
    }
}

bool PaintMenu::engineActive() const {
    return myTexturePainter && myTexturePainter->gameObject()->activeSelf();
}

bool PaintMenu::painting() const {
    return engineActive() && myTexturePainter->isPainting;
}

engine::Material* PaintMenu::BodyMaterial() const {
    return infoCar ? infoCar->BodyMaterial() : nullptr;
}

// Returns without changing anything when there is no painter, garage, shown car or body material.
void PaintMenu::BeginPaint() {
    // A second start would take the live canvas as the base it paints over.
    if (engineActive() || !myTexturePainter || !myGarage) return;
    CarInfo* car = myGarage->ShownCar();
    engine::Material* body = car ? car->BodyMaterial() : nullptr;
    if (!body) return;
    gameObject()->SetActive(true);
    selectTool = 0;
    // Runs while the painter is still inactive, so SwitchTool skips its SaveTexture call.
    SwitchTool();
    Show(flecheLeft.get(), true);
    Show(flecheRight.get(), true);
    TexturePainter& painter = *myTexturePainter;
    painter.gameObject()->SetActive(true);
    painter.Init();
    infoCar = car;
    FilePathTexture = PaintFile::PathOf(car->ID);
    // The old texture must be read before the next line replaces it; in the other order the canvas
    // would become its own base.
    painter.baseMaterial->SetMainTexture(body->mainTexture());
    body->SetMainTexture(painter.canvasTexture);
    // The sliders are set without notifying, so the three handlers are called by hand below to
    // give the painter the same values.
    for (auto [slider, value] :
         {std::pair{BrushSize.get(), defautlBrushSize},
          std::pair{DecalSize.get(), defautlDecalSize}, std::pair{DecalRotation.get(), 0.0f}}) {
        if (slider) slider->SetValueWithoutNotify(value);
    }
    OnBrushSizeChanged();
    OnDecalSizeChanged();
    OnDecalRotationChanged();
}

// Clears the stamps before the painter goes inactive, and drops isPainting so that no stroke
// counts as still running.
void PaintMenu::EndPaint() {
    if (myTexturePainter) {
        myTexturePainter->ClearBrushes();
        myTexturePainter->isPainting = false;
        myTexturePainter->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(false);
}

// Only switches things on or sets the arrows and wheel; it relies on SwitchTool having hidden the
// other tool panels first.
void PaintMenu::ShowTool(engine::GameObject* panel, bool picker, bool left, bool right,
                         const char* en, const char* zh) {
    Show(panel, true);
    Show(ColorPicker.get(), picker);
    Show(flecheLeft.get(), left);
    Show(flecheRight.get(), right);
    if (txtSelectTool) txtSelectTool->SetText(GarageTexts::Pick(en, zh));
}

// Hides every panel, then shows those of selectTool. The painter's mode changes in the same step,
// so the panel on screen and the brush in use agree.
void PaintMenu::SwitchTool() {
    if (myGarage && myGarage->audioClic) myGarage->audioClic->Play();
    for (auto* panel : {toolPaint.get(), toolDecal.get(), toolRender.get(), toolRepaint.get(),
                        ColorPicker.get(), flecheLeft.get(), flecheRight.get()})
        Show(panel, false);
    if (!myTexturePainter) return;
    TexturePainter& painter = *myTexturePainter;
    // Called before the mode changes, while the painter still has the mode its stamps were made
    // in.
    if (engineActive()) painter.SaveTexture(false);
    // Tool numbers follow the order of the arrows, not the enum: tool 2 is RENDER, whose enum
    // value is 3, and tool 3 is REPAINT, whose value is 2. A cast from one to the other would swap
    // them.
    switch (selectTool) {
        case 0:
            painter.SetBrushMode(Painter_BrushMode::PAINT);
            ShowTool(toolPaint.get(), true, false, true, "Paint", "车漆");
            break;
        case 1:
            painter.SetBrushMode(Painter_BrushMode::DECAL);
            ShowTool(toolDecal.get(), false, true, true, "Decals", "贴纸");
            StartCoroutine(SelectFirstDecalLater());
            break;
        case 2:
            painter.SetBrushMode(Painter_BrushMode::RENDER);
            ShowTool(toolRender.get(), false, true, true, "Effect", "效果");
            break;
        default:
            painter.SetBrushMode(Painter_BrushMode::REPAINT);
            ShowTool(toolRepaint.get(), true, true, false, "Repaint", "重漆");
            break;
    }
}

// Lets one frame pass after the decal panel is shown before it reads a button's position for the
// marker.
engine::Coroutine PaintMenu::SelectFirstDecalLater() {
    co_await engine::NextFrame{};
    SetCurrentDecal(0);
}

// Steps by `sens`, which is -1 or 1 from the arrows. At either end the number is held and
// SwitchTool is not run, so there is no sound and no save: from tool 3, a step of 1 gives 4 and
// the tool stays 3.
void PaintMenu::OnClickSelectTool(int sens) {
    const int next = selectTool + sens;
    if (next < 0 || next > 3) {
        selectTool = next < 0 ? 0 : 3;
        return;
    }
    selectTool = next;
    SwitchTool();
}

// With no decal of that number (or none at all) nothing is selected.
void PaintMenu::SetCurrentDecal(int id) {
    if (id < 0 || id >= static_cast<int>(allDecals.size())) return;
    // The marker and the painter are handled apart, so a missing marker or button does not stop
    // the decal from being chosen.
    if (SelectSprite && id < static_cast<int>(allRectDecal.size()) && allRectDecal[id])
        SelectSprite->SetPosition(allRectDecal[id]->position());
    if (myTexturePainter) myTexturePainter->SetDecalSprite(allDecals[id]);
}

// Both swatches change together because the paint and repaint tools share the painter's one brush
// colour.
void PaintMenu::SetColorPick(const engine::Color& c) {
    if (BrushColor) BrushColor->SetColor(c);
    if (RepaintColor) RepaintColor->SetColor(c);
    if (myTexturePainter) myTexturePainter->SetBrushColor(c);
}

void PaintMenu::OnBrushSizeChanged() {
    if (myTexturePainter && BrushSize) myTexturePainter->SetBrushSize(BrushSize->value());
}

void PaintMenu::OnDecalSizeChanged() {
    if (myTexturePainter && DecalSize) myTexturePainter->SetDecalSize(DecalSize->value());
}

void PaintMenu::OnDecalRotationChanged() {
    if (myTexturePainter && DecalRotation)
        myTexturePainter->SetDecalRotation(DecalRotation->value());
}

void PaintMenu::OnUndo() {
    if (myTexturePainter) myTexturePainter->UndoLastBrush();
}

// The file goes at once; the reset is final only when the player saves, but there is nothing
// left to go back to.
void PaintMenu::ResetTexture() {
    if (!myTexturePainter || !infoCar) return;
    myTexturePainter->ClearBrushes();
    // Goes back to the car's own material texture, not to the one BeginPaint took as base, which
    // may already hold earlier paint.
    if (infoCar->MainTexture)
        myTexturePainter->baseMaterial->SetMainTexture(infoCar->MainTexture->mainTexture());
    // With an error code the call does not throw, and a file that never existed simply gives
    // false.
    std::error_code error;
    const bool deleted = std::filesystem::remove(FilePathTexture, error);
    engine::Trace::Emit("paintreset").Bool("deleted", deleted);
    if (Config::DEBUG) Utils::Log("Reset texture");
}

// A failed write keeps the old file and the player in the paint view with the work on screen.
void PaintMenu::SaveTexture() {
    if (!myTexturePainter || !myTexturePainter->SaveTextureOnHDD(FilePathTexture)) return;
    // Reached only after a successful write. The painter is switched off before the garage changes
    // view, so engineActive() is already false by then.
    myTexturePainter->gameObject()->SetActive(false);
    if (myGarage) myGarage->SelectCustumView(0);
}

// An effect without a cube map changes nothing, so the choice stored is always one that shows.
void PaintMenu::OnCickRenderMaterial(int effect) {
    const std::string cube = "renderer/cuberenderer" + std::to_string(effect);
    // A body material is found only through infoCar, so past the check below infoCar->ID can be
    // read.
    engine::Material* body = BodyMaterial();
    if (!body || !engine::Resources::HasAsset(cube)) {
        engine::Debug::LogWarning("paint: no reflection effect " + cube + "; nothing changes");
        return;
    }
    body->SetTexture("_Cube", engine::Resources::Load<engine::Cubemap>(cube));
    // Stored per car and written out at once, apart from SaveTexture, so the effect stays even if
    // the paint is not saved.
    engine::PlayerPrefs::SetInt(PrefKeys::RendererOf(infoCar->ID), effect);
    engine::PlayerPrefs::Save();
    engine::Trace::Emit("reflection")
        .Int("car", PaintFile::CarNumber(infoCar->ID))
        .Int("effect", effect);
}
