/*
 * Finds the city's objects by scene name, type or parent and keeps references to them, which the
 * queries then read to report buttons, markers and the car's pose. Refresh has to run before the
 * queries and again as scenes and calls change, because the queries do no searching themselves.
 * What belongs to a call is found through its mission object and dropped as a whole once that
 * object is gone or inactive.
 */
#include "autoplay/GameScreen.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "missions/ArrestBeacon.h"
#include "missions/Beacon.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "traffic/AICarController.h"
#include "missions/CheckWarn.h"
#include "hud/Clignote.h"
#include "missions/ManageDialog.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/GuiButton.h"
#include "vehicle/GyroManage.h"
#include "vehiclekit/VehicleController.h"

namespace {

// The scene names of the widgets, in the order of GameScreen::Widget.
constexpr const char* widgetNames[] = {
    "btAccept",  "btRefuse",    "BtGo",         "WinContinue",   "WinRetry",         "LostRetry",
    "LostAbort", "PauseResume", "PauseRespawn", "PauseHome",     "PauseGarage",      "MissionsClose",
    "AchievementClose", "CoinButton", "GetTimeButton",
};
// Catches a widget added to the enum without a name here, but not two names in the wrong order.
static_assert(std::size(widgetNames) == static_cast<std::size_t>(GameScreen::Widget::Count));

// Searches only while the reference is empty. If the object is absent, or lacks the component, the
// reference stays empty and the next Refresh tries again.
template <class T>
void Lookup(engine::Ref<T>& ref, const char* object) {
    if (ref) return;
    if (engine::GameObject* found = engine::GameObject::Find(object))
        ref = found->GetComponent<T>();
}

}  // namespace

void GameScreen::Refresh() {
    // Comes first because the celebration test below reads it.
    if (!dialogs_) dialogs_ = ManageDialog::Find();
    // The celebration's button comes and goes with it: looked for only while one is up.
    const bool celebrating = dialogs_ && dialogs_->activeAchievement;
    for (int i = 0; i < static_cast<int>(Widget::Count); ++i) {
        if (i != static_cast<int>(Widget::AchievementClose) || celebrating)
            Lookup(widgets_[i], widgetNames[i]);
    }
    if (!beacon_) beacon_ = engine::GameObject::FindObjectOfType<ArrestBeacon>(true);
    RefreshMission();
    if (!car_) car_ = engine::GameObject::Find("Player");
    // The car's components are taken from the car object, so they can be filled only once that has
    // been found.
    if (car_ && !physics_) physics_ = car_->GetComponent<CarPhysics>();
    if (car_ && !lights_) lights_ = car_->GetComponent<GyroManage>();
    if (car_ && !controller_) controller_ = car_->GetComponent<VehicleController>();
    Lookup(lightsButton_, "BreakButton");
    if (!controls_) controls_ = engine::GameObject::Find("AllControls");
    if (!qualitySlider_) qualitySlider_ = engine::GameObject::Find("SliderQuality");
}

// Null while the widget has not been found. A button that is returned may still be hidden, which
// is what Shows tests.
engine::Button* GameScreen::Find(Widget widget) const {
    return widgets_[static_cast<int>(widget)].get();
}

bool GameScreen::Shows(Widget widget) const {
    const engine::Button* button = Find(widget);
    return button && button->isActiveAndEnabled() && button->IsInteractable();
}

// Needs an active beacon that also has a target; the position is the target's, not the beacon's.
std::optional<engine::Vector3> GameScreen::Suspect() const {
    if (!beacon_ || !beacon_->gameObject()->activeInHierarchy() || !beacon_->Target) return {};
    return beacon_->Target->position();
}

std::optional<engine::Vector3> GameScreen::Goal() const {
    if (!goal_ || !goal_->isActiveAndEnabled()) return {};
    return goal_->transform()->position();
}

