#include "autoplay/AutoplayDriver.h"

#include "autoplay/Autoplay.h"
#include "core/Config.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "missions/ArrestationMain.h"
#include "world/CityGenerator.h"

namespace {

constexpr float minRestGap = 90.0f;  // s of driving between two rests in the pause dialog
constexpr float maxRestGap = 240.0f;
constexpr float pauseRetry = 3.0f;  // s before asking again when a pause did not come up
constexpr float minStay = 30.0f;    // s of free driving before going back to the menu
constexpr float maxStay = 90.0f;
constexpr float garageShare = 0.35f;  // of the trips out of the city: the garage, else the menu

}  // namespace

void AutoplayDriver::Awake() {
    const city::CityLayout& city = city::CityGenerator::FreeFlight();
    lookout_ = std::make_unique<Lookout>(city);
    chase_ = std::make_unique<Chase>(city, lookout_.get());
    errand_ = std::make_unique<Errand>(city, *lookout_);
    course_ = std::make_unique<CourseRun>(city);
    speedRun_ = std::make_unique<SpeedRun>(city);
    escort_ = std::make_unique<Escorting>(city);
    const AutoplayOptions& options = Autoplay::options();
    if (options.randomInputs) randomInputs_.emplace();
    poses_.emplace(options.randomInputs);
    untilRest_ = engine::Random::Range(minRestGap, maxRestGap);
    fromMenu_ = options.fromMenu;
    if (fromMenu_) untilLeave_ = engine::Random::Range(minStay, maxStay);
}

void AutoplayDriver::Update() {
    const float real = engine::Time::unscaledDeltaTime();
    const float dt = engine::Time::deltaTime();
    sinceRefresh_ += real;
    const bool look = sinceRefresh_ >= refreshInterval;
    if (look) {
        sinceRefresh_ = 0.0f;
        screen_.Refresh();
    }
    if (const std::string bad = poses_->Check(screen_.carObject(), real); !bad.empty()) {
        Autoplay::Fail("the pose of \"" + bad + "\" is not a number");
        return;
    }
    hands_.Update();
    if (randomInputs_) randomInputs_->Update(real, {}, [this] { hands_.PressPause(); });
    TraceCar(real);
    pauseWait_ -= real;
    const std::optional<CarView> car = screen_.Car();
    if (panels_.Act(hands_, real, fromMenu_, look) || dialogs_.Act(screen_, hands_, real) || !car ||
        !Config::Driving()) {
        hands_.LetGo();
        pilot_.Reset();
        return;
    }
    Drive(*car, dt);
}

void AutoplayDriver::Drive(const CarView& car, float dt) {
    // A paused game is not driven; the next frame decides again.
    if (dt <= 0.0f) return;
    bool onCall = false;
    // The suspect and the escorted car are to be driven at, not kept off.
    lookout_->Look(car, dt, screen_.Escorted() ? screen_.Escorted() : screen_.Suspect());
    const DrivePlan plan = Plan(car, onCall, dt);
    hands_.Drive(pilot_.Toward(car, plan.aim, plan.kmh, dt, plan.ram));
    KeepLightsOn(onCall, dt);
    WatchForTrouble(car, dt);
    MaybeRest(dt);
    if (!fromMenu_) return;
    TakeOffers();
    MaybeLeave(dt);
}

// Once per mission: the coin offer now and then, the time offer when an arrest's clock runs
// short.
void AutoplayDriver::TakeOffers() {
    if (Config::MissionStep != Config::mstepInGame) {
        offersDecided_ = false;
        return;
    }
    if (!offersDecided_) {
        offersDecided_ = true;
        wantCoins_ = engine::Random::value() < coinShare;
        wantTime_ = true;
    }
    using Widget = GameScreen::Widget;
    if (wantCoins_ && screen_.Shows(Widget::CoinOffer))
        wantCoins_ = !hands_.Press(screen_.Find(Widget::CoinOffer));
    const ArrestationMain* arrest = ArrestationMain::Instance.get();
    if (wantTime_ && arrest && arrest->mytime < timeShort && screen_.Shows(Widget::TimeOffer))
        wantTime_ = !hands_.Press(screen_.Find(Widget::TimeOffer));
}

