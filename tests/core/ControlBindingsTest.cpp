/*
 * Tests the mapping from keys and gamepad buttons to driving actions, from injected input through
 * to what is saved. A binding has two key slots and an optional button, and is stored under its
 * action's preference as three comma-separated names, such as K,W,DPadUp. The tests change
 * bindings or stored values, inject input, run a frame and ask which actions are held. Preferences
 * are shared by the process, and the CoreTest fixture empties them before a test.
 */
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "CoreFixture.h"
#include "core/ControlBindings.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace {

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using Action = ControlBindings::Action;
using Binding = ControlBindings::Binding;

class ControlBindingsTest : public CoreTest {
protected:
    ControlBindingsTest() { runtime.AddModule(std::make_unique<engine::InputModule>()); }

    // Holds `key` for a frame and says which actions saw it held.
    std::vector<Action> HeldBy(KeyCode key) {
        Input::InjectKeyDown(key);
        runtime.Frame();
        std::vector<Action> held;
        for (int a = 0; a < ControlBindings::actionCount; ++a) {
            if (ControlBindings::Held(Action(a))) held.push_back(Action(a));
        }
        // A frame follows the release so that the next call starts with the key up.
        Input::InjectKeyUp(key);
        runtime.Frame();
        return held;
    }
};

TEST_F(ControlBindingsTest, DefaultsAreTheArrowsWasdSpaceAndTheGamepadsButtons) {
    EXPECT_EQ(HeldBy(KeyCode::UpArrow), std::vector{Action::Gas});
    EXPECT_EQ(HeldBy(KeyCode::W), std::vector{Action::Gas});
    EXPECT_EQ(HeldBy(KeyCode::A), std::vector{Action::Left});
    EXPECT_EQ(HeldBy(KeyCode::Space), std::vector{Action::Handbrake});
    EXPECT_EQ(HeldBy(KeyCode::Escape), std::vector{Action::Pause});
    EXPECT_TRUE(HeldBy(KeyCode::K).empty());
    // No key or button is the default of two actions.
    for (int a = 0; a < ControlBindings::actionCount; ++a) {
        for (int b = a + 1; b < ControlBindings::actionCount; ++b) {
            const Binding x = ControlBindings::Default(Action(a));
            const Binding y = ControlBindings::Default(Action(b));
            // Two actions that both lacked a button would fail here too, as two empty optionals
            // compare equal.
            EXPECT_NE(x.button, y.button) << a << " " << b;
            for (KeyCode k : x.keys) {
                // None marks an empty slot, which several actions may have.
                if (k == KeyCode::None) continue;
                EXPECT_NE(k, y.keys[0]) << a << " " << b;
                EXPECT_NE(k, y.keys[1]) << a << " " << b;
            }
        }
    }
}

TEST_F(ControlBindingsTest, ABoundKeyDrivesItsActionAndTheOldKeyNoLonger) {
    // BindKey answers nullopt when it has bound the key, or else the action that already owns it.
    // Slot 0 held UpArrow, so K replaces that and W stays in slot 1.
    EXPECT_EQ(ControlBindings::BindKey(Action::Gas, 0, KeyCode::K), std::nullopt);
    EXPECT_EQ(HeldBy(KeyCode::K), std::vector{Action::Gas});
    EXPECT_TRUE(HeldBy(KeyCode::UpArrow).empty());
    EXPECT_EQ(HeldBy(KeyCode::W), std::vector{Action::Gas}) << "the other slot stays";
    EXPECT_EQ(engine::PlayerPrefs::GetString("bind.gas"), "K,W,DPadUp");
    // The action's own other key moves to the slot instead of being listed twice.
    EXPECT_EQ(ControlBindings::BindKey(Action::Gas, 0, KeyCode::W), std::nullopt);
    EXPECT_EQ(ControlBindings::Of(Action::Gas).keys, (std::array{KeyCode::W, KeyCode::None}));
}

TEST_F(ControlBindingsTest, AKeyOrButtonOfAnotherActionIsRefusedAndNothingChanges) {
    const Binding brake = ControlBindings::Of(Action::Brake);
    // W belongs to Gas and Start to Pause, so the owner comes back. A refusal must change neither
    // the binding in use nor the store.
    EXPECT_EQ(ControlBindings::BindKey(Action::Brake, 1, KeyCode::W), Action::Gas);
    EXPECT_EQ(ControlBindings::BindButton(Action::Brake, GamepadButton::Start), Action::Pause);
    EXPECT_EQ(ControlBindings::Of(Action::Brake), brake);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("bind.brake"));
    EXPECT_EQ(HeldBy(KeyCode::W), std::vector{Action::Gas});
}

