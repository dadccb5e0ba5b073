/*
 * Runs the dashboard: speed plate, fuel gauge, missions button and rank badge. Awake loads the
 * saved values and pictures, and Start lays out the rectangles below the pause button. Update then
 * adds distance, burns fuel and times the blinking of the missions button, and OnGUI draws the
 * result. Blinking uses two flags: warnMission runs the timer, and warnMissionGUI lets the drawing
 * restore the normal picture afterwards.
 */
#include "hud/ToolBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/RankBadge.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Sprite.h"
#include "hud/ManageGUI.h"
#include "missions/ManageMission.h"
#include "missions/RankSprites.h"
#include "vehicle/CarPhysics.h"

namespace {

// Gives an empty reference when either the object or its component is missing.
template <class T>
engine::Ref<T> Lookup(const char* object) {
    engine::GameObject* found = engine::GameObject::Find(object);
    return engine::Ref<T>(found ? found->GetComponent<T>() : nullptr);
}

void LoadPicture(std::shared_ptr<engine::Texture2D>& picture, const char* path) {
    // A picture that is already set is kept; the path is only a fallback.
    if (!picture) picture = engine::Resources::Load<engine::Texture2D>(path);
}

}  // namespace

ToolBoard* ToolBoard::Find() {
    engine::GameObject* controls = engine::GameObject::Find("AllControls");
    return controls ? controls->GetComponent<ToolBoard>() : nullptr;
}

// A stored level outside 0..1 (or not a number) would draw a gauge past its frame and burn for
// ever: it is a full tank again, and written back.
float ToolBoard::SavedFuel() {
    const float saved = PrefKeys::fuel.Get();
    // Both comparisons are false for NaN, so it falls through to the refill, as does a level of
    // exactly 0.
    if (saved > 0.0f && saved <= 1.0f) return saved;
    PrefKeys::fuel.Set(1.0f);
    engine::PlayerPrefs::Save();
    return 1.0f;
}

void ToolBoard::Awake() {
    myGui = Lookup<ManageGUI>("GuiControl");
    myAircraft = Lookup<CarPhysics>("Player");
    FillFuelCL = SavedFuel();
    Config::DistanceKM = PrefKeys::distancekm.Get();
    Config::MaxSpeed = PrefKeys::maxspeed.Get();
    if (Ranks.empty()) Ranks = RankSprites::Ranks();
    LoadPicture(SpeedTxt, "hud/speedPlate");
    LoadPicture(JaugeFuel, "hud/fuelGauge");
    LoadPicture(JaugeFill, "hud/fuelFill");
    LoadPicture(missionNormal, "hud/missionNormal");
    LoadPicture(missionActive, "hud/missionActive");
}

void ToolBoard::Start() {
    // Left until Start because it reads ManageGUI's rectPause, which that class fills in its
    // Awake.
    Layout();
}

void ToolBoard::Layout() {
    const float ratio = Config::WidthRatio;
    const float w = plateWidth * ratio;
    const float h = plateHeight * ratio;
    const float pauseBottom = myGui ? myGui->rectPause.y + myGui->rectPause.height : 0.0f;
    // The rows stack downwards, each placed from the yMax of the one above. With a ratio of 1 and
    // a pause button ending at 100, the speed plate starts at 98.
    rectImgSpeed = {0.0f, pauseBottom - 2.0f * ratio, w, h};
    tailleTexte = static_cast<int>(std::lround(16.0f * ratio));
    rectLabelSpeed = {0.296875f * w, rectImgSpeed.y, 6.0f * static_cast<float>(tailleTexte), h};
    // The ends of the fuel bar as shares of the plate: a plate 256 px wide gives 58 to 245, so
    // half a tank fills 93.5 px.
    fillwaterMax = 0.95703125f * w;
    fillwaterMin = 0.2265625f * w;
    rectTexture = {0.0f, rectImgSpeed.yMax() + 4.0f * ratio, w, h};
    // The width stays 0 here, as OnGUI sets it from the fuel level on every pass.
    rectTextureFill = {fillwaterMin, rectTexture.y, 0.0f, h};
    rectMissions = {0.0f, rectTexture.yMax() + 4.0f * ratio, w, 0.5f * w};
    const float side = 0.44f * w;
    // Centres the badge: a side of 0.44 w in a row 0.5 w high leaves 0.03 w above and below.
    rectRank = {rectMissions.x + (w - side) / 2.0f, rectMissions.y + (rectMissions.height - side) / 2.0f,
                side, side};
}

