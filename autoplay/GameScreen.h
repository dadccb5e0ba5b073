#pragma once

#include <optional>
#include <vector>

#include "autoplay/CarView.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine
class ArrestBeacon;
class AICarController;
class Beacon;
class CheckWarn;
class Clignote;
class CarPhysics;
class GuiButton;
class GyroManage;
class ManageDialog;
class VehicleController;

// What a player of the city sees, read from the scene without touching any game logic: the
// buttons on screen (the call panel, the briefing, the result and pause dialogs), the suspect's
// marker, the car's pose and speed, the lights, and where the lights button is. The widgets are
// looked up by name once and again whenever a reference has gone stale.
class GameScreen {
public:
    enum class Widget {
        Accept,
        Refuse,
        Go,
        WinContinue,
        WinRetry,
        LostRetry,
        LostAbort,
        PauseResume,
        PauseRespawn,
        PauseHome,
        PauseGarage,
        MissionsClose,
        AchievementClose,
        CoinOffer,
        TimeOffer,
        Count
    };

    void Refresh();

    // On screen and ready for a finger.
    bool Shows(Widget widget) const;
    engine::Button* Find(Widget widget) const;

    // The suspect's marker, while an arrest call has one.
    std::optional<engine::Vector3> Suspect() const;
    // The marker of a drive-to-goal call's goal, while one stands in the city.
    std::optional<engine::Vector3> Goal() const;
    // A course's glowing ring, or its blinking finish once the rings are passed: where it is
    // and the way through it (flat, unit).
    struct Gate {
        engine::Vector3 position;
        engine::Vector3 way;
    };
    std::optional<Gate> CourseGate() const;
    // The top-speed run's panel is up.
    bool SpeedRunShown() const;
    // The car an escort follows, while one is out.
    std::optional<engine::Vector3> Escorted() const;
    std::optional<CarView> Car() const;
    const engine::GameObject* carObject() const { return car_.get(); }
    // The car has its lights and siren on.
    bool LightsOn() const;
    // The driving controls are on screen.
    bool ControlsShown() const;
    // The lights button's touch area, bottom-left screen pixels.
    std::optional<engine::Rect> LightsButton() const;
    // The pause dialog's quality slider, bottom-left screen pixels, while it is shown.
    std::optional<engine::Rect> QualitySlider() const;

private:
    void RefreshMission();

    engine::Ref<engine::Button> widgets_[static_cast<int>(Widget::Count)];
    engine::Ref<ArrestBeacon> beacon_;
    engine::Ref<engine::GameObject> mission_;
    engine::Ref<Beacon> goal_;
    std::vector<engine::Ref<CheckWarn>> rings_;
    engine::Ref<Clignote> finish_;
    engine::Ref<engine::GameObject> speedPanel_;
    engine::Ref<AICarController> escorted_;
    engine::Ref<engine::GameObject> car_;
    engine::Ref<CarPhysics> physics_;
    engine::Ref<GyroManage> lights_;
    engine::Ref<VehicleController> controller_;
    engine::Ref<GuiButton> lightsButton_;
    engine::Ref<engine::GameObject> controls_;
    engine::Ref<engine::GameObject> qualitySlider_;
    engine::Ref<ManageDialog> dialogs_;
};
