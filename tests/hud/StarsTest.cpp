/*
 * Follows collectible stars from the collision with the car to coins, rank, saved state, trace and
 * bonus panel. Stars builds a row of trigger spheres under one root and DrivingCar sends a body
 * through one of them; other tests skip the physics and call GetOneMore directly. Global Config
 * values and the preference store outlive the objects, so tests that repeat a situation reset one
 * or both by hand. A restart is simulated with a second runtime over the same store.
 */
#include <unistd.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/PrefKeys.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "hud/FindBonus.h"
#include "hud/StarsMain.h"
#include "hud/StarsOne.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int playerLayer = 8;

// The bonus panel as the city spawns it: a FindBonus with its two texts.
GameObject* BonusPanel() {
    // Serves as the factory behind the prefab, so the panel and its two texts are wired up when an
    // instance is made.
    GameObject* panel = GameObject::Create("FindBonusUi");
    auto* bonus = panel->AddComponent<FindBonus>();
    bonus->txtText = GameObject::Create("Text", panel->transform())->AddComponent<engine::Text>();
    bonus->txtText2 = GameObject::Create("Text2", panel->transform())->AddComponent<engine::Text>();
    return panel;
}

}  // namespace

class StarsTest : public HudTest {
protected:
    // "MainStars" with one star per id, 100 m apart along +x.
    StarsMain* Stars(std::initializer_list<int> ids) {
        // Stars are parented and get their ID before anything wakes; otherwise the root and its
        // stars could start half built.
        engine::ConstructionScope scope;  // wakes together, as a scene does
        GameObject* root = GameObject::Create("MainStars");
        float x = 0.0f;
        for (int id : ids) {
            GameObject* star = GameObject::Create("Star" + std::to_string(id), root->transform());
            star->transform()->SetPosition({x, 1.0f, 0.0f});
            auto* sphere = star->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(2.0f);
            sphere->SetIsTrigger(true);
            star->AddComponent<StarsOne>()->ID = id;
            x += 100.0f;
        }
        auto* main = root->AddComponent<StarsMain>();
        main->FindBonusUi = engine::Prefab(BonusPanel);
        return main;
    }
    // A car body with two colliders on the player layer, rolling along +z through x = `x`.
    GameObject* DrivingCar(float x) {
        // Starts 8 m before the star at the star's height and moves at 16 m/s: the centre is
        // reached after 0.5 s, and after 1.5 s the car is 16 m beyond it. A neighbouring star 100
        // m away is not touched.
        GameObject* car = Car({x, 1.0f, -8.0f});
        car->SetLayer(playerLayer);
        // Two boxes side by side, from -0.95 to -0.05 and from 0.05 to 0.95, both enter the
        // trigger; this is what could make a star pay twice.
        for (float side : {-0.5f, 0.5f}) {
            GameObject* part = GameObject::Create("Body", car->transform());
            part->SetLayer(playerLayer);
            part->transform()->SetLocalPosition({side, 0.0f, 0.0f});
            part->AddComponent<engine::BoxCollider>()->SetSize({0.9f, 1.0f, 4.0f});
        }
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity({0.0f, 0.0f, 16.0f});
        return car;
    }
    void Drive(float seconds) { runtime.RunFor(seconds); }
    static int Saved(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0); }
};

TEST_F(StarsTest, DrivingThroughAStarPaysOnceAndRemovesItForGood) {
    const std::string trace =
        ::testing::TempDir() + "stars-" + std::to_string(::getpid()) + ".jsonl";
    engine::Trace::Open(trace);
    Config::COINS = 500;
    StarsMain* stars = Stars({3});
    DrivingCar(0.0f);
    Drive(1.5f);
    engine::Trace::Close();
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Other events may share the trace, so just the star lines are kept; exactly one must
        // remain.
        if (line.find("\"event\":\"star\"") != std::string::npos) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"found\":1,\"bonus\":10000,\"coins\":10500,\"rank\":10000"),
              std::string::npos)
        << "the trace keeps the totals after the bonus: " << lines[0];

    EXPECT_EQ(Config::COINS, 10500) << "two colliders of the car entered, one payment";
    EXPECT_EQ(Config::RANK, 10000) << "no rank yet (-1) counts from 0";
    EXPECT_EQ(stars->findStars, 1);
    EXPECT_EQ(Saved("findstars"), 1);
    EXPECT_EQ(Saved("star-3"), 1);
    EXPECT_EQ(Saved("coins"), 10500);
    EXPECT_EQ(Saved("rank"), 10000);
    StarsOne* star = stars->allStars[0].get();
    EXPECT_FALSE(star->Available);
    EXPECT_FALSE(star->gameObject()->activeSelf());

    // Showing the stars again, as after a mission, must leave out the one already taken.
    stars->ActiveAllStars(true);
    EXPECT_FALSE(star->gameObject()->activeSelf()) << "a taken star is never shown again";
}

