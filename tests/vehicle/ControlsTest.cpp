/*
 * Follows the player's input from its source to the car. Keys, gamepad, on-screen pads and the
 * steering wheel all end in the four pressed flags of one ControllerManager, and the car's
 * controller takes its gas, brake and steering from those flags. The tests inject input or call
 * the button methods, run a frame so that it is polled, and compare the flags or the controller's
 * values. The handbrake has no flag and is read from the controller.
 */
#include <ostream>
#include <string>

#include "VehicleFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "core/ControlBindings.h"
#include "vehicle/ControllerManager.h"
#include "vehicle/DriveButtons.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiPadVertical.h"
#include "vehicle/GuiSteerWheel.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::Rect;

// One snapshot of the manager's flags, in the order gas, brake, left, right that the case tables
// use. Equality lets a single check cover all four, and the stream operator makes a failed check
// print them by name.
struct Flags {
    bool gas, brake, left, right;
    bool operator==(const Flags&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Flags& f) {
        return out << "gas " << f.gas << " brake " << f.brake << " left " << f.left << " right "
                   << f.right;
    }
};

class ControlsTest : public VehicleTest {
protected:
    ControllerManager* Manager(const std::string& name = "ControllerManager") {
        return engine::GameObject::Create(name)->AddComponent<ControllerManager>();
    }

    // A pad image placed by its lower-left corner, in screen pixels, on a screen-sized canvas.
    template <class Widget>
    Widget* Pad(const std::string& name, const Rect& placed) {
        // The canvas is made on first use and shared by the further pads of the same test.
        if (!canvas) canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        engine::GameObject* pad = engine::GameObject::Create(name, canvas->transform());
        engine::RectTransform* rect = engine::RectTransform::Of(pad);
        // With anchors and pivot all at the lower-left corner, the anchored position is simply the
        // pad's own lower-left corner.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(placed.position());
        rect->SetSizeDelta(placed.size());
        // The image is added before the widget, and StartMe is called by hand, so a test can use
        // the widget as soon as it is returned, without running a frame.
        pad->AddComponent<engine::Image>();
        Widget* widget = pad->AddComponent<Widget>();
        widget->StartMe();
        return widget;
    }

    static Flags Read(const ControllerManager* m) {
        return {m->gasButtonPressed, m->brakeButtonPressed, m->leftTurnButtonPressed,
                m->rightTurnButtonPressed};
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, FlagsDriveTheControllerEveryFrame) {
    struct Case {
        bool gas, brake, left, right;
        float gasInput, brakeInput, steerInput;
    };
    const Case cases[] = {
        {true, false, false, false, 1, 0, 0},
        {true, true, false, false, 1, 1, 0},   // gas and brake together
        {false, false, true, true, 0, 0, -1},  // left and right together: left wins
        {false, false, false, true, 0, 0, 1},
        {false, false, false, false, 0, 0, 0},
    };
    ControllerManager* manager = Manager();
    engine::GameObject* car = PlayerCar({0, 5, 0});
    runtime.Frame();
    VehicleController* controller = Controller(car);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gas << c.brake << c.left << c.right);
        // All four buttons are set in each case, pressed or released, so nothing is left over from
        // the case before.
        c.gas ? manager->GasButtonDown() : manager->GasButtonUp();
        c.brake ? manager->BrakeButtonDown() : manager->BrakeButtonUp();
        c.left ? manager->LeftTurnButtonDown() : manager->LeftTurnButtonUp();
        c.right ? manager->RightTurnButtonDown() : manager->RightTurnButtonUp();
        // A command written in between lasts only until the next poll.
        Physics(car)->InputMotor(-1.0f);
        // The poll in this frame must replace the -1 just written, even in the last case, where no
        // button is held and the inputs have to be 0.
        runtime.Frame();
        EXPECT_EQ(controller->gasInput, c.gasInput);
        EXPECT_EQ(controller->brakeInput, c.brakeInput);
        EXPECT_EQ(controller->steerInput, c.steerInput);
        EXPECT_EQ(controller->handbrakeInput, 0.0f) << "no handbrake key is down";
    }
}

