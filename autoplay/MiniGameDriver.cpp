#include "autoplay/MiniGameDriver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "minigame/PlayerActor.h"
#include "minigame/PlayerController.h"
#include "minigame/StageMgr.h"
#include "minigame/Sword.h"

namespace {

// Below the course's ground: the knight fell off somewhere.
constexpr float fallenBelow = -2.0f;
// The offer is looked at this long into stage 1 and stage 2.
constexpr float offerAfter = 1.5f;

}  // namespace

void MiniGameDriver::Start() {
    ++visits_;
}

void MiniGameDriver::Update() {
    hands_.Update();
    if (hands_.tapping()) return;
    if (MiniGameHands::Shows("Result")) {
        hands_.LetGo();
        if (hands_.Tap("Home", "Result")) leaving_ = true;
        return;
    }
    if (MiniGameHands::Shows("MenuView")) {
        hands_.LetGo();
        hands_.Tap(leaving_ ? "Back" : "Start");
        return;
    }
    if (MiniGameHands::Shows("Controls")) {
        leaving_ ? Leave() : Play();
        return;
    }
    hands_.LetGo();
}

// Back to the mini-game's menu from a stage, on the way out.
void MiniGameDriver::Leave() {
    hands_.LetGo();
    hands_.Tap("Home", "GameView");
}

void MiniGameDriver::Play() {
    const StageMgr* stages = StageMgr::Instance.get();
    const PlayerController* controller = PlayerController::Instance.get();
    if (!stages || !controller || !controller->player) return;
    if (firstStage_ == 0) firstStage_ = stages->activeStage;
    if (visits_ > 1 && stages->activeStage != firstStage_) {
        leaving_ = true;
        return;
    }
    if (stages->activeStage != stage_) {
        stage_ = stages->activeStage;
        stageTime_ = 0.0f;
        bestX_ = -1e9f;
        sinceProgress_ = 0.0f;
    }
    stageTime_ += engine::Time::deltaTime();
    if (Skip(stage_)) return;
    const engine::Vector3 knight = controller->player->transform()->position();
    if (knight.y < fallenBelow || Stuck(knight.x)) {
        hands_.LetGo();
        hands_.Tap("Reset");
        sinceProgress_ = 0.0f;
        return;
    }
    Steer();
}

// Stage 1: open the offer and refuse it; stage 2: open it and watch the video.
bool MiniGameDriver::Skip(int stage) {
    if (offerOpen_) {
        if (!MiniGameHands::Shows("TransferPopup")) return true;
        const bool take = stage == 2;
        if (!hands_.Tap(take ? "TransferReward" : "TransferCancel", "TransferPopup")) return true;
        offerOpen_ = false;
        (take ? rewarded_ : cancelled_) = true;
        return true;
    }
    const bool due = stageTime_ >= offerAfter && ((stage == 1 && !cancelled_) ||
                                                   (stage == 2 && !rewarded_));
    if (!due) return false;
    hands_.LetGo();
    offerOpen_ = hands_.Tap("Transfer");
    return true;
}

bool MiniGameDriver::Stuck(float x) {
    if (x > bestX_ + stuckDistance) {
        bestX_ = x;
        sinceProgress_ = 0.0f;
        return false;
    }
    sinceProgress_ += engine::Time::deltaTime();
    return sinceProgress_ >= stuckTime;
}

// Walk right and turn the sword clockwise like a wheel rolling forward: the tip comes down in
// front, on the ground or on the top of the next wall, and levers the knight up and on. Held up
// for a while, back off a little with the sword turning back.
void MiniGameDriver::Steer() {
    const float held = sinceProgress_ - backOffAfter;
    const bool back = held > 0.0f && std::fmod(held, backOffAfter + backOffTime) < backOffTime;
    hands_.Key(true, !back);
    hands_.Key(false, back);
    hands_.Hold("SwordRight", !back);
    hands_.Hold("SwordLeft", back);
}
