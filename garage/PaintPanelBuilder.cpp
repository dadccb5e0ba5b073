/*
 * Builds the paint screen in code and wires it to a PaintMenu. Build creates the canvas and the
 * menu, then each step adds one group of widgets, stores the ones the menu must reach in its
 * fields and binds clicks and slider moves to its methods. The widgets hold no state of their own:
 * they call the menu, which passes the choice to the painter. The canvas is left hidden until
 * PaintMenu::BeginPaint shows it.
 */
#include "garage/PaintPanelBuilder.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/CamGarage.h"
#include "garage/ColorPicker.h"
#include "garage/OneDecal.h"
#include "garage/PaintArt.h"
#include "garage/PaintMenu.h"
#include "missions/DialogWidgets.h"
#include "world/ReflectionCubes.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int paintSortingOrder = 5;
constexpr float toolX = -290.0f;

// Turns an action on the menu into a plain callback. The menu is held through a Ref and tested at
// each call, so a callback that finds no menu does nothing.
std::function<void()> OnMenu(PaintMenu& menu, std::function<void(PaintMenu&)> action) {
    return [menu = engine::Ref<PaintMenu>(&menu), action = std::move(action)] {
        if (menu) action(*menu);
    };
}

// The tool panels share one centre and width, since SwitchTool shows one of them at a time; only
// the height differs. The background takes no pointer events.
GameObject* ToolPanel(GameObject* canvas, const char* name, float height) {
    engine::Image* panel = DialogWidgets::Panel(canvas, name, {toolX, 20.0f}, {200.0f, height});
    panel->SetRaycastTarget(false);
    return panel->gameObject();
}

// A labelled slider, the label 22 units above it. `changed` is not given the new value: the menu's
// handler reads it back from the slider, which is why the caller must store the returned pointer
// in the menu's field.
engine::Slider* Setting(PaintMenu& menu, GameObject* panel, const char* name, const char* key,
                        float y, float low, float high, std::function<void(PaintMenu&)> changed) {
    DialogWidgets::Label(panel, "Label", {0.0f, y + 22.0f}, {180.0f, 22.0f}, 15, key);
    engine::Slider* slider = DialogWidgets::Slider(panel, name, {0.0f, y}, {170.0f, 18.0f});
    // The range is set before the listener is added, so setting it cannot call the menu.
    slider->SetRange(low, high);
    slider->onValueChanged.AddListener(
        [action = OnMenu(menu, std::move(changed))](float) { action(); });
    return slider;
}

// A decal button: its picture, and a click that selects it.
GameObject* DecalButton() {
    GameObject* node = DialogWidgets::Node(nullptr, "Decal", {}, {46.0f, 46.0f});
    auto* rect = engine::RectTransform::Of(node);
    // Anchored to the top centre of its parent, because PaintMenu::Awake places the buttons by
    // their distance below the top of the list.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    node->AddComponent<engine::Image>()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.15f));
    auto* decal = node->AddComponent<OneDecal>();
    decal->imgDecal = DialogWidgets::Picture(node, "Picture", {}, {40.0f, 40.0f});
    // The click goes through the component rather than a fixed number, because the ID is only
    // filled in by PaintMenu::Awake after the button is made.
    node->AddComponent<engine::Button>()->onClick.AddListener([ref = engine::Ref<OneDecal>(decal)] {
        if (ref) ref->OnClickDecal();
    });
    return node;
}

}  // namespace

PaintMenu* PaintPanelBuilder::Build(CamGarage& garage, TexturePainter& painter) {
    GameObject* canvas =
        DialogWidgets::ScaledCanvas(nullptr, PaintMenu::objectName, paintSortingOrder);
    auto* menu = canvas->AddComponent<PaintMenu>();
    // Set before the widgets are built, so the menu has its painter and garage before a callback
    // can reach it.
    menu->myTexturePainter = &painter;
    menu->myGarage = &garage;
    BuildToolBar(*menu, canvas);
    BuildPaintTool(*menu, canvas);
    BuildDecalTool(*menu, canvas);
    BuildRenderTool(*menu, canvas);
    BuildRepaintTool(*menu, canvas);
    BuildWheel(*menu, canvas);
    BuildActions(*menu, canvas);
    garage.myPainter = menu;
    canvas->SetActive(false);
    return menu;
}

