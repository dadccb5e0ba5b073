/*
 * Creates the city HUD as canvases with child objects and attaches the widgets that run them.
 * Build makes the two main canvases, passes "AllControls" to BuildPads and BuildMap as the parent
 * of their parts, and adds the toast. BonusPanel is an entry of its own that Build does not call.
 * No state is kept here: the objects belong to the scene, and the widgets get pointers to the
 * parts they need.
 */
#include "hud/CityHudBuilder.h"

#include <string>

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "hud/FindBonus.h"
#include "hud/ManageGUI.h"
#include "hud/MapGui.h"
#include "hud/Toast.h"
#include "missions/DialogWidgets.h"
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
// Lower than the toast's order, so a message still shows over the bonus panel.
constexpr int bonusSortingOrder = 15;

engine::Text* Line(GameObject* parent, const char* name, float y, int fontSize,
                   const engine::Color& color) {
    GameObject* line = GameObject::Create(name, parent->transform());
    engine::RectTransform* rect = engine::RectTransform::Of(line);
    // The anchors span the parent's width at half its height. A size delta of 0 in x therefore
    // means as wide as the parent, and `y` counts from the parent's middle.
    rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect->SetSizeDelta({0.0f, 36.0f});
    rect->SetAnchoredPosition({0.0f, y});
    auto* text = line->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

// A pad: its image, which the layout places and sizes, and its touch widget.
template <class Widget>
GameObject* Pad(const char* name, GameObject* parent, const char* picture) {
    GameObject* pad = GameObject::Create(name, parent->transform());
    auto* image = pad->AddComponent<engine::Image>();
    // With a null picture the image keeps no sprite, as for "BreakButton" and "CenterPad".
    if (picture) image->SetSprite(DialogWidgets::SpriteOf(picture));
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
    // The controls hang under the other canvas, so hiding the returned root leaves them on screen.
    return canvas;
}

// Makes two nested layers. ManageGUI sits on the outer one, so it stays active when "AllControls"
// inside it is switched off.
GameObject* CityHudBuilder::BuildControls(GameObject* canvas) {
    GameObject* control = DialogWidgets::Stretched(canvas, "GuiControl");
    control->AddComponent<ManageGUI>();
    return DialogWidgets::Stretched(control, "AllControls");
}

void CityHudBuilder::BuildPads(GameObject* allControls) {
    GameObject* left = Pad<GuiPadVertical>("LeftPad", allControls, "hud/padVertical");
    GameObject* right = Pad<GuiPadHorizontale>("RightPad", allControls, "hud/padHorizontal");
    Pad<GuiSteerWheel>("SteerPad", allControls, "hud/steeringWheel");
    Pad<GuiButton>("BreakButton", allControls, nullptr);
    // The middle of the screen turns the view; nothing of it shows.
    GameObject* centre = Pad<GuiPad>("CenterPad", allControls, nullptr);
    auto* centreImage = centre->GetComponent<engine::Image>();
    // An image without a sprite still fills its rectangle with its colour, which is how the bonus
    // panel and the toast get their backgrounds. The colour has to be clear for this one to stay
    // invisible.
    centreImage->SetColor(engine::Color::clear());
    // Keeps this large unseen area from catching UI clicks.
    centreImage->SetRaycastTarget(false);
    // Takes both pads, so it has to come after they are created.
    DriveButtons::Attach(left, right);
}

void CityHudBuilder::BuildMap(GameObject* allControls, std::shared_ptr<engine::Sprite> minimap) {
    GameObject* button = GameObject::Create("MapButton", allControls->transform());
    button->AddComponent<GuiButtonRect>();
    button->AddComponent<engine::AudioSource>()->SetClip(engine::AudioClipSynth::Click());
    auto* map = button->AddComponent<MapGui>();
    // The sprite came by value and is moved on, so the map ends up with the share that Build was
    // given.
    map->txtMap = std::move(minimap);
    map->txtPlayer = DialogWidgets::SpriteOf("hud/mapPlayer");
    map->txtLevel = DialogWidgets::SpriteOf("hud/mapLevel");
    map->txtStarOn = DialogWidgets::SpriteOf("hud/starOn");
    map->txtStarOff = DialogWidgets::SpriteOf("hud/starOff");
}

GameObject* CityHudBuilder::BonusPanel() {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "FindBonusUi", bonusSortingOrder);
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    engine::RectTransform* rect = engine::RectTransform::Of(panel);
    rect->SetSizeDelta({420.0f, 100.0f});
    rect->SetAnchoredPosition({0.0f, 90.0f});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color(0.05f, 0.09f, 0.18f, 0.75f));
    // The component sits on the canvas root and not on the panel, and it reaches its two lines
    // through the pointers set here.
    auto* bonus = canvas->AddComponent<FindBonus>();
    bonus->txtText = Line(panel, "Text", 18.0f, 28, engine::Color(1.0f, 0.85f, 0.1f, 1.0f));
    bonus->txtText2 = Line(panel, "Text2", -22.0f, 20, engine::Color::white());
    return canvas;
}

// A line near the bottom of the screen, on its own canvas so it shows over everything.
void CityHudBuilder::BuildToast() {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "CanvasToast", toastSortingOrder);
    GameObject* toast = GameObject::Create("Toast", canvas->transform());
    engine::RectTransform* rect = engine::RectTransform::Of(toast);
    // Both anchors lie on the bottom centre, so the box stays 520 by 44 at any canvas width and
    // its height of 96 is measured from the bottom edge.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetSizeDelta({520.0f, 44.0f});
    rect->SetAnchoredPosition({0.0f, 96.0f});
    toast->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    // The text is on a stretched child, so it takes the size of the dark box; changing the box
    // needs no change here.
    auto* text = DialogWidgets::Stretched(toast, "Text")->AddComponent<engine::Text>();
    text->SetFontSize(20);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    toast->AddComponent<Toast>();
}
