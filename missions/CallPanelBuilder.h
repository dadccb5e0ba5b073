#pragma once

namespace engine {
class GameObject;
}
class ArrestBeacon;
class CanvasMission;
class ManageMission;
class PoliceCity;

// The dispatch's screen furniture in the city: the 911 panel "CanvasMission" (the coin total in
// free driving; the call with its "btAccept" and "btRefuse" buttons during an offer), the
// screen-edge arrow "ArrestBeacon" on the driving HUD, and the mission's reward buttons
// "CoinButton", "SpeedButton" and "GetTimeButton" 1 to 3. Call inside the scene's construction scope.
class CallPanelBuilder {
public:
    CallPanelBuilder() = delete;

    static constexpr int sortingOrder = 4;  // over the driving HUD, under the dialogs

    static CanvasMission* Build();
    static ArrestBeacon* BuildArrestBeacon();
    // Hidden until a mission is launched; the mission lifecycle shows them by kind.
    static void BuildRewardButtons(ManageMission& manager);

private:
    static engine::GameObject* Canvas();
    static void BuildFreeFlight(engine::GameObject* canvas, CanvasMission& panel);
    static void BuildInstruction(engine::GameObject* canvas, CanvasMission& panel);
    static void BuildAnswers(engine::GameObject* call, CanvasMission& panel);
};