TEST_F(StarsTest, TakenStarStaysTakenAfterARestart) {
    Stars({3, 4});
    DrivingCar(0.0f);
    Drive(1.5f);
    ASSERT_EQ(Config::COINS, 10000);

    // A new process: the global state starts over, the store keeps what was saved.
    Config::Reset();
    // Config starts empty after the reset, so coins and rank are loaded back by hand; without this
    // the totals below would start from nothing.
    Config::COINS = PrefKeys::coins.Get();
    Config::RANK = PrefKeys::rank.Get();
    // From here on the test steps this runtime and not the fixture's.
    engine::Runtime next;
    StarsMain* stars = Stars({3, 4});
    EXPECT_FALSE(stars->allStars[0]->Available);
    EXPECT_FALSE(stars->allStars[0]->gameObject()->activeSelf());
    EXPECT_TRUE(stars->allStars[1]->Available);
    EXPECT_EQ(stars->findStars, 1);

    // Being hidden is not the sole guard: the star is made active and driven through, and the
    // saved state still has to stop the payment.
    stars->allStars[0]->gameObject()->SetActive(true);  // even if something shows it again
    DrivingCar(0.0f);
    next.RunFor(1.5f);
    EXPECT_EQ(Config::COINS, 10000) << "star 3 pays nothing the second time";

    DrivingCar(100.0f);
    next.RunFor(1.5f);
    EXPECT_EQ(Config::COINS, 20000) << "star 4 still pays";
    EXPECT_EQ(Config::RANK, 20000);
    EXPECT_EQ(Saved("findstars"), 2);
}

TEST_F(StarsTest, RankStaysOnTheBadgeLadderAndCoinsSaturate) {
    constexpr int top = std::numeric_limits<int>::max();
    struct Case {
        int rank;
        int expected;
        int coins;
        int expectedCoins;
    };
    // A bonus adds 10000 to both values. Negative ranks count as 0, so -1 and -50 give 10000;
    // 20000 would become 30000 and stops at 23999. Coins at ten below the int maximum stop at the
    // maximum instead of overflowing.
    for (const Case& c : {Case{-1, 10000, 0, 10000}, Case{0, 10000, 0, 10000},
                          Case{5000, 15000, 0, 10000}, Case{20000, 23999, 0, 10000},
                          Case{23999, 23999, top - 10, top}, Case{-50, 10000, top, top}}) {
        // Clears what the previous case saved, so that a new star can be found and the saved
        // values belong to this case.
        engine::PlayerPrefs::DeleteAll();
        Config::RANK = c.rank;
        Config::COINS = c.coins;
        engine::Runtime fresh;
        StarsMain* stars = Stars({1});
        stars->GetOneMore({0.0f, 0.0f, 0.0f});
        EXPECT_EQ(Config::RANK, c.expected) << "from " << c.rank;
        EXPECT_EQ(Saved("rank"), c.expected) << "from " << c.rank;
        EXPECT_EQ(Config::COINS, c.expectedCoins) << "from " << c.coins;
        EXPECT_EQ(Saved("coins"), c.expectedCoins) << "from " << c.coins;
    }
}

TEST_F(StarsTest, BonusPanelSpeaksThePlayersLanguageAndGoesAfterEightSeconds) {
    StarsMain* stars = Stars({1});
    struct Case {
        const char* lang;
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{"zh", "你收集了金币10 000", "(进度 : 1 / 10)"},
                          Case{"en", "You found $10 000", "(Bonus : 2 / 10)"}}) {
        // The language is changed between two bonuses of the same StarsMain, so it has to be read
        // when the panel is made. The counter runs on from 1 / 10 to 2 / 10.
        PrefKeys::lang.Set(c.lang);
        stars->GetOneMore({0.0f, 0.0f, 0.0f});
        runtime.Frame();
        FindBonus* panel = engine::GameObject::FindObjectOfType<FindBonus>();
        ASSERT_NE(panel, nullptr) << c.lang;
        EXPECT_EQ(panel->txtText->text(), c.first);
        EXPECT_EQ(panel->txtText2->text(), c.second);
        // Just past the eight seconds; the panel is then gone, so the pointer above must not be
        // used again.
        runtime.RunFor(8.1);
        EXPECT_EQ(engine::GameObject::FindObjectOfType<FindBonus>(), nullptr) << c.lang;
    }
}

TEST_F(StarsTest, NearStarsShowOnlyInRefreshFramesOfFreeDriving) {
    StarsMain* stars = Stars({1, 2, 3});  // at x = 0, 100 and 200
    Car({0.0f, 0.0f, 0.0f});
    // Measured from the car at x = 0, the stars at 0 and 100 are within 150 m and the one at 200
    // is not.
    Config::ObjectDistance = 150.0f;
    auto shown = [&] {
        std::vector<bool> out;
        for (const auto& star : stars->allStars) out.push_back(star->gameObject()->activeSelf());
        return out;
    };

    runtime.Frame();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true})) << "no refresh this frame";
    // Distances are applied in a frame where this flag is set; the frame before left the far star
    // visible.
    Config::refreshObjectQuality = true;
    runtime.Frame();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));

    stars->ActiveAllStars(false);  // a mission starts
    // With the mission step set, the frame must not bring back the near stars that were just
    // hidden.
    Config::MissionStep = Config::mstepInGame;
    runtime.Frame();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "hidden for the whole mission";
}