// The parts fill the 200-unit bar exactly: 40 for the left arrow, 120 for the name and 40 for the
// right arrow, which puts the arrow centres 80 from the middle. The name stays empty here;
// PaintMenu::ShowTool writes it.
void PaintPanelBuilder::BuildToolBar(PaintMenu& menu, GameObject* canvas) {
    DialogWidgets::Panel(canvas, "ToolBar", {toolX, 150.0f}, {200.0f, 40.0f})
        ->SetRaycastTarget(false);
    menu.txtSelectTool =
        DialogWidgets::Field(canvas, "txtSelectTool", {toolX, 150.0f}, {120.0f, 36.0f}, 20);
    menu.flecheLeft =
        DialogWidgets::Button(canvas, "flecheLeft", {toolX - 80.0f, 150.0f}, {40.0f, 40.0f},
                              "garage.prev",
                              OnMenu(menu, [](PaintMenu& m) { m.OnClickSelectTool(-1); }))
            ->gameObject();
    menu.flecheRight =
        DialogWidgets::Button(canvas, "flecheRight", {toolX + 80.0f, 150.0f}, {40.0f, 40.0f},
                              "garage.next",
                              OnMenu(menu, [](PaintMenu& m) { m.OnClickSelectTool(1); }))
            ->gameObject();
}

void PaintPanelBuilder::BuildPaintTool(PaintMenu& menu, GameObject* canvas) {
    GameObject* panel = ToolPanel(canvas, "toolPaint", 120.0f);
    menu.toolPaint = panel;
    // The range must hold the menu's default brush size, 0.35, which BeginPaint puts on the
    // slider.
    menu.BrushSize = Setting(menu, panel, "BrushSize", "garage.paint.size", 10.0f, 0.1f, 1.5f,
                             [](PaintMenu& m) { m.OnBrushSizeChanged(); });
    menu.BrushColor = DialogWidgets::Panel(panel, "BrushColor", {0.0f, -35.0f}, {170.0f, 22.0f},
                                           engine::Color(75 / 255.0f, 150 / 255.0f, 1.0f, 1.0f));
    menu.BrushColor->SetRaycastTarget(false);
}

void PaintPanelBuilder::BuildDecalTool(PaintMenu& menu, GameObject* canvas) {
    GameObject* panel = ToolPanel(canvas, "toolDecal", 250.0f);
    menu.toolDecal = panel;
    // This 60 x 140 window clips the list to a little under three rows of 50 units; the rest is
    // reached by scrolling.
    GameObject* view = DialogWidgets::Panel(panel, "DecalList", {0.0f, 50.0f}, {60.0f, 140.0f},
                                            engine::Color(0.0f, 0.0f, 0.0f, 0.3f))
                           ->gameObject();
    view->AddComponent<engine::RectMask2D>();
    // Starts with no height, since PaintMenu::Awake sets it from the number of decals. With anchor
    // and pivot at the top centre the list grows downwards and its first row stays at the top.
    GameObject* content = DialogWidgets::Node(view, "ScrollContent", {}, {60.0f, 0.0f});
    auto* rect = engine::RectTransform::Of(content);
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    view->AddComponent<engine::ScrollRect>()->SetContent(rect);
    menu.ScrollContent = rect;
    menu.allDecals = PaintArt::Decals();
    menu.DecalPrefab = engine::Prefab(DecalButton);
    // A child of the scrolled content, like the buttons, so the marker moves along with the decal
    // it marks. It takes no pointer events, so clicks reach the button.
    auto* select = DialogWidgets::Panel(content, "SelectSprite", {}, {50.0f, 50.0f},
                                        engine::Color(1.0f, 0.8f, 0.1f, 0.4f));
    select->SetRaycastTarget(false);
    menu.SelectSprite = engine::RectTransform::Of(select->gameObject());
    // The default decal size, 0.2, must lie within this range.
    menu.DecalSize = Setting(menu, panel, "DecalSize", "garage.decal.size", -55.0f, 0.05f, 1.0f,
                             [](PaintMenu& m) { m.OnDecalSizeChanged(); });
    menu.DecalRotation = Setting(menu, panel, "DecalRotation", "garage.decal.rotation", -100.0f,
                                 0.0f, 360.0f, [](PaintMenu& m) { m.OnDecalRotationChanged(); });
}