// What a launched call put in the city is looked for once, in its mission object: a scene-wide
// search every second would cost more than the driving.
void GameScreen::RefreshMission() {
    // While the mission object stays active its parts are kept and nothing is searched.
    if (mission_ && mission_->activeInHierarchy()) return;
    // All the parts are cleared together, so that no marker, ring or car of an ended call is
    // reported during the next one.
    mission_ = nullptr;
    goal_ = nullptr;
    rings_.clear();
    finish_ = nullptr;
    speedPanel_ = nullptr;
    escorted_ = nullptr;
    const OneRMission* call = Config::currentRMISSION.get();
    if (Config::MissionStep != Config::mstepInGame || !call || call->PrefabID == 0) return;
    engine::GameObject* found =
        engine::GameObject::Find(ManageMission::MissionObjectName(call->PrefabID));
    // An object that is not active yet is not kept, so the following Refresh looks for it again.
    if (!found || !found->activeInHierarchy()) return;
    mission_ = found;
    goal_ = found->GetComponentInChildren<Beacon>();
    finish_ = found->GetComponentInChildren<Clignote>();
    for (CheckWarn* ring : found->GetComponentsInChildren<CheckWarn>(true)) rings_.emplace_back(ring);
    if (engine::Transform* panel = found->transform()->Find("ReachSpeedUI"))
        speedPanel_ = panel->gameObject();
    escorted_ = found->GetComponentInChildren<AICarController>();
}

// A course is recognised by its finish: without an active one there is no gate, even if a ring is
// lit. An active ring takes precedence over the finish, which counts only while it is warning.
// Should several rings be active, the last in the list wins.
std::optional<GameScreen::Gate> GameScreen::CourseGate() const {
    if (!finish_ || !finish_->isActiveAndEnabled()) return {};
    const engine::Transform* at = nullptr;
    for (const engine::Ref<CheckWarn>& ring : rings_) {
        if (ring && ring->isActive && ring->gameObject()->activeInHierarchy()) at = ring->transform();
    }
    if (!at && finish_->isWarning) at = finish_->transform();
    if (!at) return {};
    const engine::Vector3 f = at->forward();
    // Dropping the height and normalizing keeps the way a unit vector on sloping ground: (0.48,
    // 0.6, 0.64) becomes (0.6, 0, 0.8).
    return Gate{at->position(), engine::Vector3{f.x, 0.0f, f.z}.normalized()};
}

bool GameScreen::SpeedRunShown() const {
    return speedPanel_ && speedPanel_->activeInHierarchy();
}

std::optional<engine::Vector3> GameScreen::Escorted() const {
    if (!escorted_ || !escorted_->isActiveAndEnabled()) return {};
    return escorted_->transform()->position();
}

// Empty without an active car. A missing physics component gives speed 0, and a missing controller
// leaves the view's own steering default.
std::optional<CarView> GameScreen::Car() const {
    if (!car_ || !car_->activeInHierarchy()) return {};
    const engine::Transform* t = car_->transform();
    CarView view;
    view.position = t->position();
    const engine::Vector3 f = t->forward();
    view.forward = engine::Vector3{f.x, 0.0f, f.z}.normalized();
    view.speed = physics_ ? physics_->Speed : 0.0f;
    // The height of the up vector is the cosine of the tilt, so the car counts as upright to about
    // 72 degrees; on its side the value is near 0.
    view.upright = t->up().y > 0.3f;
    if (controller_) view.steering = controller_->steering;
    return view;
}

std::optional<engine::Rect> GameScreen::QualitySlider() const {
    if (!qualitySlider_ || !qualitySlider_->activeInHierarchy()) return {};
    return engine::RectTransform::Of(qualitySlider_.get())->screenRect();
}

bool GameScreen::LightsOn() const {
    return lights_ && lights_->isActive;
}

bool GameScreen::ControlsShown() const {
    return controls_ && controls_->activeInHierarchy();
}

// The component must be enabled and its own isActive flag set as well, or there is no area to
// press.
std::optional<engine::Rect> GameScreen::LightsButton() const {
    if (!lightsButton_ || !lightsButton_->isActiveAndEnabled() || !lightsButton_->isActive)
        return {};
    return lightsButton_->touchZone;
}
