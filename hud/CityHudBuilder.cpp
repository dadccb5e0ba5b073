#include "hud/CityHudBuilder.h"

#include <string>

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "hud/FindBonus.h"
#include "hud/ManageGUI.h"
#include "hud/MapGui.h"
#include "hud/Toast.h"
#include "vehicle/DriveButtons.h"
#include "vehicle/GuiButton.h"
#include "vehicle/GuiButtonRect.h"
#include "vehicle/GuiPad.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiPadVertical.h"
#include "vehicle/GuiSteerWheel.h"

namespace {

using engine::GameObject;

constexpr int toastSortingOrder = 20;  // over the dialogs
constexpr int bonusSortingOrder = 15;

// Laid out in the virtual 800 x 480 screen, so text sizes follow the device.
GameObject* ScaledCanvas(const char* name, int sortingOrder) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800.0f, 480.0f};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    return canvas;
}

engine::Text* Line(GameObject* parent, const char* name, float y, int fontSize,
                   const engine::Color& color) {
    GameObject* line = GameObject::Create(name, parent->transform());
    engine::RectTransform* rect = engine::RectTransform::Of(line);
    rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect->SetSizeDelta({0.0f, 36.0f});
    rect->SetAnchoredPosition({0.0f, y});
    auto* text = line->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

GameObject* Stretched(const char* name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent->transform());
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return object;
}

std::shared_ptr<engine::Sprite> SpriteOf(const char* path) {
    std::shared_ptr<engine::Texture2D> texture = engine::Resources::Load<engine::Texture2D>(path);
    return texture ? engine::Sprite::Create(texture) : nullptr;
}

// A pad: its image, which the layout places and sizes, and its touch widget.
template <class Widget>
GameObject* Pad(const char* name, GameObject* parent, const char* picture) {
    GameObject* pad = GameObject::Create(name, parent->transform());
    auto* image = pad->AddComponent<engine::Image>();
    if (picture) image->SetSprite(SpriteOf(picture));
    pad->AddComponent<Widget>();
    return pad;
}

}  // namespace

GameObject* CityHudBuilder::Build(std::shared_ptr<engine::Sprite> minimap) {
    // Pixel units: the control layout works in screen pixels. The dialogs hide the free-driving
    // canvas; the controls have a canvas of their own, so while the pause dialog hides only
    // "AllControls" the pause button on "GuiControl" still draws and resumes.
    GameObject* canvas = GameObject::Create("CanvasDrift");
    canvas->AddComponent<engine::Canvas>();
    GameObject* controls = GameObject::Create("CanvasControls");
    controls->AddComponent<engine::Canvas>();
    GameObject* allControls = BuildControls(controls);
    BuildPads(allControls);
    BuildMap(allControls, std::move(minimap));
    BuildToast();
    return canvas;
}

GameObject* CityHudBuilder::BuildControls(GameObject* canvas) {
    GameObject* control = Stretched("GuiControl", canvas);
    control->AddComponent<ManageGUI>();
    return Stretched("AllControls", control);
}

void CityHudBuilder::BuildPads(GameObject* allControls) {
    GameObject* left = Pad<GuiPadVertical>("LeftPad", allControls, "hud/padVertical");
    GameObject* right = Pad<GuiPadHorizontale>("RightPad", allControls, "hud/padHorizontal");
    Pad<GuiSteerWheel>("SteerPad", allControls, "hud/steeringWheel");
    Pad<GuiButton>("BreakButton", allControls, nullptr);
    // The middle of the screen turns the view; nothing of it shows.
    GameObject* centre = Pad<GuiPad>("CenterPad", allControls, nullptr);
    auto* centreImage = centre->GetComponent<engine::Image>();
    centreImage->SetColor(engine::Color::clear());
    centreImage->SetRaycastTarget(false);
    DriveButtons::Attach(left, right);
}

void CityHudBuilder::BuildMap(GameObject* allControls, std::shared_ptr<engine::Sprite> minimap) {
    GameObject* button = GameObject::Create("MapButton", allControls->transform());
    button->AddComponent<GuiButtonRect>();
    button->AddComponent<engine::AudioSource>()->SetClip(engine::AudioClipSynth::Click());
    auto* map = button->AddComponent<MapGui>();
    map->txtMap = std::move(minimap);
    map->txtPlayer = SpriteOf("hud/mapPlayer");
    map->txtLevel = SpriteOf("hud/mapLevel");
    map->txtStarOn = SpriteOf("hud/starOn");
    map->txtStarOff = SpriteOf("hud/starOff");
}

GameObject* CityHudBuilder::BonusPanel() {
    GameObject* canvas = ScaledCanvas("FindBonusUi", bonusSortingOrder);
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    engine::RectTransform* rect = engine::RectTransform::Of(panel);
    rect->SetSizeDelta({420.0f, 100.0f});
    rect->SetAnchoredPosition({0.0f, 90.0f});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color(0.05f, 0.09f, 0.18f, 0.75f));
    auto* bonus = canvas->AddComponent<FindBonus>();
    bonus->txtText = Line(panel, "Text", 18.0f, 28, engine::Color(1.0f, 0.85f, 0.1f, 1.0f));
    bonus->txtText2 = Line(panel, "Text2", -22.0f, 20, engine::Color::white());
    return canvas;
}

// A line near the bottom of the screen, on its own canvas so it shows over everything.
void CityHudBuilder::BuildToast() {
    GameObject* canvas = ScaledCanvas("CanvasToast", toastSortingOrder);
    GameObject* toast = GameObject::Create("Toast", canvas->transform());
    engine::RectTransform* rect = engine::RectTransform::Of(toast);
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetSizeDelta({520.0f, 44.0f});
    rect->SetAnchoredPosition({0.0f, 96.0f});
    toast->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    auto* text = Stretched("Text", toast)->AddComponent<engine::Text>();
    text->SetFontSize(20);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    toast->AddComponent<Toast>();
}