// Between calls, now and then, back to the menu or to the garage through the pause dialog; the
// menu's and the garage's drivers bring the car back.
void AutoplayDriver::MaybeLeave(float dt) {
    if (Config::MissionStep != Config::mstepNone) return;
    untilLeave_ -= dt;
    if (untilLeave_ > 0.0f) return;
    untilLeave_ = engine::Random::Range(minStay, maxStay);
    const bool garage = engine::SceneManager::HasScene("Garage") && engine::Random::value() < garageShare;
    AskForPause(garage ? DialogPlayer::PauseIntent::Garage : DialogPlayer::PauseIntent::Home, 0.0f);
}

// What the screen shows decides the drive: a top-speed run's panel, an escorted car, a
// course's ring, a goal's marker, the suspect's, or none of them.
DrivePlan AutoplayDriver::Plan(const CarView& car, bool& onCall, float dt) {
    if (screen_.SpeedRunShown()) {
        onCall = true;
        return speedRun_->Next(car, dt);
    }
    speedRun_->Forget();
    if (const std::optional<engine::Vector3> escorted = screen_.Escorted()) {
        onCall = true;
        return escort_->Next(car, *escorted, dt);
    }
    escort_->Forget();
    if (const std::optional<GameScreen::Gate> gate = screen_.CourseGate()) {
        onCall = true;
        return course_->Next(car, gate->position, gate->way, dt);
    }
    course_->Forget();
    if (const std::optional<engine::Vector3> goal = screen_.Goal()) {
        onCall = true;
        return errand_->Next(car, *goal, dt);
    }
    errand_->Forget();
    const std::optional<engine::Vector3> suspect = screen_.Suspect();
    // A call with no suspect tells its place only once taken: the car stops to hear it rather
    // than wander off, maybe away from it.
    if (!suspect && screen_.Shows(GameScreen::Widget::Accept)) return {car.position, 0.0f, false};
    // The marker shows during the offer as well; the chase begins once the call is taken.
    onCall = suspect && !screen_.Shows(GameScreen::Widget::Accept);
    return chase_->Next(car, suspect, dt);
}

void AutoplayDriver::KeepLightsOn(bool chasing, float dt) {
    lightsWait_ -= dt;
    if (!chasing || screen_.LightsOn() || lightsWait_ > 0.0f) return;
    if (const std::optional<engine::Rect> button = screen_.LightsButton()) {
        hands_.Tap(*button);
        lightsWait_ = lightsRetry;
    }
}

void AutoplayDriver::WatchForTrouble(const CarView& car, float dt) {
    flipped_ = car.upright ? 0.0f : flipped_ + dt;
    if (pilot_.stuckForGood() || flipped_ > flippedTimeout)
        AskForPause(DialogPlayer::PauseIntent::Respawn, 0.0f);
}

void AutoplayDriver::MaybeRest(float dt) {
    untilRest_ -= dt;
    if (untilRest_ > 0.0f) return;
    untilRest_ = engine::Random::Range(minRestGap, maxRestGap);
    AskForPause(DialogPlayer::PauseIntent::Rest, engine::Random::Range(1.0f, 4.0f));
}

void AutoplayDriver::AskForPause(DialogPlayer::PauseIntent intent, float rest) {
    if (pauseWait_ > 0.0f) return;
    pauseWait_ = pauseRetry;
    if (!hands_.PressPause()) return;
    dialogs_.ExpectPause(intent, rest);
    pilot_.Reset();
    flipped_ = 0.0f;
}

void AutoplayDriver::TraceCar(float dt) {
    sinceTrace_ += dt;
    if (sinceTrace_ < traceInterval) return;
    sinceTrace_ -= traceInterval;
    const std::optional<CarView> car = screen_.Car();
    if (!car) return;
    engine::Trace::Emit("car")
        .Float("x", car->position.x)
        .Float("y", car->position.y)
        .Float("z", car->position.z)
        .Float("speed", car->speed);
}
