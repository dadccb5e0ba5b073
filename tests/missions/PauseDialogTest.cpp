/*
 * Drives the pause dialog through its real widgets and checks what it shows, saves and applies.
 * The fixture adds a camera and a quality manager to the dialogs its base class provides, and Open
 * pauses from a given step. Because askForPause switches between pausing and resuming, a test that
 * loops has to close the dialog before it opens it again. The later tests follow time, physics and
 * scene changes through a pause.
 */
#include <optional>

#include "DialogFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "hud/ManageGUI.h"
#include "missions/PauseGui.h"
#include "quality/ManageQuality.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A countdown on frame time, as the missions' timers are.
class FrameTimer : public engine::Behaviour {
public:
    // Loses the frame's delta time on each update, so it stands still while the time scale is
    // zero. It is not stopped at zero.
    float left = 10.0f;
    void Update() override { left -= engine::Time::deltaTime(); }
};

}  // namespace

class PauseDialogTest : public DialogTest {
protected:
    // The pause and HUD controllers already exist in the base fixture and are looked up here,
    // while the camera and the quality manager are created. The camera needs its tag for
    // Camera::main(), from which the quality test reads the far clip distance.
    PauseDialogTest() : DialogTest(true) {
        engine::ConstructionScope scope;
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        quality = GameObject::Create("Fps")->AddComponent<ManageQuality>();
        pause = On<PauseGui>("PauseBox");
        gui = On<ManageGUI>("GuiControl");
        pause->myQuality = quality;  // made after the dialogs woke
    }
    // Must be called while the game is not paused, as askForPause would otherwise resume it. A
    // failed ASSERT in here leaves this helper but not the test that called it.
    void Open(int step = Config::stepInGameButNotReady) {
        Config::Step = step;
        pause->askForPause();
        ASSERT_EQ(Config::Step, Config::stepPause);
    }
    // Compares texture pointers, not pixels, so it relies on Resources handing out the same
    // texture object for the same path. A missing image or sprite gives false.
    static bool SpriteIs(const char* image, const char* resource) {
        auto* shown = On<engine::Image>(image);
        return shown && shown->sprite() &&
               shown->sprite()->sharedTexture() ==
                   engine::Resources::Load<engine::Texture2D>(resource);
    }

    PauseGui* pause = nullptr;
    ManageGUI* gui = nullptr;
    ManageQuality* quality = nullptr;
};

TEST_F(PauseDialogTest, OpeningReappliesTheControlModeAndShowsTheSettings) {
    struct Case {
        int pad;
        const char* caption;
        const char* selected;  // the image showing its "selected" look
        bool rightPad, steerPad;
    };
    const Case cases[] = {{0, "Control : Gyro", "CtrlGyro", false, false},
                          {1, "Control : Buttons", "CtrlButtons", true, false},
                          {2, "Control : Wheel", "CtrlWheel", false, true}};
    runtime.Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad);
        // The key is removed first, so that finding it after the opening proves that this opening
        // wrote it.
        engine::PlayerPrefs::DeleteKey("pad");
        Config::PadMode = c.pad;
        Open();
        EXPECT_TRUE(Shown("PauseUI"));
        EXPECT_EQ(TextOf("ControlText"), c.caption);
        EXPECT_EQ(PrefKeys::pad.Get(), c.pad);
        EXPECT_TRUE(PrefKeys::pad.Exists()) << "written again on every opening";
        EXPECT_EQ(gui->RightPad->activeSelf(), c.rightPad);
        EXPECT_EQ(gui->SteerPad->activeSelf(), c.steerPad);
        // Of the three images, the one for the current mode has the picture ending in 1 and the
        // other two the one ending in 2. With pad 1 that is ctrlGyro2, ctrlButton1 and ctrlWheel2.
        EXPECT_TRUE(SpriteIs("CtrlGyro", c.pad == 0 ? "dialogs/ctrlGyro1" : "dialogs/ctrlGyro2"));
        EXPECT_TRUE(
            SpriteIs("CtrlButtons", c.pad == 1 ? "dialogs/ctrlButton1" : "dialogs/ctrlButton2"));
        EXPECT_TRUE(
            SpriteIs("CtrlWheel", c.pad == 2 ? "dialogs/ctrlWheel1" : "dialogs/ctrlWheel2"));
        // Closes the dialog again, so that the next case's Open pauses instead of resuming.
        ASSERT_TRUE(Press("PauseResume"));
        EXPECT_FALSE(Shown("PauseUI"));
    }
}

