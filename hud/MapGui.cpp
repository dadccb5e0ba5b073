/*
 * Draws a square map panel whose width, currentW, drives everything else. StartMe derives all
 * sizes from the map button's width and must run before anything shows. wholemapShow and
 * wholemapHide only start an animation; Update then moves currentW towards its target and
 * re-places the panel. OnGUI picks the drawing by Step: the cropped map around the car when small,
 * otherwise the whole map with its markers, including while it opens or closes.
 */
#include "hud/MapGui.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIUtility.h"
#include "hud/StarsMain.h"
#include "hud/StarsOne.h"
#include "vehicle/GuiButtonRect.h"

namespace {

constexpr float wholeMapScreens = 3.3f;  // the whole map is this many minimaps wide
constexpr float miniPlayerShare = 0.1f;
constexpr float wholeMarkerShare = 0.05f;
constexpr float starMarkerShare = 0.6f;  // of the player marker
constexpr int mapDepth = 1;              // above the pads' drawing, below dialogs

// `part` (0..1 of a sprite) in the texture coordinates of the sprite's texture.
engine::Rect SubUv(const engine::Sprite& sprite, const engine::Rect& part) {
    // For a sprite filling the right half of its texture, uv {0.5, 0, 0.5, 1}, the part {0.2, 0.2,
    // 0.3, 0.3} becomes {0.6, 0.2, 0.15, 0.3}.
    const engine::Rect uv = sprite.uv();
    return {uv.x + part.x * uv.width, uv.y + part.y * uv.height, part.width * uv.width,
            part.height * uv.height};
}

}  // namespace

void MapGui::StartMe() {
    isActive = true;
    if (engine::GameObject* player = engine::GameObject::Find("Player"))
        playerPosition = player->transform();
    FindLevelPositions();
    if (engine::GameObject* stars = engine::GameObject::Find("MainStars"))
        myStars = stars->GetComponent<StarsMain>();
    myButton = GetComponent<GuiButtonRect>();
    if (!myButton) engine::Debug::LogWarning("MapGui: no map button on \"" + name() + "\"");

    const float H = static_cast<float>(engine::Screen::height());
    // Without a button the width is 0, so currentW stays 0 and OnGUI draws nothing.
    wMiniMap = myButton ? myButton->myRect.width : 0.0f;
    // The height limit keeps the square on the screen: a 200 px minimap opens to 660 px, but to
    // 600 on a screen 600 px high.
    wWholeMap = std::min(H, wholeMapScreens * wMiniMap);
    currentW = wMiniMap;
    wMiniPlayer = miniPlayerShare * wMiniMap;
    wWholePlayer = wWholeLevel = wholeMarkerShare * wWholeMap;
    wStar = starMarkerShare * wWholePlayer;
    ratioMap2D3D = wWholeMap / worldSpan;

    Step = stepSmall;
    // PlaceMap needs currentW, and the marker rectangle below needs the rectMap it sets.
    PlaceMap();
    rectMiniPlayer =
        engine::Rect(rectMap.x + (wMiniMap - wMiniPlayer) / 2.0f,
                     rectMap.y + (wMiniMap - wMiniPlayer) / 2.0f, wMiniPlayer, wMiniPlayer);
    centerPlayer = rectMiniPlayer.center();
    rectMiniMap = engine::Rect(0.0f, 0.0f, ZoomMiniMap, ZoomMiniMap);
}

// The mission start points are the children of "Missions".
void MapGui::FindLevelPositions() {
    // Emptied first so that a second StartMe does not list the start points twice.
    allLevelPositions.clear();
    engine::GameObject* missions = engine::GameObject::Find("Missions");
    if (!missions) return;
    for (engine::Transform* child : missions->transform()->children())
        allLevelPositions.emplace_back(child);
}

void MapGui::wholemapShow() {
    if (isActive) BeginAnimation(stepOpening);
}

void MapGui::wholemapHide() {
    if (isActive) BeginAnimation(stepClosing);
}

