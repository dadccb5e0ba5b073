#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {
class GUIStyle;
class Sprite;
class Texture2D;
}  // namespace engine
class CarPhysics;
class ManageGUI;

// The dashboard under the pause button, drawn in the immediate-mode GUI pass: the speed plate,
// and outside a mission the fuel gauge, the mission-list button (blinking for a while after
// the city starts) and the rank badge. Every frame it advances the odometer while a mission
// runs (Step 1) and burns fuel in Step 1 without a mission, which only the unwired Forward
// command enters; so in play the gauge keeps its saved level and the odometer counts mission
// driving.
class ToolBoard : public engine::Behaviour {
public:
    static constexpr float plateWidth = 115.2f;  // virtual units: 256 x 50 pictures at 45 %
    static constexpr float plateHeight = 22.5f;
    static constexpr float kmPerMetre = 0.003f;  // the odometer's own scale
    static constexpr float fuelPerMetre = 0.00015f;
    static constexpr float blinkEnd = 40.0f;     // countM: 20 s of blinking at most

    engine::Ref<ManageGUI> myGui;          // on "GuiControl"
    engine::Ref<CarPhysics> myAircraft;    // on "Player"
    engine::Rect rectImgSpeed, rectLabelSpeed, rectTexture, rectTextureFill, rectMissions, rectRank;
    int tailleTexte = 0;
    std::shared_ptr<engine::Texture2D> SpeedTxt, JaugeFuel, JaugeFill, missionNormal, missionActive;
    std::vector<std::shared_ptr<engine::Sprite>> Ranks;  // the thirteen badges, index 0 first
    float fillwaterMin = 0.0f;
    float fillwaterMax = 0.0f;
    float FillFuelCL = 1.0f;
    bool warnMission = true;
    bool warnMissionGUI = true;
    bool mActive = false;
    float countM = 0.0f;
    int countDisable = -1;
    int curPalierRank = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnGUI() override;

    void Layout();
    // The board on "AllControls", or null outside the city.
    static ToolBoard* Find();

private:
    static float SavedFuel();
    void Blink(float dt);
    void Drive(float speed, float dt);
    void FitStyles();
    float CarSpeed() const;

    // Looked up once: the board draws every frame.
    engine::GUIStyle* speedStyle_ = nullptr;
    engine::GUIStyle* missionsStyle_ = nullptr;
    long shownSpeed_ = 0;
    std::string speedLabel_ = "0 km/h";
};