TEST_F(ControlBindingsTest, AGamepadButtonIsBoundAndDefaultsBringEverythingBack) {
    ASSERT_EQ(ControlBindings::BindButton(Action::Lights, GamepadButton::RightStick),
              std::nullopt);
    ASSERT_EQ(ControlBindings::BindKey(Action::Map, 1, KeyCode::Tab), std::nullopt);
    Input::InjectGamepadConnected(true);
    Input::InjectGamepadButtonDown(GamepadButton::RightStick);
    runtime.Frame();
    // Down is true in the frame of the press, Held for as long as the button stays down.
    EXPECT_TRUE(ControlBindings::Down(Action::Lights));
    EXPECT_TRUE(ControlBindings::Held(Action::Lights));
    runtime.Frame();
    EXPECT_FALSE(ControlBindings::Down(Action::Lights)) << "a press is one frame's";
    EXPECT_TRUE(ControlBindings::Held(Action::Lights));
    Input::InjectGamepadButtonUp(GamepadButton::RightStick);
    runtime.Frame();

    // Restoring removes the stored values instead of writing the defaults out, so HasKey is false
    // even for the two actions changed above.
    ControlBindings::RestoreDefaults();
    for (int a = 0; a < ControlBindings::actionCount; ++a) {
        EXPECT_EQ(ControlBindings::Of(Action(a)), ControlBindings::Default(Action(a)));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(ControlBindings::PrefKey(Action(a))));
    }
    EXPECT_TRUE(HeldBy(KeyCode::Tab).empty());
}

TEST_F(ControlBindingsTest, ADamagedValueGivesTheDefaultWithOneLogLine) {
    // In order: empty, one field, two fields, four fields, an unknown key name, an unknown button
    // name and an empty key field. A value counts as a whole, so a valid K in it is not used.
    const char* damaged[] = {"",         "K", "K,W", "K,W,DPadUp,A", "Kay,W,DPadUp", "K,W,Trigger",
                             "K,,DPadUp"};
    for (const char* value : damaged) {
        SCOPED_TRACE(value);
        LogCapture lines(engine::LogLevel::Warning);
        engine::PlayerPrefs::SetString("bind.gas", value);
        EXPECT_EQ(HeldBy(KeyCode::UpArrow), std::vector{Action::Gas});
        EXPECT_TRUE(HeldBy(KeyCode::K).empty());
        // The binding has been read several times over by now, yet the damaged value is reported
        // once.
        EXPECT_EQ(lines.Count("\"bind.gas\""), 1) << lines.text();
    }
    LogCapture lines(engine::LogLevel::Warning);
    engine::PlayerPrefs::SetInt("bind.pause", 3);
    EXPECT_EQ(ControlBindings::Of(Action::Pause), ControlBindings::Default(Action::Pause));
    EXPECT_EQ(lines.Count("\"bind.pause\""), 1) << lines.text();
    // Binding over a damaged value starts from the default.
    EXPECT_EQ(ControlBindings::BindKey(Action::Pause, 1, KeyCode::F1), std::nullopt);
    EXPECT_EQ(engine::PlayerPrefs::GetString("bind.pause"), "Escape,F1,Start");
}

TEST_F(ControlBindingsTest, BindingsAreSavedAcrossARestart) {
    // mkdtemp writes the folder's name over the Xs, so this has to be a writable array.
    char pattern[] = "/tmp/citypatrol-bind-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    engine::PlayerPrefs::Open(folder);
    ASSERT_EQ(ControlBindings::BindKey(Action::Handbrake, 1, KeyCode::B), std::nullopt);
    ASSERT_EQ(ControlBindings::BindButton(Action::Handbrake, GamepadButton::LeftStick),
              std::nullopt);
    // Closing comes first so that DeleteAll empties the values in memory and not the saved ones;
    // what the second Open yields must then come from the folder.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Open(folder);
    const Binding expected{{KeyCode::Space, KeyCode::B}, GamepadButton::LeftStick};
    EXPECT_EQ(ControlBindings::Of(Action::Handbrake), expected);
    EXPECT_EQ(HeldBy(KeyCode::B), std::vector{Action::Handbrake});
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::DeleteAll();
    std::filesystem::remove_all(folder);
}

TEST_F(ControlBindingsTest, EncodeAndDecodeAgree) {
    // The cases cover an empty first slot, an empty second slot and a missing button. An unused
    // slot and a missing button are both written as None, which keeps the three positions fixed.
    const Binding cases[] = {
        ControlBindings::Default(Action::Gas),
        {{KeyCode::None, KeyCode::F12}, std::nullopt},
        {{KeyCode::Alpha0, KeyCode::None}, GamepadButton::Guide},
    };
    for (const Binding& b : cases)
        EXPECT_EQ(ControlBindings::Decode(ControlBindings::Encode(b)), b);
    EXPECT_EQ(ControlBindings::Encode(cases[1]), "None,F12,None");
}

}  // namespace
