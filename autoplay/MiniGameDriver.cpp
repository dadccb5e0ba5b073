#include "autoplay/MiniGameDriver.h"

#include <cmath>
#include <iterator>

#include "autoplay/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "minigame/PlayerActor.h"
#include "minigame/PlayerController.h"
#include "minigame/StageMgr.h"
#include "minigame/Sword.h"

namespace {

// Below the course's ground: the knight fell off somewhere.
constexpr float fallenBelow = -2.0f;
// The offer is looked at this long into stage 1 and stage 2.
constexpr float offerAfter = 1.5f;

constexpr const char* holdButtons[] = {"MoveLeft", "MoveRight", "SwordLeft", "SwordRight"};
// What a random press may try; those not on screen at the moment take no tap.
constexpr const char* gameButtons[] = {"Reset",   "Transfer",       "Home",
                                       "NewGame", "TransferReward", "TransferCancel"};

}  // namespace

void MiniGameDriver::Start() {
    ++visits_;
    const AutoplayOptions& options = Autoplay::options();
    if (options.randomInputs) randomInputs_.emplace();
    poses_.emplace(options.randomInputs);
    playOn_ = options.randomInputs && !options.fromMenu;
}

void MiniGameDriver::Update() {
    if (!PosesAreSound()) return;
    hands_.Update();
    Unsettle();
    if (hands_.tapping()) return;
    if (MiniGameHands::Shows("Result")) {
        hands_.LetGo();
        if (!hands_.Tap(playOn_ ? "NewGame" : "Home", "Result")) return;
        if (playOn_) {
            cancelled_ = rewarded_ = false;  // a new game tries the skip offer again
        } else {
            leaving_ = true;
        }
        return;
    }
    if (MiniGameHands::Shows("MenuView")) {
        hands_.LetGo();
        // One tap on the way back: the menu view stays up until the scene goes, and a second
        // finger going down then would still be down in the next visit.
        if (!leaving_) {
            hands_.Tap("Start");
        } else if (!wentBack_) {
            wentBack_ = hands_.Tap("Back");
        }
        return;
    }
    if (MiniGameHands::Shows("Controls")) {
        leaving_ ? Leave() : Play();
        return;
    }
    hands_.LetGo();
}

bool MiniGameDriver::PosesAreSound() {
    const PlayerController* controller = PlayerController::Instance.get();
    const engine::GameObject* knight =
        controller && controller->player ? controller->player->gameObject() : nullptr;
    const std::string bad = poses_->Check(knight, engine::Time::unscaledDeltaTime());
    if (bad.empty()) return true;
    Autoplay::Fail("the pose of \"" + bad + "\" is not a number");
    return false;
}

// Random presses on top of the play, but none in the menu view: its back button would end the
// mini-game's part of the run.
void MiniGameDriver::Unsettle() {
    if (!randomInputs_) return;
    if (MiniGameHands::Shows("MenuView")) {
        randomInputs_->Release();
        return;
    }
    randomInputs_->Update(engine::Time::unscaledDeltaTime(), HoldButtons(), [this] {
        hands_.Tap(gameButtons[engine::Random::Range(0, static_cast<int>(std::size(gameButtons)))]);
    });
}

std::vector<engine::Rect> MiniGameDriver::HoldButtons() {
    std::vector<engine::Rect> buttons;
    for (const char* name : holdButtons) {
        if (engine::GameObject* button = MiniGameHands::Find(name, "Controls"))
            buttons.push_back(engine::RectTransform::Of(button)->screenRect());
    }
    return buttons;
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

// Stage 1: open the offer and refuse it; stage 2: open it and watch the video. An offer on
// screen is answered by the same rule whoever opened it (random presses do), and one asked for
// that never comes up (the stage was ending) is given up after a while.
bool MiniGameDriver::Skip(int stage) {
    if (!MiniGameHands::Shows("TransferPopup")) {
        if (offer_ == Offer::Answered) offer_ = Offer::None;
    } else if (offer_ != Offer::Answered) {
        const bool take = stage == 2;
        if (!hands_.Tap(take ? "TransferReward" : "TransferCancel", "TransferPopup")) return true;
        offer_ = Offer::Answered;
        (take ? rewarded_ : cancelled_) = true;
        return true;
    }
    if (offer_ == Offer::Asked) {
        offerWait_ -= engine::Time::unscaledDeltaTime();
        if (offerWait_ > 0.0f) return true;
        offer_ = Offer::None;
    }
    const bool due = stageTime_ >= offerAfter && ((stage == 1 && !cancelled_) ||
                                                   (stage == 2 && !rewarded_));
    if (!due) return false;
    hands_.LetGo();
    if (hands_.Tap("Transfer")) offer_ = Offer::Asked;
    offerWait_ = offerPatience;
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