// Starts from the present width, so reversing halfway does not make the panel jump. The time
// restarts at 0, so even a short way back takes the full animation length.
void MapGui::BeginAnimation(int step) {
    Step = step;
    timeStep = 0.0f;
    wFrom = currentW;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

void MapGui::Update() {
    if (Step != stepOpening && Step != stepClosing) return;
    const float to = Step == stepOpening ? wWholeMap : wMiniMap;
    // At Speed 10 a frame of 0.016 s adds 0.16, so the animation ends on the seventh frame, at
    // 1.12.
    timeStep += engine::Time::deltaTime() * Speed;
    if (timeStep < 1.0f) {
        currentW = engine::Mathf::Lerp(wFrom, to, timeStep);
    } else {
        // The last step sets the exact target, since timeStep has usually run past 1, and then
        // settles Step so that later frames return early.
        currentW = to;
        Step = Step == stepOpening ? stepOpen : stepSmall;
    }
    PlaceMap();
}

// The panel keeps its top-right corner at the screen's.
void MapGui::PlaceMap() {
    const float W = static_cast<float>(engine::Screen::width());
    rectMap = engine::Rect(W - currentW, 0.0f, currentW, currentW);
}

void MapGui::OnGUI() {
    if (!txtMap || !txtMap->texture() || currentW <= 0.0f) return;
    engine::GUI::depth = mapDepth;
    if (Step == stepSmall) {
        DrawMini();
    } else {
        DrawWhole();
    }
}

// The share of the map around the car, with the car's marker in the middle, turned with it.
void MapGui::DrawMini() const {
    // Without a player the minimap shows the middle of the map and no marker.
    engine::Vector2 centre{0.5f, 0.5f};
    if (playerPosition) {
        centre = {playerPosition->position().x / worldSpan + 0.5f,
                  playerPosition->position().z / worldSpan + 0.5f};
    }
    // ZoomMiniMapDIV2 has to stay half of ZoomMiniMap or the car leaves the centre. A car at x =
    // 340 gives 340 / 3400 + 0.5 = 0.6, so the crop runs from 0.45 to 0.75.
    const engine::Rect part(centre.x - ZoomMiniMapDIV2, centre.y - ZoomMiniMapDIV2, ZoomMiniMap,
                            ZoomMiniMap);
    engine::GUI::DrawTextureWithTexCoords(rectMap, txtMap->texture(), SubUv(*txtMap, part));
    if (!txtPlayer || !playerPosition) return;
    // The rotation changes the shared GUI matrix; if it were not put back, whatever is drawn next
    // would be turned as well.
    const engine::Matrix4x4 saved = engine::GUI::matrix;
    engine::GUIUtility::RotateAroundPivot(playerPosition->eulerAngles().y, centerPlayer);
    engine::GUI::DrawTextureWithTexCoords(rectMiniPlayer, txtPlayer->texture(), txtPlayer->uv());
    engine::GUI::matrix = saved;
}

void MapGui::DrawWhole() const {
    engine::GUI::DrawTextureWithTexCoords(rectMap, txtMap->texture(), txtMap->uv());
    // Markers grow with the panel: at half the full width they are drawn at half size.
    const float scale = wWholeMap > 0.0f ? currentW / wWholeMap : 0.0f;
    for (const auto& level : allLevelPositions) {
        if (level) DrawMarker(txtLevel.get(), level->position(), wWholeLevel * scale);
    }
    if (myStars) {
        for (const auto& star : myStars->allStars) {
            if (!star) continue;
            // Taken stars stay on the map with the other icon, although their objects are switched
            // off.
            DrawMarker(star->Available ? txtStarOn.get() : txtStarOff.get(),
                       star->transform()->position(), wStar * scale);
        }
    }
    // Drawn last so that the car's marker lies over the others.
    if (playerPosition)
        DrawMarker(txtPlayer.get(), playerPosition->position(), wWholePlayer * scale);
}

void MapGui::DrawMarker(const engine::Sprite* sprite, const engine::Vector3& world,
                        float side) const {
    if (!sprite || !sprite->texture()) return;
    // On a 660 px panel, x = 850 lands at 0.75, 495 px from its left edge; z = 850 lands at 0.25,
    // 165 px below its top.
    const float x = rectMap.x + (world.x / worldSpan + 0.5f) * currentW;
    const float y = rectMap.y + (0.5f - world.z / worldSpan) * currentW;  // GUI y grows downwards
    engine::GUI::DrawTextureWithTexCoords(
        engine::Rect(x - side / 2.0f, y - side / 2.0f, side, side), sprite->texture(),
        sprite->uv());
}