TEST_F(PauseDialogTest, OpeningShowsQualityLeftHandAndRespawnOrAbort) {
    struct Case {
        int quality;
        float slider;
        const char* text;
        bool leftHand;
        int missionStep;
        const char* respawn;
    };
    // The slider stands at (quality + 1) / 2, so -1, 0 and 1 give 0, 0.5 and 1. The respawn button
    // changes its caption while a mission is in progress.
    const Case cases[] = {
        {-1, 0.0f, "Quality : Low", true, Config::mstepNone, "RESPAWN"},
        {0, 0.5f, "Quality : Normal", false, Config::mstepInGame, "ABORT MISSION"},
        {1, 1.0f, "Quality : High", true, Config::mstepInGame, "ABORT MISSION"},
    };
    for (const Case& c : cases) {
        Config::Quality = c.quality;
        Config::leftHand = c.leftHand;
        Config::MissionStep = c.missionStep;
        Open();
        EXPECT_EQ(TextOf("QualityText"), c.text);
        EXPECT_FLOAT_EQ(On<engine::Slider>("SliderQuality")->value(), c.slider);
        EXPECT_EQ(On<engine::Toggle>("OptLefthand")->isOn(), c.leftHand);
        EXPECT_EQ(pause->textRespawn->text(), c.respawn);
        EXPECT_FALSE(PrefKeys::quality.Exists()) << "showing a setting does not save it";
        // The second call resumes the game; without it the next Open would close the dialog and
        // fail its check.
        pause->askForPause();
    }
}

TEST_F(PauseDialogTest, QualitySliderPicksThePresetAndAppliesIt) {
    struct Case {
        float value;
        int quality;
        const char* text;
        float farClip;
    };
    // The slider is cut in thirds, and both cuts belong to the middle: 0.3 is Low, 1/3 and 2/3 are
    // Normal, 0.7 is High. The far clip distance shows that the preset reached the camera and not
    // just the setting.
    const Case cases[] = {
        {0.0f, -1, "Quality : Low", 500.0f},          {0.3f, -1, "Quality : Low", 500.0f},
        {1.0f / 3.0f, 0, "Quality : Normal", 800.0f}, {2.0f / 3.0f, 0, "Quality : Normal", 800.0f},
        {0.7f, 1, "Quality : High", 1300.0f},         {1.0f, 1, "Quality : High", 1300.0f}};
    Open();
    auto* slider = On<engine::Slider>("SliderQuality");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Moves the handle elsewhere in silence, so that the SetValue below is a real change even
        // when the slider already stands at the value of the case.
        slider->SetValueWithoutNotify(c.value == 0.5f ? 0.0f : 0.5f);
        slider->SetValue(c.value);
        EXPECT_EQ(Config::Quality, c.quality);
        EXPECT_EQ(PrefKeys::quality.Get(), c.quality);
        EXPECT_EQ(TextOf("QualityText"), c.text);
        EXPECT_FLOAT_EQ(engine::Camera::main()->farClipPlane(), c.farClip);
    }
}

TEST_F(PauseDialogTest, ControlButtonsAndLeftHandToggleApplyAtOnce) {
    runtime.Frame();
    // Starts with the buttons mode, so that choosing the wheel has to hide one pad and show the
    // other.
    Config::PadMode = 1;
    Config::leftHand = false;
    Open();
    ASSERT_TRUE(Press("CtrlWheel"));
    EXPECT_EQ(Config::PadMode, 2);
    EXPECT_EQ(PrefKeys::pad.Get(), 2);
    EXPECT_TRUE(gui->SteerPad->activeSelf());
    EXPECT_FALSE(gui->RightPad->activeSelf());
    ASSERT_TRUE(Press("CtrlGyro"));
    EXPECT_EQ(TextOf("ControlText"), "Control : Gyro");
    // The gyro mode uses neither pad.
    EXPECT_FALSE(gui->SteerPad->activeSelf());
    EXPECT_FALSE(gui->RightPad->activeSelf());

    // Taken before the toggle is pressed, as the reference for the move. The test asks for a
    // different x, not for an exact mirrored place.
    const float rightHanded =
        engine::RectTransform::Find(gui->RightPad.get())->anchoredPosition().x;
    ASSERT_TRUE(On<engine::Toggle>("OptLefthand")->Press());
    EXPECT_TRUE(Config::leftHand);
    EXPECT_EQ(PrefKeys::lefthand.Get(), 1);
    EXPECT_NE(engine::RectTransform::Find(gui->RightPad.get())->anchoredPosition().x, rightHanded)
        << "the controls move to the other side at once";
    // A second press goes back, and the stored value follows as 0 instead of being deleted.
    ASSERT_TRUE(On<engine::Toggle>("OptLefthand")->Press());
    EXPECT_EQ(PrefKeys::lefthand.Get(), 0);
}