void PaintPanelBuilder::BuildRenderTool(PaintMenu& menu, GameObject* canvas) {
    GameObject* panel = ToolPanel(canvas, "toolRender", 240.0f);
    menu.toolRender = panel;
    // Rows are 44 apart for buttons 36 high, a gap of 8. Button 4 sits at 90 - 176 = -86 and ends
    // at -104, inside the panel's lower edge at -120; a sixth button would fall outside it.
    for (int n = 0; n < city::ReflectionCubes::kCount; ++n) {
        const std::string name = "Effect" + std::to_string(n);
        engine::Button* button = DialogWidgets::Button(
            panel, name.c_str(), {0.0f, 90.0f - 44.0f * n}, {170.0f, 36.0f}, "",
            OnMenu(menu, [n](PaintMenu& m) { m.OnCickRenderMaterial(n); }));
        // The label counts from 1 while the object's name and the effect number count from 0:
        // "Effect0" shows 1 and applies effect 0.
        DialogWidgets::Field(button->gameObject(), "Name", {}, {160.0f, 30.0f}, 16)
            ->SetText(std::to_string(n + 1));
    }
}

void PaintPanelBuilder::BuildRepaintTool(PaintMenu& menu, GameObject* canvas) {
    GameObject* panel = ToolPanel(canvas, "toolRepaint", 110.0f);
    menu.toolRepaint = panel;
    DialogWidgets::Label(panel, "Hint", {0.0f, 20.0f}, {190.0f, 50.0f}, 15, "garage.repaint.hint");
    // Starts in the same colour as the BrushColor swatch; the two must match because SetColorPick
    // always sets both.
    menu.RepaintColor = DialogWidgets::Panel(panel, "RepaintColor", {0.0f, -30.0f}, {170.0f, 22.0f},
                                             engine::Color(75 / 255.0f, 150 / 255.0f, 1.0f, 1.0f));
    menu.RepaintColor->SetRaycastTarget(false);
}

void PaintPanelBuilder::BuildWheel(PaintMenu& menu, GameObject* canvas) {
    engine::Image* wheel = DialogWidgets::Picture(canvas, "ColorWheel", {300.0f, 40.0f},
                                                  {150.0f, 150.0f}, PaintArt::ColorWheel());
    // The wheel must take pointer events, or the press and drag listeners below would not be
    // called.
    wheel->SetRaycastTarget(true);
    GameObject* object = wheel->gameObject();
    auto* rect = engine::RectTransform::Of(object);
    // Moves the pivot to the lower left corner without moving the picture: a 150-unit square
    // centred on (300, 40) has that corner at (300 - 75, 40 - 75) = (225, -35). Change the size or
    // place and these numbers must follow.
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({225.0f, -35.0f});
    auto* picker = object->AddComponent<ColorPicker>();
    picker->myPaintMenu = &menu;
    engine::Image* handle =
        DialogWidgets::Panel(object, "Picker", {}, {12.0f, 12.0f}, engine::Color::white());
    // The handle lies over the wheel, so it must let pointer events through to it.
    handle->SetRaycastTarget(false);
    picker->pickerObj = engine::RectTransform::Of(handle->gameObject());
    auto* trigger = object->AddComponent<engine::EventTrigger>();
    const engine::Ref<ColorPicker> ref(picker);
    using Type = engine::EventTriggerType;
    // A press, the drag that follows and the release go to separate picker methods; the first two
    // pass the pointer's position.
    trigger->AddListener(Type::PointerDown, [ref](engine::PointerEventData& data) {
        if (ref) ref->OnClickDown(data.position);
    });
    trigger->AddListener(Type::Drag, [ref](engine::PointerEventData& data) {
        if (ref) ref->OnGetColor(data.position);
    });
    trigger->AddListener(Type::PointerUp, [ref](engine::PointerEventData&) {
        if (ref) ref->OnClickUp();
    });
    menu.ColorPicker = object;
}

// These buttons sit on the canvas itself, not in a tool panel, so they stay in view whichever tool
// is chosen.
void PaintPanelBuilder::BuildActions(PaintMenu& menu, GameObject* canvas) {
    DialogWidgets::Button(canvas, "btUndo", {110.0f, -200.0f}, {110.0f, 44.0f}, "garage.undo",
                          OnMenu(menu, [](PaintMenu& m) { m.OnUndo(); }));
    DialogWidgets::Button(canvas, "btResetPaint", {-20.0f, -200.0f}, {130.0f, 44.0f},
                          "garage.reset", OnMenu(menu, [](PaintMenu& m) { m.ResetTexture(); }));
    DialogWidgets::Button(canvas, "btSavePaint", {280.0f, -200.0f}, {170.0f, 52.0f}, "garage.save",
                          OnMenu(menu, [](PaintMenu& m) { m.SaveTexture(); }));
}
