/*
 * Runs the mission call panel on simulated frames and reads back its texts, buttons, progress bar
 * and typing sound. An offer goes from an analysis phase through stepTyping to stepIdle. The
 * fixture's call is also Config::currentRMISSION, so an edit made through the fixture's pointer
 * reaches the panel, and the message language follows PrefKeys::lang.
 */
#include <gtest/gtest.h>

#include "DispatchFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Utf8.h"

using MissionType = Config::MissionType;

class CallPanelTest : public DispatchTest {
protected:
    CallPanelTest() {
        {
            engine::ConstructionScope scope;
            panel = CallPanelBuilder::Build();
        }
        call = Call(11, MissionType::GoA, 750);
        call->Titre911 = "Officer needs backup";
        call->Message911 = "Hurry up";
        call->Message911CN = "快点来支援";
        call->EarnCoin = 750;
        Config::currentRMISSION = call;
        runtime.Frame();
    }

    bool Shown(const engine::Ref<engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }

    std::shared_ptr<OneRMission> call;
};

TEST_F(CallPanelTest, OfferAnalysesForOnePointNineSecondsThenShowsTheCallAndTypesTheMessage) {
    // With false the analysis phase plays first; the tests that pass true find the panel typing
    // after a single frame.
    panel->LaunchInstruction(false);
    EXPECT_FALSE(Shown(panel->FreeFlight));
    EXPECT_TRUE(Shown(panel->Instruction));
    RunFor(1.0f);
    EXPECT_EQ(TextOf(panel->call911AnalyseData.get()), "ANALYSE DATA...");
    EXPECT_NEAR(panel->ProgresseBar->fillAmount(), 1.0f / 1.9f, 0.02f);
    EXPECT_FALSE(Shown(panel->btAccept));
    EXPECT_EQ(TextOf(panel->call911Title.get()), "");
    // 1.0 + 0.92 = 1.92 s, just past the 1.9 s analysis, so typing has barely begun when the texts
    // and buttons are checked.
    RunFor(0.92f);
    EXPECT_EQ(panel->StepInstruction, CanvasMission::stepTyping);
    EXPECT_EQ(TextOf(panel->call911Title.get()), "Officer needs backup");
    EXPECT_EQ(TextOf(panel->call911CashPrice.get()), "REWARD : <color=lime>750</color>");
    EXPECT_TRUE(Shown(panel->btAccept));
    EXPECT_TRUE(Shown(panel->btRefuse));
    EXPECT_FALSE(Shown(panel->Progress));
    EXPECT_TRUE(panel->audioTypeWriter->isPlaying());

    RunFor(0.25f);
    const std::string typed = TextOf(panel->call911Explication.get());
    EXPECT_FALSE(typed.empty());
    // rfind from position 0 can match only at the start, so this holds for a prefix such as "Hur"
    // and fails for other text.
    EXPECT_EQ(std::string("Hurry up").rfind(typed, 0), 0u) << typed;
    RunFor(1.0f);
    EXPECT_EQ(TextOf(panel->call911Explication.get()), "Hurry up");
    EXPECT_EQ(panel->StepInstruction, CanvasMission::stepIdle);
    EXPECT_FALSE(panel->audioTypeWriter->isPlaying()) << "the end of the typing stops its sound";
}

TEST_F(CallPanelTest, TypingAddsAtMostOneCharacterAFrame) {
    panel->LaunchInstruction(true);
    runtime.Frame(0.2f);
    ASSERT_EQ(panel->StepInstruction, CanvasMission::stepTyping);
    std::vector<std::size_t> lengths;
    // A 0.2 s frame outlasts the time of one letter, yet the text does not catch up: the first
    // typing frame adds nothing and each later one adds a single letter.
    for (int i = 0; i < 4; ++i) {
        runtime.Frame(0.2f);
        lengths.push_back(TextOf(panel->call911Explication.get()).size());
    }
    EXPECT_EQ(lengths, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST_F(CallPanelTest, EmptyMessageEndsTheTypingOnceTheFirstLetterTimeHasPassed) {
    call->Message911.clear();
    panel->LaunchInstruction(true);
    runtime.Frame();
    ASSERT_TRUE(panel->audioTypeWriter->isPlaying());
    // The two runs bracket the first letter time: still typing after 0.06 s, finished after 0.10
    // s.
    RunFor(0.06f);
    EXPECT_EQ(panel->StepInstruction, CanvasMission::stepTyping);
    RunFor(0.04f);
    EXPECT_EQ(panel->StepInstruction, CanvasMission::stepIdle);
    EXPECT_FALSE(panel->audioTypeWriter->isPlaying());
    EXPECT_EQ(TextOf(panel->call911Explication.get()), "");
}

TEST_F(CallPanelTest, SwitchingLanguageMidOfferTypesTheOtherMessageFromTheSameCount) {
    panel->LaunchInstruction(true);
    runtime.Frame();
    while (TextOf(panel->call911Explication.get()).size() < 3) runtime.Frame();
    PrefKeys::lang.Set("zh");
    runtime.Frame();
    const std::string typed = TextOf(panel->call911Explication.get());
    EXPECT_EQ(typed.rfind("快点来", 0), 0u) << typed;
    // Three letters stood when the language changed, and the next frame may add a fourth. Length
    // counts characters, as each of these takes three bytes in UTF-8.
    EXPECT_LE(engine::Utf8::Length(typed), 4u);
}

TEST_F(CallPanelTest, AcceptLabelShowsTheSecondsLeftRoundedUp) {
    struct Case {
        float left;
        const char* lang;
        const char* label;
    };
    // Rounding to nearest would turn 15.1 into 15 and 0.02 into 0; a whole 3.0 must stay 3.
    for (const Case& c : {Case{16.98f, "en", "ACCEPT <size=20>(17)</size>"},
                          Case{15.1f, "en", "ACCEPT <size=20>(16)</size>"},
                          Case{0.02f, "en", "ACCEPT <size=20>(1)</size>"},
                          Case{3.0f, "zh", "接受 <size=20>(3)</size>"}}) {
        PrefKeys::lang.Set(c.lang);
        panel->RefreshTimeAccept(c.left);
        EXPECT_EQ(TextOf(panel->txtAccept.get()), c.label) << c.left;
    }
    Config::COINS = 123456;
    panel->RefreshTotalCoin();
    EXPECT_EQ(TextOf(panel->TotalCoin.get()), "123456");
}