TEST_F(ControlsTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsFlags) {
    ControllerManager* first = Manager("First");
    // Pressed before the second manager exists, to show that its arrival does not reset the first
    // one's state.
    first->GasButtonDown();
    engine::GameObject* second = Manager("Second")->gameObject();
    runtime.Frame();
    // Looked up by name because the object is gone after the frame; the pointer to it must not be
    // followed any more.
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(ControllerManager::Instance(), first);
    EXPECT_TRUE(first->gasButtonPressed);
    (void)second;
}

TEST_F(ControlsTest, KeysAndGamepadPressTheSameFlagsAsTheButtons) {
    struct Case {
        std::vector<KeyCode> keys;
        std::vector<GamepadButton> buttons;
        GamepadAxis axis;
        float axisValue;
        Flags flags;
    };
    // Opposite keys set both of their flags; which one wins is decided later, when the
    // controller's steering is worked out. The axis rows show the threshold at work: 0.8 on a
    // trigger counts as pressed, 0.3 on the stick does not.
    const Case cases[] = {
        {{KeyCode::UpArrow}, {}, GamepadAxis::LeftX, 0, {true, false, false, false}},
        {{KeyCode::W, KeyCode::S}, {}, GamepadAxis::LeftX, 0, {true, true, false, false}},
        {{KeyCode::A, KeyCode::D}, {}, GamepadAxis::LeftX, 0, {false, false, true, true}},
        {{KeyCode::RightArrow}, {}, GamepadAxis::LeftX, 0, {false, false, false, true}},
        {{}, {GamepadButton::DPadLeft}, GamepadAxis::LeftX, 0, {false, false, true, false}},
        {{}, {}, GamepadAxis::RightTrigger, 1.0f, {true, false, false, false}},
        {{}, {}, GamepadAxis::LeftTrigger, 0.8f, {false, true, false, false}},
        {{}, {}, GamepadAxis::LeftX, -1.0f, {false, false, true, false}},
        {{}, {}, GamepadAxis::LeftX, 0.3f, {false, false, false, false}},  // a slight push
    };
    ControllerManager* manager = Manager();
    Input::InjectGamepadConnected(true);
    Config::Step = Config::stepInGameButNotReady;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        for (KeyCode k : c.keys) Input::InjectKeyDown(k);
        for (GamepadButton b : c.buttons) Input::InjectGamepadButtonDown(b);
        // Cases without an axis write a plain 0 here, which presses nothing.
        Input::InjectGamepadAxis(c.axis, c.axisValue);
        runtime.Frame();
        EXPECT_EQ(Read(manager), c.flags);
        EXPECT_EQ(static_cast<int>(Config::Step), Config::stepInGameButNotReady)
            << "keys only drive";
        for (KeyCode k : c.keys) Input::InjectKeyUp(k);
        for (GamepadButton b : c.buttons) Input::InjectGamepadButtonUp(b);
        Input::InjectGamepadAxis(c.axis, 0.0f);
        // A frame with everything released shows that the flags drop again, and it gives the next
        // case a clean start.
        runtime.Frame();
        EXPECT_EQ(Read(manager), (Flags{false, false, false, false}));
    }
}

