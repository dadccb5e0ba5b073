#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class CheckPointItem;
class SwordTrigger;

// The course: stage n lays the first n pieces end to end, 30 units apart, with the dragon's room
// after them. It also runs the stage end, the sequence that starts when the sword reaches into
// the room.
class StageMgr : public engine::Behaviour {
public:
    static inline engine::Ref<StageMgr> Instance;
    static constexpr float pieceLength = 30.0f;
    // The skip beyond the last checkpoint lands this high above the dragon.
    static constexpr float aboveDragon = 6.0f;

    std::vector<engine::GameObject*> stages;
    engine::GameObject* DragonRoom = nullptr;
    std::vector<CheckPointItem*> checkPoints;
    int activeStage = 1;
    bool stage_Completed = false;

    void Awake() override;
    void Start() override;

    void Set_Stage(int stageNum);
    void Reset(bool newGame);
    void Next_Stage();
    void Next_CheckPoint();
    int Get_CheckPointIndex(const CheckPointItem* item) const;
    bool isLastStage() const { return activeStage == static_cast<int>(stages.size()); }

    // Starts the end of the current stage for `trigger`; nothing while one runs.
    void Begin_StageEnd(SwordTrigger& trigger);
    // "Home" and "NewGame" end a stage end where it is.
    void Stop_StageEnd();

private:
    engine::Coroutine StageEnd(engine::Ref<SwordTrigger> trigger);
    void SetCameraBounds() const;

    std::uint64_t stageEnd_ = 0;
};
