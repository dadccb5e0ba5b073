#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"

class GuiButtonRect;
class StarsMain;

// The map panel in the top-right corner: a minimap square around the car that opens into the
// whole map and closes again, each in a tenth of a second. Rectangles are GUI pixels with the
// origin at the top left; the whole map spans 3400 m with world 0 in its middle, +x to the
// right and +z (north) up.
class MapGui : public engine::Behaviour {
public:
    static constexpr float worldSpan = 3400.0f;  // m across the whole map
    static constexpr int stepSmall = 0;
    static constexpr int stepOpening = 1;
    static constexpr int stepClosing = 2;
    static constexpr int stepOpen = 3;

    bool isActive = true;      // cleared while a mission runs
    float Speed = 10.0f;       // animation lengths per second
    float ZoomMiniMap = 0.3f;  // share of the whole map the minimap shows
    float ZoomMiniMapDIV2 = 0.15f;

    float wMiniMap = 0.0f;
    float wWholeMap = 0.0f;
    float currentW = 0.0f;
    float wFrom = 0.0f;
    float wMiniPlayer = 0.0f;
    float wWholePlayer = 0.0f;
    float wWholeLevel = 0.0f;
    float wStar = 0.0f;

    engine::Rect rectMap;
    engine::Rect rectMiniPlayer;
    engine::Rect rectMiniMap;
    engine::Vector2 centerPlayer;

    int Step = stepSmall;
    float timeStep = 0.0f;      // 0..1 through the animation
    float ratioMap2D3D = 0.0f;  // whole-map pixels per metre

    engine::Ref<engine::Transform> playerPosition;
    std::vector<engine::Ref<engine::Transform>> allLevelPositions;
    engine::Ref<GuiButtonRect> myButton;
    engine::Ref<StarsMain> myStars;

    std::shared_ptr<engine::Sprite> txtMap;
    std::shared_ptr<engine::Sprite> txtPlayer;
    std::shared_ptr<engine::Sprite> txtLevel;
    std::shared_ptr<engine::Sprite> txtStarOn;
    std::shared_ptr<engine::Sprite> txtStarOff;

    // Called by the control layout once the map button's rectangle is set.
    void StartMe();
    void wholemapShow();
    void wholemapHide();
    // A world x or z (m) as a whole-map pixel coordinate, 0 landing in the middle.
    float ProjectionMap(float v) const { return ratioMap2D3D * v + wWholeMap / 2.0f; }

    void Update() override;
    void OnGUI() override;

private:
    void BeginAnimation(int step);
    void PlaceMap();
    void FindLevelPositions();
    void DrawMini() const;
    void DrawWhole() const;
    void DrawMarker(const engine::Sprite* sprite, const engine::Vector3& world, float side) const;
};
