// Cost of the mini-game's physics: one frame of the last stage (five course pieces and the
// dragon's room) with the knight walking and the sword turning on its motorised hinge, levering
// him over the walls.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "minigame/ControlUI.h"
#include "minigame/DataMgr.h"
#include "minigame/MiniGameContent.h"
#include "minigame/PlayerActor.h"
#include "minigame/PlayerController.h"
#include "minigame/StageScene.h"

namespace {

void BM_MiniGameStageFrame(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.SetFrameDeltaTime(0.02f);
    RegisterMiniGameContent();
    DataMgr::GameStage = DataMgr::stageCount;
    runtime.LoadSceneNow(StageScene::name);
    runtime.Frame();
    PlayerController& player = *PlayerController::Instance;
    player.RespawnPlayer();
    player.control->MoveRight_Pressed(true);
    player.control->SwordRight_Pressed(true);
    int laps = 0;
    for (auto _ : state) {
        runtime.Frame();
        // Back to the start before the room, so every frame is one of the course.
        if (player.player->transform()->position().x > 150.0f) {
            player.RespawnPlayer();
            ++laps;
        }
    }
    benchmark::DoNotOptimize(laps);
    state.SetLabel("one 0.02 s frame with one physics step, knight and sword in play");
}
BENCHMARK(BM_MiniGameStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