float ToolBoard::CarSpeed() const {
    return myAircraft ? myAircraft->Speed : 0.0f;
}

void ToolBoard::Update() {
    const float dt = engine::Time::deltaTime();
    curPalierRank = RankBadge::Step(Config::RANK);
    if (warnMission) Blink(dt);
    // The absolute speed makes reversing add distance and burn fuel too.
    Drive(std::fabs(CarSpeed()), dt);
}

void ToolBoard::Blink(float dt) {
    // countM grows by 2 a second, so the picture changes every half second: normal from 0 to 1,
    // active from 1 to 2, and so on.
    mActive = static_cast<int>(std::floor(countM)) % 2 == 1;
    countM += 2.0f * dt;
    if (countDisable > 0 || countM >= blinkEnd) {
        mActive = false;
        warnMission = false;
    }
}

void ToolBoard::Drive(float speed, float dt) {
    if (Config::Step != Config::stepInGame) return;
    Config::DistanceKM += speed * dt * kmPerMetre;
    // Distance counts during missions as well, but fuel burns only outside them.
    if (Config::MissionStep != Config::mstepNone) return;
    FillFuelCL -= speed * dt * fuelPerMetre;
    if (FillFuelCL > 0.0f) return;
    // An empty tank never stops the car here: it is full again at once, and the new level is
    // saved.
    FillFuelCL = 1.0f;
    PrefKeys::fuel.Set(1.0f);
    engine::PlayerPrefs::Save();
    engine::Trace::Emit("refuel");
}

// Hiding the controls disables the board; the second time (the first is the city's start)
// ends the blinking.
void ToolBoard::OnDisable() {
    // Stops counting once above 0, which is the value Blink takes as its signal to end.
    if (countDisable <= 0) ++countDisable;
}

// Sizes are written into the shared skin, so this must wait until OnGUI has set that skin and
// Layout has set tailleTexte. A text size of 16 gives 13 for the distance style and 18 for the
// missions style.
void ToolBoard::FitStyles() {
    engine::GUISkin& skin = engine::GUI::currentSkin();
    speedStyle_ = &skin.GetStyle("GameLabelSpeed");
    missionsStyle_ = &skin.GetStyle("MissionsBT");
    speedStyle_->fontSize = tailleTexte;
    skin.GetStyle("GameLabelDist").fontSize = static_cast<int>(std::lround(0.8f * tailleTexte));
    missionsStyle_->fontSize = static_cast<int>(std::lround(1.1f * tailleTexte));
}

void ToolBoard::OnGUI() {
    engine::GUI::depth = 2;
    if (Config::guiskin) engine::GUI::skin = Config::guiskin.get();
    if (!speedStyle_) FitStyles();
    if (warnMissionGUI) {
        missionsStyle_->normal.background = mActive ? missionActive : missionNormal;
        // Cleared only after the background is set, so the pass that ends the blinking still puts
        // the normal picture back.
        if (!warnMission) warnMissionGUI = false;
    }
    engine::GUI::DrawTexture(rectImgSpeed, SpeedTxt.get());
    const long shown = std::lround(CarSpeed() * Config::SpeedAdjust);
    // The label text is rebuilt only when the rounded number changes, not on every GUI pass.
    if (shown != shownSpeed_) {
        shownSpeed_ = shown;
        speedLabel_ = std::to_string(shown) + " km/h";
    }
    engine::GUI::Label(rectLabelSpeed, speedLabel_, *speedStyle_);
    // During a mission only the speed plate is shown.
    if (Config::MissionStep != Config::mstepNone) return;
    rectTextureFill.width = (fillwaterMax - fillwaterMin) * FillFuelCL;
    // The fill goes first so that the gauge picture lies over it.
    engine::GUI::DrawTexture(rectTextureFill, JaugeFill.get());
    engine::GUI::DrawTexture(rectTexture, JaugeFuel.get());
    if (engine::GUI::Button(rectMissions, "", *missionsStyle_)) {
        if (ManageMission* manager = Config::myMissionManager.get()) manager->onClickMissionsShow();
    }
    // A rank off the ladder shows the nearest badge.
    if (Ranks.empty()) return;
    // Step -1 maps to badge 0, and with 20 badges a step of 25 shows the last, index 19. The empty
    // check above is needed because clamp requires its upper bound not to be below 0.
    const int index = std::clamp(curPalierRank + 1, 0, static_cast<int>(Ranks.size()) - 1);
    if (Ranks[index]) engine::GUI::DrawTexture(rectRank, Ranks[index]->texture());
}
