/*
 * Builds the city HUD around a car whose speed the tests set, runs frames, and reads the dashboard
 * back through its fields, the drawn controls and the stored preferences. The fixture registers
 * the content and adds the input and UI modules, and Build then sets the screen, creates the car
 * and the HUD, and puts the board on "AllControls". Speed drives the odometer and fuel, while
 * Config's Step and MissionStep decide what runs and what is drawn. Tests that loop over cases use
 * a fresh Runtime for each, but Config and PrefKeys are shared and must be set or reset by hand.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "HudFixture.h"
#include "core/PrefKeys.h"
#include "core/ScreenScale.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/UiModule.h"
#include "hud/CityHudBuilder.h"
#include "hud/HudContent.h"
#include "hud/ManageGUI.h"
#include "hud/ToolBoard.h"
#include "hud/ToolSpeed.h"
#include "hud/UIActive.h"
#include "missions/DialogsContent.h"
#include "vehicle/CarPhysics.h"

using engine::GameObject;
using engine::Rect;

// The HUD of the city around a car whose speed the test sets, with the dashboard on
// "AllControls" as in the city.
class DashboardTest : public HudTest {
protected:
    DashboardTest() {
        RegisterHudContent();
        RegisterDialogsContent();
        runtime.AddModule(std::make_unique<engine::InputModule>());
        ui = runtime.AddModule(std::make_unique<engine::UiModule>());
    }
    // The order matters: the resolution and scale are set before the board exists, because its
    // rectangles come from them, and the HUD is built before "AllControls" can be found. It can be
    // called again for another screen, and `car` then points to the newest car.
    ToolBoard* Build(int width = 1280, int height = 720, float dpi = 320.0f) {
        engine::Screen::SetResolution(width, height);
        ScreenScale::Apply(width, height, dpi);
        Config::guiskin = engine::Resources::Load<engine::GUISkin>("MainGui");
        engine::ConstructionScope scope;
        car = Car()->AddComponent<CarPhysics>();
        CityHudBuilder::Build(nullptr);
        GameObject::Create("Canvas", GameObject::Create("GuiManager")->transform())
            ->AddComponent<UIActive>();
        return GameObject::Find("AllControls")->AddComponent<ToolBoard>();
    }
    // `seconds` of frames at `speed` m/s.
    void DriveFor(float speed, double seconds) {
        car->Speed = speed;
        runtime.RunFor(seconds);
    }
    // Gives an empty string when no speed label was drawn. A frame has to run before it is read.
    std::string SpeedLabel() const {
        for (const auto& c : ui->guiControls())
            if (c.style == "GameLabelSpeed") return c.text;
        return {};
    }
    // Compares texture pointers, so another texture with the same picture does not count.
    bool Drawn(const engine::Texture2D* texture) const {
        for (const auto& c : ui->guiControls())
            if (c.texture == texture) return true;
        return false;
    }

    engine::UiModule* ui = nullptr;
    CarPhysics* car = nullptr;
};

TEST_F(DashboardTest, OdometerAndFuelRunOnlyInTheirSteps) {
    struct Case {
        const char* what;
        int step;
        int missionStep;
        float timeScale;
        float km;
        float fuel;
    };
    // At 20 m/s, 10 s cover 200 m, and the odometer is expected to show three times that, 0.6 km.
    // Fuel falls by 0.05 per shown km, so 0.03 is gone. A mission still counts distance but burns
    // no fuel, and a time scale of zero stops both.
    const Case cases[] = {
        {"Step 1, no mission", Config::stepInGame, Config::mstepNone, 1.0f, 0.6f, 0.97f},
        {"a mission", Config::stepInGame, Config::mstepInGame, 1.0f, 0.6f, 1.0f},
        {"free driving", Config::stepInGameButNotReady, Config::mstepNone, 1.0f, 0.0f, 1.0f},
        {"paused", Config::stepInGame, Config::mstepNone, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Reversing must add distance and burn fuel just as driving forward does.
        for (const float speed : {20.0f, -20.0f}) {
            engine::Runtime fresh;
            // This module belongs to the fresh runtime, while `ui` still points to the fixture's
            // own, so the checks here read the board and Config instead of the drawn controls.
            fresh.AddModule(std::make_unique<engine::UiModule>());
            Config::DistanceKM = 0.0f;
            PrefKeys::distancekm.Set(0.0f);
            PrefKeys::fuel.Set(1.0f);
            ToolBoard* board = Build();
            fresh.Frame();
            Config::Step = c.step;
            Config::MissionStep = c.missionStep;
            engine::Time::SetTimeScale(c.timeScale);
            car->Speed = speed;
            fresh.RunFor(10.0);
            // The time scale is global, so it is restored before the next case builds its board.
            engine::Time::SetTimeScale(1.0f);
            EXPECT_NEAR(Config::DistanceKM, c.km, 0.002f) << c.what << " at " << speed;
            EXPECT_NEAR(board->FillFuelCL, c.fuel, 0.0002f) << c.what << " at " << speed;
        }
    }
}

TEST_F(DashboardTest, AnEmptyTankIsFullAgainAndStored) {
    // One second at 30 m/s shows 0.09 km and burns 0.0045, more than the 0.001 left, so the tank
    // runs out on the way. Little is burnt after the refill, which keeps the level above 0.99,
    // while the stored value is exactly the full tank.
    PrefKeys::fuel.Set(0.001f);
    ToolBoard* board = Build();
    runtime.Frame();
    Config::Step = Config::stepInGame;
    DriveFor(30.0f, 1.0);
    EXPECT_GT(board->FillFuelCL, 0.99f);
    EXPECT_FLOAT_EQ(PrefKeys::fuel.Get(), 1.0f);
}

// A level outside the gauge, or not a number, is a full tank, written back at once.
TEST_F(DashboardTest, ASavedFuelLevelOutsideZeroToOneBecomesAFullTank) {
    const float cases[] = {-3.0f, 0.0f, 7.0f, std::numeric_limits<float>::quiet_NaN(), 0.4f};
    for (const float saved : cases) {
        engine::Runtime fresh;
        PrefKeys::fuel.Set(saved);
        ToolBoard* board = Build();
        // NaN equals nothing, so it falls to the full tank with the other bad values. Zero counts
        // as empty and is filled too. No frame has run, so the level must already be settled when
        // Build returns.
        const float expected = saved == 0.4f ? 0.4f : 1.0f;
        EXPECT_FLOAT_EQ(board->FillFuelCL, expected) << saved;
        EXPECT_FLOAT_EQ(PrefKeys::fuel.Get(), expected) << saved;
    }
}

TEST_F(DashboardTest, TheMissionButtonBlinksEveryHalfSecondUntilTheSecondHiding) {
    ToolBoard* board = Build();
    runtime.Frame();
    std::string pattern;
    // A quarter second of offset puts each sample midway between two flips, where a small timing
    // error cannot change the pattern.
    runtime.RunFor(0.25);
    for (int i = 0; i < 8; ++i) {
        pattern += board->mActive ? '#' : '.';
        runtime.RunFor(0.5);
    }
    EXPECT_EQ(pattern, ".#.#.#.#") << "half a second each way";
    GameObject* controls = GameObject::Find("AllControls");
    // Hiding and showing the controls is what the board counts. The first round must leave the
    // blinking on, and the second ends it.
    controls->SetActive(false);
    controls->SetActive(true);
    runtime.RunFor(1.0);
    EXPECT_TRUE(board->warnMission) << "the first hiding is the city's start";
    controls->SetActive(false);
    controls->SetActive(true);
    runtime.Frame();
    EXPECT_FALSE(board->warnMission);
    EXPECT_FALSE(board->mActive);
}

TEST_F(DashboardTest, BlinkingEndsByItselfAfterTwentySeconds) {
    ToolBoard* board = Build();
    // The waits bracket the limit: still blinking at 19.9 s, finished by 20.1 s.
    runtime.RunFor(19.9);
    EXPECT_TRUE(board->warnMission);
    runtime.RunFor(0.2);
    EXPECT_FALSE(board->warnMission);
    runtime.Frame();
    EXPECT_FALSE(board->warnMissionGUI) << "the button's look is left as it was last set";
}

TEST_F(DashboardTest, TheBoardSitsUnderThePauseButtonAtEveryScreenSize) {
    struct Case {
        int width, height;
        float dpi;
        Rect speed, label, gauge, missions, rank;
        int text;
    };
    // 1920 x 1080 at 500 dpi: ratio 2.4, the pause button 345.6 px high from y 5.
    // 1280 x 720 at 400 dpi: ratio 1.6, the pause button 230.4 px.
    const Case cases[] = {
        {1920, 1080, 500.0f, {0.0f, 345.8f, 276.48f, 54.0f}, {82.08f, 345.8f, 228.0f, 54.0f},
         {0.0f, 409.4f, 276.48f, 54.0f}, {0.0f, 473.0f, 276.48f, 138.24f},
         {77.4144f, 481.2944f, 121.6512f, 121.6512f}, 38},
        {1280, 720, 400.0f, {0.0f, 232.2f, 184.32f, 36.0f}, {54.72f, 232.2f, 156.0f, 36.0f},
         {0.0f, 274.6f, 184.32f, 36.0f}, {0.0f, 317.0f, 184.32f, 92.16f},
         {51.6096f, 322.5296f, 81.1008f, 81.1008f}, 26},
    };
    auto near = [](const Rect& a, const Rect& b, const char* what, int width) {
        EXPECT_NEAR(a.x, b.x, 0.01f) << what << " " << width;
        EXPECT_NEAR(a.y, b.y, 0.01f) << what << " " << width;
        EXPECT_NEAR(a.width, b.width, 0.01f) << what << " " << width;
        EXPECT_NEAR(a.height, b.height, 0.01f) << what << " " << width;
    };
    for (const Case& c : cases) {
        engine::Runtime fresh;
        // Clears the scale and flags left by the previous screen before Build applies the new
        // ones.
        Config::Reset();
        ToolBoard* board = Build(c.width, c.height, c.dpi);
        fresh.Frame();
        // At ratio 2.4 the plate starts at 5 + 345.6 - 2 * 2.4 = 345.8. Each row below follows
        // after a gap of 4 * 2.4 = 9.6, so the gauge is at 345.8 + 54 + 9.6 = 409.4 and the
        // mission button at 473. The badge is 0.88 of that button's height and centred across it.
        near(board->rectImgSpeed, c.speed, "speed plate", c.width);
        near(board->rectLabelSpeed, c.label, "speed label", c.width);
        near(board->rectTexture, c.gauge, "fuel gauge", c.width);
        near(board->rectMissions, c.missions, "mission button", c.width);
        near(board->rectRank, c.rank, "rank badge", c.width);
        EXPECT_EQ(board->tailleTexte, c.text);
        // The fill limits are fractions of the plate's width: on the 276.48 px plate they run from
        // 62.64 to 264.6.
        EXPECT_NEAR(board->fillwaterMin, 0.2265625f * c.speed.width, 0.01f);
        EXPECT_NEAR(board->fillwaterMax, 0.95703125f * c.speed.width, 0.01f);
        const engine::GUISkin& skin = *Config::guiskin;
        // Style fonts derive from the already rounded text size: 38 gives 30.4, so 30, and for the
        // mission button 41.8, so 42.
        EXPECT_EQ(const_cast<engine::GUISkin&>(skin).GetStyle("GameLabelDist").fontSize,
                  static_cast<int>(std::lround(0.8f * c.text)));
        EXPECT_EQ(const_cast<engine::GUISkin&>(skin).GetStyle("MissionsBT").fontSize,
                  static_cast<int>(std::lround(1.1f * c.text)));
    }
}

TEST_F(DashboardTest, TheSpeedFigureIsSignedAndOnlyThePlateShowsDuringAMission) {
    ToolBoard* board = Build();
    // The figure is four times the speed in m/s, so -5.4 gives -21.6, which this label rounds to
    // -22.
    car->Speed = -5.4f;
    runtime.Frame();
    EXPECT_EQ(SpeedLabel(), "-22 km/h");
    EXPECT_TRUE(Drawn(board->JaugeFuel.get()));
    EXPECT_NE(ui->FindGuiButtonByStyle("MissionsBT"), nullptr);
    Config::MissionStep = Config::mstepInGame;
    runtime.Frame();
    EXPECT_TRUE(Drawn(board->SpeedTxt.get()));
    EXPECT_FALSE(Drawn(board->JaugeFuel.get()));
    EXPECT_EQ(ui->FindGuiButtonByStyle("MissionsBT"), nullptr);
}

TEST_F(DashboardTest, TheBadgeIsTheRankStepsAndARankOffTheLadderShowsTheNearest) {
    // A badge covers 2000 points, and from zero up it is rank / 2000 + 1 in whole numbers: 1999
    // gives 1, 2000 gives 2 and 23999 gives 12. Higher ranks stay at 12, and negative ones share
    // badge 0.
    const struct {
        int rank;
        int badge;
    } cases[] = {{-1, 0}, {0, 1}, {1999, 1}, {2000, 2}, {23999, 12}, {99999, 12}, {-9000, 0}};
    ToolBoard* board = Build();
    for (const auto& c : cases) {
        Config::RANK = c.rank;
        runtime.Frame();
        EXPECT_TRUE(Drawn(board->Ranks[c.badge]->texture())) << c.rank;
    }
}

TEST_F(DashboardTest, SavingTheDrivingProgressWritesTheFuelLevel) {
    ToolBoard* board = Build();
    runtime.Frame();
    // The level is changed only on the board, so the preference can match it only if SavePref
    // collects it from there. 0.625 is exact in a float.
    board->FillFuelCL = 0.625f;
    UIActive::Find()->SavePref();
    EXPECT_FLOAT_EQ(PrefKeys::fuel.Get(), 0.625f);
}

TEST_F(DashboardTest, TheSmallSpeedFigureShowsATenthAtTheBottomCentre) {
    Build(1920, 1080, 500.0f);
    auto* small = GameObject::Create("ToolSpeed")->AddComponent<ToolSpeed>();
    car->Speed = -5.4f;
    runtime.Frame();
    // The text is 20 units at ratio 2.4, so 48 px. The label starts 240 px left of the centre
    // line, at 720, and 48 + 19.2 px above the bottom edge, at 1012.8.
    EXPECT_EQ(small->tailleTexte, 48);
    EXPECT_NEAR(small->rectLabel.x, 960.0f - 240.0f, 0.01f);
    EXPECT_NEAR(small->rectLabel.y, 1080.0f - 48.0f - 0.25f * 76.8f, 0.01f);
    bool found = false;
    // The search goes by text alone, over everything drawn, because the dashboard draws its own
    // rounded figure in the same frame.
    for (const auto& c : ui->guiControls()) found = found || c.text == "-21.6";
    EXPECT_TRUE(found);
}
