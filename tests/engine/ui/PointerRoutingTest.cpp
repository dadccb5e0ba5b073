/*
 * Follows pointer presses from the raw touch or the event system to the widget that reacts, and
 * checks who gets down, up and click. Some tests inject touches and run frames, which takes the
 * path through the input module; others call the event system directly, and its handlers have run
 * by the time the call returns. Bind attaches a recorder to an image, so a test can compare the
 * exact sequence of events. The later tests cover what buttons, toggles, sliders, masks and scroll
 * lists make of those events. Pointer positions are in pixels from the bottom left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/ConstructionScope.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

// A hold button as the drive controls use it: pointer down and up write a flag.
struct HoldButton {
    // Set by Bind, so that a test can later hide the widget or take it out of raycasts.
    Image* image = nullptr;
    bool held = false;
    // Grows in arrival order and is not cleared between taps; one full tap adds three entries:
    // down, up, click.
    std::vector<std::string> events;
};

class PointerRouting : public UiFixture {
protected:
    // The listeners keep a reference to b, so the HoldButton must stay alive and in place for as
    // long as events can reach the image.
    void Bind(HoldButton& b, Image* image) {
        b.image = image;
        auto* trigger = image->gameObject()->AddComponent<EventTrigger>();
        trigger->AddListener(EventTriggerType::PointerDown, [&b](PointerEventData&) {
            b.held = true;
            b.events.push_back("down");
        });
        trigger->AddListener(EventTriggerType::PointerUp, [&b](PointerEventData&) {
            b.held = false;
            b.events.push_back("up");
        });
        trigger->AddListener(EventTriggerType::PointerClick,
                             [&b](PointerEventData&) { b.events.push_back("click"); });
    }
    EventSystem& events() { return ui_->eventSystem(); }
};

TEST_F(PointerRouting, TouchesPressAndReleaseHoldButtonsThroughTheInputModule) {
    Canvas* canvas = MakeCanvas("Controls");
    HoldButton gas, brake;
    Bind(gas, MakeWidget("Gas", canvas, {700, 20, 80, 80}));
    Bind(brake, MakeWidget("Brake", canvas, {600, 20, 80, 80}));

    // The two touch ids are tracked apart: ending finger 0 below must leave the brake, held by
    // finger 1, pressed.
    Input::InjectTouchBegin(0, {740, 60});
    Input::InjectTouchBegin(1, {640, 60});
    runtime_.Frame();
    EXPECT_TRUE(gas.held);
    EXPECT_TRUE(brake.held) << "two fingers hold two buttons at once";
    // A shift of two pixels neither releases the button nor spoils the click that follows the
    // release.
    Input::InjectTouchMove(0, {742, 61});
    runtime_.Frame();
    EXPECT_TRUE(gas.held);
    Input::InjectTouchEnd(0, {742, 61});
    runtime_.Frame();
    EXPECT_FALSE(gas.held);
    EXPECT_TRUE(brake.held);
    EXPECT_EQ(gas.events, (std::vector<std::string>{"down", "up", "click"}));
    // Cancelling sends the up that clears held, but no click, because the finger was taken away
    // rather than lifted.
    Input::InjectTouchCancel(1);
    runtime_.Frame();
    EXPECT_FALSE(brake.held) << "a cancelled finger releases the button";
    EXPECT_EQ(brake.events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerRouting, TheTopmostWidgetTakesThePress) {
    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 5);
    HoldButton under, over, sibling, late;
    // Created first but sorted above: sort order decides between canvases.
    Bind(over, MakeWidget("Over", front, {0, 0, 100, 100}));
    Bind(under, MakeWidget("Under", back, {0, 0, 100, 100}));
    // A tap is a down and an up at one point, so the widget that takes it records three events and
    // the one beneath none.
    events().Tap(0, {50, 50});
    EXPECT_EQ(over.events.size(), 3u);
    EXPECT_TRUE(under.events.empty());

    // Within a canvas the later sibling is on top; a child is above its parent.
    Bind(sibling, MakeWidget("Sibling", back, {200, 0, 100, 100}));
    Bind(late, MakeWidget("Late", back, {250, 0, 100, 100}));
    // x 260 lies in both widgets, which overlap from 250 to 300.
    events().Tap(0, {260, 50});
    EXPECT_EQ(late.events.size(), 3u);
    EXPECT_TRUE(sibling.events.empty());

    // A widget that ignores pointers lets them through; a hidden one is not there.
    over.image->SetRaycastTarget(false);
    // With the front widget letting pointers through, the same point now reaches the lower canvas.
    events().Tap(0, {50, 50});
    EXPECT_EQ(under.events.size(), 3u);
    late.image->gameObject()->SetActive(false);
    events().Tap(0, {260, 50});
    EXPECT_EQ(sibling.events.size(), 3u);
    EXPECT_EQ(events().RaycastObject({500, 400}), nullptr);
}

TEST_F(PointerRouting, ClickNeedsTheReleaseOverThePressedWidget) {
    Canvas* canvas = MakeCanvas("Canvas");
    HoldButton a, b;
    Bind(a, MakeWidget("A", canvas, {0, 0, 100, 100}));
    Bind(b, MakeWidget("B", canvas, {200, 0, 100, 100}));
    // Both calls use pointer id 3, so they form one press that starts on A and ends over B.
    events().PointerDown(3, {50, 50});
    events().PointerUp(3, {250, 50});
    EXPECT_EQ(a.events, (std::vector<std::string>{"down", "up"})) << "up goes to the pressed one";
    EXPECT_TRUE(b.events.empty());
}

// The controls are hidden (pause, a dialog) while a finger holds the gas: when the finger
// lifts, the button must still hear it, or the car would drive on by itself.
TEST_F(PointerRouting, ReleaseReachesAButtonHiddenWhileHeld) {
    Canvas* canvas = MakeCanvas("Canvas");
    HoldButton gas;
    Bind(gas, MakeWidget("Gas", canvas, {0, 0, 100, 100}));
    events().PointerDown(0, {50, 50});
    // Hiding the canvas takes the button out of raycasts, so the up below can reach it only
    // because the pressed widget was remembered.
    canvas->gameObject()->SetActive(false);
    events().PointerUp(0, {50, 50});
    EXPECT_FALSE(gas.held);
    EXPECT_EQ(gas.events, (std::vector<std::string>{"down", "up"})) << "no click on hidden";
}

TEST_F(PointerRouting, EventsBubbleFromALabelToItsButton) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* button = MakeWidget<Image>("Accept", canvas, {100, 100, 200, 60})
                       ->gameObject()
                       ->AddComponent<Button>();
    Text* label = MakeWidget<Text>("Label", button, {0, 0, 200, 60});
    label->SetText("ACCEPT");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The ray stops at the label, the topmost child, which has no click handler of its own; the
    // click then goes up to the parent's Button.
    EXPECT_EQ(events().RaycastObject({150, 120}), label->gameObject());
    events().Tap(0, {150, 120});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    events().Tap(0, {150, 120});
    EXPECT_EQ(clicks, 1);
    // Calling Press() from code obeys the interactable flag too and reports the refusal through
    // its result.
    EXPECT_FALSE(button->Press());
    // Switched back on so that the next refusal can come only from the group.
    button->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    events().Tap(0, {150, 120});
    EXPECT_EQ(clicks, 1) << "a non-interactable group disables the buttons below";
    group->interactable = true;
    // This goes further than interactable: the widgets below the group are no longer hit at all,
    // so the ray finds nothing.
    group->blocksRaycasts = false;
    EXPECT_EQ(events().RaycastObject({150, 120}), nullptr);
}

TEST_F(PointerRouting, PressedButtonShowsItsPressedTint) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeWidget("Button", canvas, {0, 0, 100, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    events().PointerDown(0, {10, 10});
    EXPECT_TRUE(button->isPressed());
    // No frame runs in this test: the tint changes as the event or setter is handled.
    EXPECT_EQ(image->tint(), button->colors().pressedColor);
    events().PointerUp(0, {10, 10});
    EXPECT_EQ(image->tint(), button->colors().normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(image->tint(), button->colors().disabledColor);
}

TEST_F(PointerRouting, ToggleFlipsAndReportsItsState) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* toggle =
        MakeWidget("LeftHand", canvas, {0, 0, 50, 50})->gameObject()->AddComponent<Toggle>();
    Image* check = MakeWidget("Check", toggle, {5, 5, 40, 40});
    toggle->SetGraphic(check);
    std::vector<bool> reported;
    toggle->onValueChanged.AddListener([&](bool on) { reported.push_back(on); });
    events().Tap(0, {25, 25});
    // The toggle starts switched on, so the first tap turns it off, and its check mark is disabled
    // along with it.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    events().Tap(0, {25, 25});
    // The second tap reported true. This change is silent, and the next call sets the value it
    // already has, so neither adds to the list.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

TEST_F(PointerRouting, SliderFollowsThePointerAlongItsTrack) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* slider =
        MakeWidget("Quality", canvas, {100, 100, 200, 20})->gameObject()->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("Fill", slider->transform());
    slider->SetFillRect(RectTransform::Of(fill));
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The track runs from x 100 to 300, so the value is (150 - 100) / 200 = 0.25 on the press
    // itself, before any movement.
    events().PointerDown(0, {150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    events().PointerMove(0, {250, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    events().PointerMove(0, {900, 110});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "clamped at the end of the track";
    events().PointerUp(0, {900, 110});
    // Releasing where the last move ended adds no fourth entry.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    // The fill is sized through its anchor, whose right edge is the value's share of the range.
    EXPECT_EQ(RectTransform::Of(fill)->anchorMax().x, 1.0f);

    slider->SetRange(10, 0);  // backwards: swapped
    EXPECT_EQ(slider->minValue(), 0.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3.0f);
    // Ordering comparisons with NaN are false, so a plain clamp could let it through; the slider
    // ends up at 0, its minimum here.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(PointerRouting, MaskClipsDrawingAndPointers) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* view = MakeWidget("View", canvas, {0, 0, 100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    HoldButton item;
    Bind(item, MakeWidget("Item", view, {50, 50, 100, 100}));
    // Inside the item's own 50 to 150 but beyond the mask, which ends at 100; the next tap at 75
    // is inside both.
    events().Tap(0, {120, 120});
    EXPECT_TRUE(item.events.empty()) << "the part outside the mask is not there";
    events().Tap(0, {75, 75});
    EXPECT_EQ(item.events.size(), 3u);
    runtime_.Frame();
    const UiQuad& q = ui_->drawList().quads().back();
    ASSERT_TRUE(q.clipped);
    // The view covers 0 to 100 from the bottom, so its clip starts 480 - 100 = 380 from the top.
    EXPECT_EQ(q.clip, (Rect{0, 380, 100, 100})) << "clip in top-left pixels";
}

TEST_F(PointerRouting, DraggingAListScrollsItWhileATapStillClicksItsButtons) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* view = MakeWidget("Decals", canvas, {0, 0, 100, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Ten 50-unit rows in a 500-unit list, its top at the viewport's top.
    GameObject* content = GameObject::Create("ScrollContent", view->transform());
    RectTransform* list = RectTransform::Of(content);
    // Anchored along the viewport's top edge with the pivot there too, the list hangs down from
    // it: 500 units from a top at 200 put its bottom at -300.
    list->SetAnchors({0, 1}, {1, 1});
    list->SetPivot({0, 1});
    list->SetSizeDelta({0, 500});
    std::vector<int> clicked;
    for (int i = 0; i < 10; ++i) {
        // Rows are placed from the list's bottom, so row 0 at 450 is the top one. Row 1 starts at
        // 400, which is 100 on screen, and the tap at y 125 hits it.
        Image* row =
            MakeWidget("Decal" + std::to_string(i), list, {0, 450.0f - 50.0f * i, 100, 50});
        row->gameObject()->AddComponent<Button>()->onClick.AddListener(
            [&clicked, i] { clicked.push_back(i); });
    }
    scroll->SetContent(list);
    events().Tap(0, {50, 125});  // the second row from the top
    EXPECT_EQ(clicked, (std::vector<int>{1}));

    events().PointerDown(0, {50, 50});
    events().PointerMove(0, {50, 150});  // drag the list up by 100 pixels
    events().PointerUp(0, {50, 150});
    EXPECT_EQ(clicked, (std::vector<int>{1})) << "a drag is not a click";
    EXPECT_FLOAT_EQ(list->anchoredPosition().y, 100.0f);
    // The list has moved up by 100 pixels, two rows of 50, so the same point now lies on row 3.
    events().Tap(0, {50, 125});
    EXPECT_EQ(clicked, (std::vector<int>{1, 3}));

    // The furthest offset is content less viewport: 500 - 200 = 300.
    scroll->ScrollBy({0, 1000});
    EXPECT_FLOAT_EQ(list->anchoredPosition().y, 300.0f) << "stops at the end of the list";
    scroll->ScrollBy({0, -1000});
    EXPECT_FLOAT_EQ(list->anchoredPosition().y, 0.0f) << "and at its start";
}

// Scene builders and prefabs create widgets inside a construction scope, where nothing wakes
// up until the scope closes.
TEST_F(PointerRouting, WidgetsBuiltInAConstructionScopeDrawAndTakePresses) {
    // Declared outside the block because it is used after the scope has closed.
    Button* button = nullptr;
    {
        ConstructionScope scope;
        Canvas* canvas = MakeCanvas("Dialog");
        Image* image = MakeWidget("Continue", canvas, {300, 200, 200, 80});
        button = image->gameObject()->AddComponent<Button>();
        // Adding the component did not enable it yet; that happens when the scope ends at the
        // closing brace below.
        EXPECT_FALSE(button->isActiveAndEnabled());
    }
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    runtime_.Frame();
    EXPECT_EQ(ui_->drawList().size(), 1u);
    events().Tap(0, {400, 240});
    EXPECT_EQ(clicks, 1);
    // Presses from code, with no pointer involved, and fires the same onClick listeners.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 2);
}

// A headless run builds no quads; the widgets must not notice.
TEST_F(PointerRouting, WithoutDrawingTouchesStillPressButtonsAndNothingIsDrawn) {
    // Must come before the first Frame(), or that frame would already fill the draw list checked
    // at the end.
    ui_->SetDrawing(false);
    Canvas* canvas = MakeCanvas("Controls");
    HoldButton gas;
    Bind(gas, MakeWidget("Gas", canvas, {700, 20, 80, 80}));
    auto* label = MakeWidget<Text>("Label", canvas, {20, 20, 200, 40});
    label->SetText("ACCEPT");
    // Down and up go into separate frames, so each is handled by a frame of its own; repeating
    // them would also show anything that builds up.
    for (int frame = 0; frame < 3; ++frame) {
        Input::InjectTouchBegin(0, {740, 60});
        runtime_.Frame();
        Input::InjectTouchEnd(0, {740, 60});
        runtime_.Frame();
    }
    EXPECT_EQ(gas.events.size(), 9u) << "three taps: down, up and click each";
    EXPECT_EQ(label->text(), "ACCEPT");
    EXPECT_TRUE(ui_->drawList().quads().empty()) << "frames do not pile up quads either";
    // The module's widget list stays empty as well, yet the taps above found their button, so hit
    // testing does not depend on it.
    EXPECT_TRUE(ui_->widgets().empty());
    // Drawing can be switched on in the middle of a run, and the next frame produces quads for the
    // existing widgets.
    ui_->SetDrawing(true);
    runtime_.Frame();
    EXPECT_FALSE(ui_->drawList().quads().empty());
}

}  // namespace
}  // namespace engine::test