// The player's car asks the bindings for its handbrake, so a key given up no longer holds it.
TEST_F(ControlsTest, ReboundKeysAndButtonsDriveAndTheHandbrakeFollowsItsBinding) {
    using Action = ControlBindings::Action;
    // These are assertions because the table below only makes sense once all three bindings have
    // been accepted.
    ASSERT_EQ(ControlBindings::BindKey(Action::Left, 0, KeyCode::J), std::nullopt);
    ASSERT_EQ(ControlBindings::BindKey(Action::Handbrake, 0, KeyCode::B), std::nullopt);
    ASSERT_EQ(ControlBindings::BindButton(Action::Gas, GamepadButton::RightStick),
              std::nullopt);
    ControllerManager* manager = Manager();
    engine::GameObject* car = PlayerCar({0, 5, 0});
    Input::InjectGamepadConnected(true);
    runtime.Frame();
    VehicleController* controller = Controller(car);
    struct Case {
        KeyCode key;
        GamepadButton button;
        Flags flags;
        float handbrake;
    };
    // Rebinding replaces one slot and leaves the other: J takes over from the left arrow while A
    // still steers left, and B takes over from Space while the gamepad's A still holds the
    // handbrake. The right stick button takes the gas from the D-pad's up. KeyCode::None and
    // GamepadButton::Count mean that the case has no key or no button.
    const Case cases[] = {
        {KeyCode::J, GamepadButton::Count, {false, false, true, false}, 0},
        {KeyCode::LeftArrow, GamepadButton::Count, {false, false, false, false}, 0},
        {KeyCode::A, GamepadButton::Count, {false, false, true, false}, 0},
        {KeyCode::None, GamepadButton::RightStick, {true, false, false, false}, 0},
        {KeyCode::None, GamepadButton::DPadUp, {false, false, false, false}, 0},
        {KeyCode::B, GamepadButton::Count, {false, false, false, false}, 1},
        {KeyCode::Space, GamepadButton::Count, {false, false, false, false}, 0},
        {KeyCode::None, GamepadButton::A, {false, false, false, false}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // The placeholders are filtered out here and again on release, so they are never injected
        // as real input.
        if (c.key != KeyCode::None) Input::InjectKeyDown(c.key);
        if (c.button != GamepadButton::Count) Input::InjectGamepadButtonDown(c.button);
        runtime.Frame();
        EXPECT_EQ(Read(manager), c.flags);
        EXPECT_EQ(controller->handbrakeInput, c.handbrake);
        if (c.key != KeyCode::None) Input::InjectKeyUp(c.key);
        if (c.button != GamepadButton::Count) Input::InjectGamepadButtonUp(c.button);
        runtime.Frame();
    }
}

TEST_F(ControlsTest, AHeldButtonSurvivesKeysComingAndGoing) {
    ControllerManager* manager = Manager();
    runtime.Frame();
    // This press comes from the button method, not from a key. The key poll sees no gas key down
    // in either of the next frames and still must not clear the flag.
    manager->GasButtonDown();  // a finger on the gas button
    Input::InjectKeyDown(KeyCode::LeftArrow);
    runtime.Frame();
    Input::InjectKeyUp(KeyCode::LeftArrow);
    runtime.Frame();
    EXPECT_EQ(Read(manager), (Flags{true, false, false, false}));
}

TEST_F(ControlsTest, FingersAndTheMouseHoldTheDriveButtons) {
    ControllerManager* manager = Manager();
    // The left pad spans y 20 to 220, so its halves meet at 120: a touch at 180 is gas and one at
    // 60 is brake. The right pad spans x 560 to 780 and splits at 670, so 600 steers left.
    GuiPadVertical* left = Pad<GuiPadVertical>("LeftPad", {20, 20, 100, 200});
    GuiPadHorizontale* right = Pad<GuiPadHorizontale>("RightPad", {560, 40, 220, 100});
    DriveButtons::Attach(left->gameObject(), right->gameObject());
    runtime.Frame();

    Input::InjectTouchBegin(0, {70, 180});  // upper half of the left pad: gas
    Input::InjectTouchBegin(1, {600, 90});  // left half of the right pad
    runtime.Frame();
    EXPECT_EQ(Read(manager), (Flags{true, false, true, false}));
    EXPECT_EQ(left->status, Config::touchDown);
    // Lifting the second finger must release only the steering, while the first one still holds
    // the gas.
    Input::InjectTouchEnd(1, {600, 90});
    Input::InjectTouchMove(0, {70, 60});  // sliding down keeps the button that took the press
    runtime.Frame();
    EXPECT_EQ(Read(manager), (Flags{true, false, false, false}));
    Input::InjectTouchEnd(0, {70, 60});
    runtime.Frame();
    EXPECT_EQ(Read(manager), (Flags{false, false, false, false}));

    Input::InjectMouseMove({70, 60});  // lower half: brake
    Input::InjectMouseButtonDown(0);
    runtime.Frame();
    EXPECT_TRUE(manager->brakeButtonPressed);
    // The controls hidden (a pause) under the finger: nothing stays held.
    left->gameObject()->SetActive(false);
    // No frame runs between hiding the pad and this check, so the release has to happen during
    // SetActive and cannot wait for the next poll.
    EXPECT_FALSE(manager->brakeButtonPressed);
    // The late mouse release arrives while the pad is hidden and must not bring the press back.
    Input::InjectMouseButtonUp(0);
    runtime.Frame();
    EXPECT_FALSE(manager->brakeButtonPressed);
}

TEST_F(ControlsTest, SteeringWheelTurnsWithTheFingerAndSpinsBack) {
    ControllerManager* manager = Manager();
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    GuiSteerWheel* wheel = Pad<GuiSteerWheel>("SteerPad", {600, 40, 160, 160});
    wheel->image->SetSprite(engine::Sprite::Create(texture));
    // Pad has already called StartMe, but before there was a sprite; this second call lets the
    // wheel pick up its texture.
    wheel->StartMe();
    EXPECT_FALSE(wheel->image->enabled()) << "only the drawn wheel shows";
    EXPECT_EQ(wheel->wheelTexture, texture);
    // The wheel's rectangle counts y from the top of a screen 480 high, while pads and touches
    // count from the bottom. The same centre is therefore y = 360 here and y = 120 for the touches
    // below.
    EXPECT_EQ(wheel->wheelCenter, (engine::Vector2{680, 480 - 40 - 80}));
    EXPECT_EQ(wheel->wheelPosition, (Rect{600, 480 - 40 - 160, 160, 160}));
    runtime.Frame();

    // From the top of the wheel a quarter turn clockwise, to its right side.
    Input::InjectTouchBegin(3, {680, 190});
    runtime.Frame();
    // Seen from the centre at (680, 120), the finger starts straight up, passes (60, 55), about 47
    // degrees clockwise, and ends at (80, 0), which is 90 degrees.
    Input::InjectTouchMove(3, {740, 175});
    runtime.Frame();
    Input::InjectTouchMove(3, {760, 120});
    runtime.Frame();
    EXPECT_NEAR(wheel->wheelAngle, 90.0f, 1.0f);
    EXPECT_TRUE(manager->rightTurnButtonPressed);
    EXPECT_FALSE(manager->leftTurnButtonPressed);
    Input::InjectTouchEnd(3, {760, 120});
    runtime.Frame();
    EXPECT_FALSE(manager->rightTurnButtonPressed) << "letting go lets go of the steering";

    // Left at 150 degrees it is back at exactly 0 after 150 / 800 s, never past it.
    runtime.SetFrameDeltaTime(0.01f);
    runtime.Frame();
    // Set only after the frame above, so the whole way back is counted by the loop.
    wheel->wheelAngle = -150.0f;
    float previous = wheel->wheelAngle;
    int frames = 0;
    // Comparing with exactly 0 is intended, since the return must end on it; the limit of 100
    // frames stops the loop if it does not.
    while (wheel->wheelAngle != 0.0f && frames < 100) {
        runtime.Frame();
        ++frames;
        EXPECT_LE(wheel->wheelAngle, 0.0f);
        EXPECT_GT(wheel->wheelAngle, previous);
        previous = wheel->wheelAngle;
    }
    // Each frame turns back 800 * 0.01 = 8 degrees. After 18 frames 144 are done, and the 19th
    // covers the last 6 and stops at 0.
    EXPECT_EQ(frames, 19);  // 0.1875 s in 0.01 s frames
}

TEST_F(ControlsTest, ControlModeShowsOneSteeringPadAtCityStart) {
    struct Case {
        int padMode;
        bool rightPad, steerPad;
    };
    // Mode 1 shows the right pad and mode 2 the wheel; 0 and an unknown value such as 7 hide both.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {7, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.padMode);
        // Both pads exist before the car is created and runs its first frame, which is when the
        // mode is applied to them.
        engine::GameObject* rightPad = engine::GameObject::Create("RightPad");
        engine::GameObject* steerPad = engine::GameObject::Create("SteerPad");
        Config::PadMode = c.padMode;
        engine::GameObject* car = PlayerCar({0, 5, 0});
        runtime.Frame();
        EXPECT_EQ(rightPad->activeSelf(), c.rightPad);
        EXPECT_EQ(steerPad->activeSelf(), c.steerPad);
        // Removed at once, so the next case does not meet pads of the same names left from this
        // one.
        for (engine::GameObject* o : {rightPad, steerPad, car}) engine::Object::DestroyImmediate(o);
    }
}

}  // namespace
