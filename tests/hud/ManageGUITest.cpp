/*
 * Builds the city's whole drive HUD and checks its layout, its button visibility and what its two
 * main buttons do. The fixture installs the input and UI modules, BuildHud assembles the objects,
 * and the tests change the global Config, run a frame and look at the result. The frame matters:
 * buttons are looked up in the last GUI pass, and a press shows its effect in the frame after it.
 * Expected positions follow from one 1920 x 1080 screen at 500 dpi.
 */
#include <memory>

#include "HudFixture.h"
#include "core/PrefKeys.h"
#include "core/ScreenScale.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "hud/CityHudBuilder.h"
#include "hud/HudContent.h"
#include "hud/ManageGUI.h"
#include "hud/MapGui.h"
#include "hud/UIActive.h"
#include "missions/PauseGui.h"
#include "vehicle/GuiButtonRect.h"

using engine::GameObject;
using engine::Rect;

class ManageGUITest : public HudTest {
protected:
    ManageGUITest() {
        RegisterHudContent();
        runtime.AddModule(std::make_unique<engine::InputModule>());
        // The runtime takes ownership of the module; this pointer is borrowed for looking up and
        // pressing buttons.
        ui = runtime.AddModule(std::make_unique<engine::UiModule>());
    }
    // The city's HUD on a 1920 x 1080 phone at 500 dpi, around a car.
    void BuildHud(bool leftHanded = false) {
        // Screen size, scale, handedness and skin are set before the build, so that the HUD is
        // laid out from them and not from the fixture's 1280 x 720.
        engine::Screen::SetResolution(1920, 1080);
        ScreenScale::Apply(1920, 1080, 500.0f);
        Config::leftHand = leftHanded;
        Config::guiskin = engine::Resources::Load<engine::GUISkin>("MainGui");
        // Objects made while the scope lives wake together when it ends, as in a loaded scene, so
        // the HUD, the car and the pause box exist before one of them looks for another.
        engine::ConstructionScope scope;
        Car({12.0f, 41.0f, -30.0f});
        CityHudBuilder::Build(nullptr);
        // What the HUD talks to beside it, without the dialogs: the pause and the progress save.
        GameObject::Create("PauseBox")->AddComponent<PauseGui>();
        GameObject::Create("Canvas", GameObject::Create("GuiManager")->transform())
            ->AddComponent<UIActive>();
        gui = GameObject::Find("GuiControl")->GetComponent<ManageGUI>();
    }
    static Rect Placed(const char* control) {
        // Packs the anchored position and the size into one Rect; these are layout values, not the
        // screen rectangle.
        const engine::RectTransform* rect = engine::RectTransform::Find(GameObject::Find(control));
        return {rect->anchoredPosition().x, rect->anchoredPosition().y, rect->sizeDelta().x,
                rect->sizeDelta().y};
    }
    static void ExpectNear(const Rect& actual, const Rect& expected, const char* what) {
        // Expected values are written with few decimals, such as 98.7429, so an exact comparison
        // would fail on rounding.
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
        EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
        EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
    }
    // Whether the last GUI pass drew a button of that style.
    bool Drawn(const char* style) const { return ui->FindGuiButtonByStyle(style) != nullptr; }

    engine::UiModule* ui = nullptr;
    ManageGUI* gui = nullptr;
};

TEST_F(ManageGUITest, LaysOutThePadsAndSwitchesSidesForLeftHandedPlay) {
    BuildHud();
    EXPECT_EQ(Config::AllControl.get(), gui->gameObject());
    // The scale is 2.4 here, and other sizes are fractions of the pad size: 237.6 is half of
    // 475.2, 522.72 is 1.1 times and 332.64 is 0.7 times. The margin is 76.8, so the steering pad
    // starts at 1920 - 522.72 - 76.8 = 1320.48.
    EXPECT_NEAR(gui->size_Pad, 475.2f, 0.01f);
    ExpectNear(Placed("LeftPad"), {98.7429f, 76.8f, 237.6f, 570.24f}, "LeftPad");
    ExpectNear(Placed("SteerPad"), {1320.48f, 76.8f, 522.72f, 522.72f}, "SteerPad");
    EXPECT_EQ(GameObject::Find("MapButton")->GetComponent<GuiButtonRect>()->myRect,
              Rect(1587.36f, 747.36f, 332.64f, 332.64f));
    EXPECT_EQ(gui->rectPause, Rect(0.0f, 5.0f, 345.6f, 345.6f));
    EXPECT_FLOAT_EQ(gui->posYTool, 5.0f * 2.4f);
    const engine::Color tint = GameObject::Find("LeftPad")->GetComponent<engine::Image>()->color();
    EXPECT_NEAR(tint.a, 100.0f / 255.0f, 1e-4f);

    runtime.Frame();
    // The screen rectangle the pad reacts to follows its image.
    const Rect zone = engine::RectTransform::Find(GameObject::Find("RightPad"))->screenRect();
    // The right pad is 641.52 wide and sits 76.8 from the right edge: 1920 - 641.52 - 76.8 =
    // 1201.68.
    EXPECT_NEAR(zone.x, 1201.68f, 0.01f);

    Config::leftHand = true;
    // Changing the flag alone moves nothing in this test; this call lays the controls out again.
    // Sizes stay the same while the sides swap: the steering pad goes to the left margin and the
    // left pad to 1920 - 237.6 - 21.9429 - 76.8 = 1583.66.
    gui->UpdateLeftMode();
    ExpectNear(Placed("RightPad"), {76.8f, 98.7429f, 641.52f, 237.6f}, "RightPad left-handed");
    ExpectNear(Placed("SteerPad"), {76.8f, 76.8f, 522.72f, 522.72f}, "SteerPad left-handed");
    ExpectNear(Placed("LeftPad"), {1920.0f - 237.6f - 21.9429f - 76.8f, 76.8f, 237.6f, 570.24f},
               "LeftPad left-handed");
    ExpectNear(Placed("BreakButton"),
               {1920.0f - 237.6f - 153.6f - 21.9429f - 230.4f, 76.8f, 230.4f, 230.4f},
               "BreakButton left-handed");
}

