#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace {

using nlohmann::json;

// A person's first stage with one mouse: "Start", then walking right and turning the sword
// clockwise by turns, each a press held on its button and let go.
std::string PersonsScript() {
    std::string script = "{\"t\":1,\"tap\":\"Start\"}\n";
    double t = 2.0;
    auto line = [&script](double at, const char* kind, const char* widget) {
        script += "{\"t\":" + std::to_string(at) + ",\"" + kind + "\":\"" + widget + "\"}\n";
    };
    for (int i = 0; i < 8; ++i, t += 1.4) {
        line(t, "down", "MoveRight");
        line(t + 0.6, "up", "MoveRight");
        line(t + 0.65, "down", "SwordRight");
        line(t + 1.35, "up", "SwordRight");
    }
    return script;
}

struct MiniGameRun {
    GameProcess::Result process;
    std::string trace;
};

MiniGameRun PlayTheMiniGame(double seconds, int seed) {
    const std::string tracePath = GameProcess::TempFile("minigame.jsonl");
    MiniGameRun run;
    run.process = GameProcess::Run({"--headless", "--scene", "Main", "--autoplay", "--seconds",
                                    std::to_string(seconds), "--seed", std::to_string(seed),
                                    "--data-dir", GameProcess::TempFile("data"), "--trace",
                                    tracePath});
    run.trace = GameProcess::Read(tracePath);
    return run;
}

std::vector<json> Events(const std::string& trace, const std::string& name) {
    std::vector<json> found;
    std::size_t at = 0;
    while (at < trace.size()) {
        const std::size_t end = trace.find('\n', at);
        const json line = json::parse(trace.substr(at, end - at));
        if (line["event"] == name) found.push_back(line);
        at = end == std::string::npos ? trace.size() : end + 1;
    }
    return found;
}

}  // namespace

// The mini-game's autoplay, through the player's own inputs only, ends every stage in order,
// reaches the result, refuses the skip offer on stage 1 and takes it on stage 2, and goes back
// to the police game; the same seed plays it the same way byte for byte.
TEST(MiniGameRunTest, AutoplayPlaysTheFiveStagesToTheResultAndBack) {
    const MiniGameRun run = PlayTheMiniGame(100.0, 1);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.errors;
    const std::vector<json> ends = Events(run.trace, "mgStageEnd");
    ASSERT_EQ(ends.size(), 5u) << run.trace;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ends[i]["stage"], i + 1);
    std::vector<std::string> buttons;
    for (const json& b : Events(run.trace, "mgButton")) buttons.push_back(b["name"]);
    const std::vector<std::string> skipButtons = {"Transfer", "TransferCancel", "Transfer",
                                                  "TransferReward"};
    std::vector<std::string> seen;
    for (const std::string& b : buttons) {
        if (b.rfind("Transfer", 0) == 0) seen.push_back(b);
    }
    EXPECT_EQ(seen, skipButtons);
    ASSERT_EQ(Events(run.trace, "mgSkip").size(), 1u);
    EXPECT_EQ(Events(run.trace, "video")[0]["offer"], "mgskip");
    bool result = false;
    for (const json& s : Events(run.trace, "mgState")) result = result || s["state"] == "RESULT";
    EXPECT_TRUE(result);
    EXPECT_EQ(buttons.back(), "Home");
    bool backInMenu = false;
    for (const json& s : Events(run.trace, "scene")) backInMenu = backInMenu || s["name"] == "Menu";
    EXPECT_TRUE(backInMenu);
    EXPECT_FALSE(Events(run.trace, "mgKnight").empty());

    const MiniGameRun again = PlayTheMiniGame(100.0, 1);
    EXPECT_EQ(run.trace, again.trace) << "the same seed and options, the same trace";
}

// From the menu: its mini-game button opens "Main", the back button returns to "Menu"; the first
// visit plays to the result, the second finishes the stage it starts on (the last one).
TEST(MiniGameRunTest, TheMenusButtonOpensTheMiniGameTwiceAndItsBackButtonReturns) {
    const std::string tracePath = GameProcess::TempFile("menu.jsonl");
    const GameProcess::Result process = GameProcess::Run(
        {"--headless", "--autoplay-minigame", "--seconds", "125", "--seed", "1", "--data-dir",
         GameProcess::TempFile("data"), "--trace", tracePath});
    ASSERT_EQ(process.exitCode, 0) << process.errors;
    const std::string trace = GameProcess::Read(tracePath);
    std::vector<std::string> scenes;
    for (const json& s : Events(trace, "scene")) {
        if (s["name"] != "Stage") scenes.push_back(s["name"]);
    }
    const std::vector<std::string> expected = {"health", "Menu", "Main", "Menu", "Main", "Menu"};
    ASSERT_GE(scenes.size(), expected.size()) << trace;
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 6), expected);
    std::vector<int> ends;
    for (const json& e : Events(trace, "mgStageEnd")) ends.push_back(e["stage"]);
    EXPECT_EQ(ends, (std::vector<int>{1, 2, 3, 4, 5, 5}));
}

// No autoplay: the scripted pointer alone gets the knight over stage 1's walls into the room.
TEST(MiniGameRunTest, APersonsPointerPlayEndsStageOne) {
    const std::string input = GameProcess::TempFile("s1.jsonl");
    std::ofstream(input) << PersonsScript();
    const std::string tracePath = GameProcess::TempFile("person.jsonl");
    const GameProcess::Result process = GameProcess::Run(
        {"--headless", "--scene", "Main", "--input", input, "--seconds", "14", "--data-dir",
         GameProcess::TempFile("data"), "--trace", tracePath});
    ASSERT_EQ(process.exitCode, 0) << process.errors;
    const std::string trace = GameProcess::Read(tracePath);
    const std::vector<json> ends = Events(trace, "mgStageEnd");
    ASSERT_EQ(ends.size(), 1u) << trace;
    EXPECT_EQ(ends[0]["stage"], 1);
    const std::vector<json> buttons = Events(trace, "mgButton");
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]["name"], "Start");
}
