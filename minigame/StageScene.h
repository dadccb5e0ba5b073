#pragma once

#include "minigame/CourseDescription.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class BlackSmith;
class Dragon;
class StageMgr;

// The level scene "Stage", loaded on top of "Main": the course pieces with their checkpoints,
// the dragon's room, the knight with his sword, the blacksmith and the speech bubbles.
class StageScene {
public:
    static constexpr const char* name = "Stage";

    static void Build(engine::Scene& scene);

private:
    static BlackSmith* AddPieces(const CourseDescription& course, StageMgr& stages);
    static engine::GameObject* AddRoom(const CourseDescription::Room& room, Dragon*& dragon);
    static Dragon* AddDragon(const CourseDescription::Room& room, engine::GameObject* parent);
    static BlackSmith* AddSmith(engine::GameObject* firstPiece);
    static void AddBubbles(BlackSmith* smith, Dragon* dragon);
};