TEST_F(ManageGUITest, LightsIconShowsTheLastStateAndTheMapStartsFromItsButton) {
    BuildHud();
    runtime.Frame();
    auto* image = GameObject::Find("BreakButton")->GetComponent<engine::Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->texture(), gui->Break1.get()) << "lights engaged at start";
    // Passing true selects Break0, while the state at start shows Break1.
    gui->RefreshBreakTexture(true);
    EXPECT_EQ(image->sprite()->texture(), gui->Break0.get());
    EXPECT_EQ(image->sprite()->pivot(), engine::Vector2(0.5f, 0.5f));

    MapGui* map = GameObject::Find("MapButton")->GetComponent<MapGui>();
    EXPECT_FLOAT_EQ(map->wMiniMap, 332.64f);
    // 3.3 x 332.64 is about 1097.7, over the screen height, so the cap of 1080 applies.
    EXPECT_FLOAT_EQ(map->wWholeMap, 1080.0f);
}

TEST_F(ManageGUITest, PauseAndGarageButtonsShowOnlyInTheirSteps) {
    BuildHud();
    runtime.Frame();
    struct Case {
        int step;
        int missionStep;
        bool pause, garage;
    };
    // One HUD serves the whole table, so a case sets both the step and the mission step. The two
    // stepInGame rows differ in the mission step alone: the garage button goes away during a
    // mission, the pause button does not.
    for (const Case& c :
         {Case{Config::stepInGameButNotReady, 0, true, true},
          Case{Config::stepRotation, 0, true, true}, Case{Config::stepInGame, 2, true, false},
          Case{Config::stepInGame, 0, true, true}, Case{Config::stepPause, 0, true, false},
          Case{Config::stepLoadingMission, 1, false, false},
          Case{Config::stepFinFailed, 2, false, false},
          Case{Config::stepWinMission, 3, false, false},
          Case{Config::stepShowMissions, 0, false, false}}) {
        Config::Step = c.step;
        Config::MissionStep = c.missionStep;
        runtime.Frame();
        EXPECT_EQ(Drawn("PauseBT"), c.pause)
            << "step " << c.step << ", mission step " << c.missionStep;
        EXPECT_EQ(Drawn("GarageBT"), c.garage)
            << "step " << c.step << ", mission step " << c.missionStep;
    }
}

TEST_F(ManageGUITest, PauseButtonPausesAndResumesWhileTheDriveControlsHide) {
    BuildHud();
    Config::Step = Config::stepInGameButNotReady;
    runtime.Frame();
    // The button must have been drawn before it can be pressed, hence the frame above.
    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_FALSE(GameObject::Find("AllControls")->activeInHierarchy());
    EXPECT_TRUE(gui->isActiveAndEnabled()) << "the pause button stays on screen";

    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    // Resuming returns to the step that was active before the pause, here stepInGameButNotReady
    // and not stepInGame.
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_TRUE(GameObject::Find("AllControls")->activeInHierarchy());
}

TEST_F(ManageGUITest, GarageButtonSavesTheDrivingProgressFirst) {
    // An empty scene is enough: the button needs a registered target to load.
    engine::SceneManager::RegisterScene("Garage", [](engine::Scene&) {});
    BuildHud();
    Config::Step = Config::stepInGameButNotReady;
    Config::DistanceKM = 12.5f;
    Config::MaxSpeed = 33.0f;
    runtime.Frame();
    ASSERT_TRUE(ui->PressGuiButtonByStyle("GarageBT"));
    runtime.Frame();
    EXPECT_FLOAT_EQ(PrefKeys::distancekm.Get(), 12.5f);
    EXPECT_FLOAT_EQ(PrefKeys::maxspeed.Get(), 33.0f);
    // The position is that of the car placed by BuildHud, read back from the store.
    EXPECT_FLOAT_EQ(PrefKeys::lastposX.Get(), 12.0f);
    EXPECT_FLOAT_EQ(PrefKeys::lastposY.Get(), 41.0f);
    EXPECT_FLOAT_EQ(PrefKeys::lastposZ.Get(), -30.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Garage");
}
