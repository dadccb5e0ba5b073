/*
 * Calls askForPause directly, without any dialog, and checks the global state it changes: step,
 * time scale, drive controls, GUI flag, task flag and sound. The first call pauses and the second
 * resumes. Some steps refuse the pause, and a muted player must not get the sound back.
 */
#include "../hud/HudFixture.h"
#include "engine/audio/AudioListener.h"
#include "missions/PauseGui.h"

using engine::GameObject;

class PauseGuiTest : public HudTest {
protected:
    PauseGuiTest() {
        // The object whose visibility stands for the drive controls. The tests hand PauseGui no
        // reference to it.
        drive = GameObject::Create("AllControls");
        pause = GameObject::Create("PauseBox")->AddComponent<PauseGui>();
    }

    GameObject* drive = nullptr;
    PauseGui* pause = nullptr;
};

TEST_F(PauseGuiTest, PauseStopsTimeAndHidesTheDriveControlsAndResumeRestoresTheStep) {
    // The step at the pause and the step after the resume. Three come back unchanged, while
    // stepRotation resumes as 0 and stepIntroCam as stepRotation.
    struct Case {
        int step;
        int resumed;
    };
    for (const Case& c :
         {Case{Config::stepInGameButNotReady, Config::stepInGameButNotReady},
          Case{Config::stepInGame, Config::stepInGame}, Case{Config::stepRotation, 0},
          Case{Config::stepIntroCam, Config::stepRotation},
          Case{Config::stepShowMissions, Config::stepShowMissions}}) {
        Config::Step = c.step;
        // The task flag is set for the running mission alone, so that case shows the pause
        // clearing it.
        ManageMission::Current_task_Begin = c.step == Config::stepInGame;
        pause->askForPause();
        EXPECT_EQ(Config::Step, Config::stepPause) << c.step;
        EXPECT_EQ(Config::LastStep, c.step);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FALSE(drive->activeSelf());
        EXPECT_FALSE(Config::showGUI);
        EXPECT_TRUE(engine::AudioListener::pause());
        EXPECT_FALSE(ManageMission::Current_task_Begin) << "resuming brings Step 1 back by itself";

        // Leaves everything as the next case needs it, not paused.
        pause->askForPause();
        EXPECT_EQ(Config::Step, c.resumed) << c.step;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(drive->activeSelf());
        EXPECT_TRUE(Config::showGUI);
        EXPECT_FALSE(engine::AudioListener::pause());
    }
}

TEST_F(PauseGuiTest, EndAndLoadingStepsAreNotPaused) {
    // These steps keep their step, their time and their controls. The two end steps still silence
    // the sound; the other three leave it alone.
    struct Case {
        int step;
        bool soundPaused;
    };
    for (const Case& c : {Case{Config::stepFin, true}, Case{Config::stepFinFailed, true},
                          Case{Config::stepLoadingMission, false},
                          Case{Config::stepWinMission, false}, Case{Config::stepRefuel, false}}) {
        // The end steps leave the sound paused, which would otherwise carry over into the cases
        // that expect it on.
        engine::AudioListener::SetPause(false);
        Config::Step = c.step;
        pause->askForPause();
        EXPECT_EQ(Config::Step, c.step);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << c.step;
        EXPECT_TRUE(drive->activeSelf()) << c.step;
        EXPECT_EQ(engine::AudioListener::pause(), c.soundPaused) << c.step;
    }
}

TEST_F(PauseGuiTest, MutedPlayerStaysMutedAfterTheResume) {
    Config::muteAll = true;
    Config::Step = Config::stepInGameButNotReady;
    pause->askForPause();
    // Resumes the game. Without muteAll this would switch the sound back on, as the first test
    // checks.
    pause->askForPause();
    EXPECT_TRUE(engine::AudioListener::pause());
}