// Runs three clocks through a pause: a timer on delta time, a delayed call and a falling body.
// They run for 0.25 s, must stand still for 2 s, then run for 0.5 s more.
TEST_F(PauseDialogTest, PauseStopsTimersAndPhysicsAndResumeRestoresThem) {
    FrameTimer* timer = nullptr;
    engine::Rigidbody* body = nullptr;
    {
        engine::ConstructionScope scope;
        GameObject* ball = GameObject::Create("Ball");
        // High enough to keep falling for the whole test without reaching the ground.
        ball->transform()->SetPosition({0.0f, 100.0f, 0.0f});
        ball->AddComponent<engine::SphereCollider>();
        body = ball->AddComponent<engine::Rigidbody>();
        timer = ball->AddComponent<FrameTimer>();
    }
    int fired = 0;
    // Due after 0.5 s of running time. At the pause 0.25 s have gone by, so if paused time counted
    // it would fire during the 2 s wait. It fires after the resume, at 0.75 s in all.
    timer->Invoke("Tick", 0.5f, [&fired] { ++fired; });
    // The trace is opened before the pause, so that both of its lines are caught.
    OpenTrace();
    Config::Step = Config::stepInGame;
    ManageMission::Current_task_Begin = true;
    RunSeconds(0.25f);
    const float before = timer->left;
    const Vector3 where = body->transform()->position();
    pause->askForPause();
    RunSeconds(2.0f);
    // Exactly equal and not merely near: a paused frame must add nothing at all.
    EXPECT_FLOAT_EQ(timer->left, before);
    EXPECT_EQ(body->transform()->position(), where);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Config::Step, Config::stepPause);

    ASSERT_TRUE(Press("PauseResume"));
    EXPECT_EQ(Config::Step, Config::stepInGame) << "the mission runs on";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    RunSeconds(0.5f);
    EXPECT_NEAR(timer->left, before - 0.5f, 1e-3f);
    EXPECT_LT(body->transform()->position().y, where.y);
    EXPECT_EQ(fired, 1);
    const std::vector<std::string> pauses = Lines("pause");
    ASSERT_EQ(pauses.size(), 1u);
    // Both trace lines carry the step that was interrupted, here stepInGame, and not the pause
    // step.
    EXPECT_NE(pauses[0].find("\"step\":1"), std::string::npos) << pauses[0];
    const std::vector<std::string> resumes = Lines("resume");
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_NE(resumes[0].find("\"step\":1"), std::string::npos) << resumes[0];
}

TEST_F(PauseDialogTest, GarageThatDoesNotExistKeepsTheGamePaused) {
    Open();
    ASSERT_TRUE(Press("PauseGarage"));
    // One frame gives the requested scene change its chance to happen. It fails with a single log
    // line, and the dialog must still be usable afterwards.
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("PauseUI"));
    EXPECT_EQ(log.Count("no scene \"Garage\""), 1);
}

TEST_F(PauseDialogTest, HomeLeavesForTheMenuWithTimeRunning) {
    // The real menu comes back afterwards: the tests that play the whole game later in this
    // process boot through it.
    struct KeepMenu {
        std::optional<engine::SceneManager::SliceMaker> menu;
        // Restoring in a destructor means that it also happens when an ASSERT below leaves the
        // test early.
        ~KeepMenu() {
            if (menu) engine::SceneManager::RegisterSlicedScene("Menu", *menu);
        }
    } keep;
    // The maker is copied before the registration below replaces it. If none was registered, the
    // optional stays empty and nothing is put back.
    if (const engine::SceneManager::SliceMaker* menu = engine::SceneManager::FindSliceMaker("Menu"))
        keep.menu = *menu;
    engine::SceneManager::RegisterScene("Menu",
                                        [](engine::Scene&) { GameObject::Create("MenuMarker"); });
    Open();
    ASSERT_TRUE(Press("PauseHome"));
    // Time must run again before the scene changes, or the menu would start frozen.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    runtime.Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_NE(Object("MenuMarker"), nullptr);
}
