#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine
class SwordTrigger;

// The dragon at the end of every stage: its eyes, its fire, its words and the stage-end
// triggers in its room, one per stage in stage order.
class Dragon : public engine::Behaviour {
public:
    static inline engine::Ref<Dragon> Instance;

    std::vector<std::shared_ptr<engine::Sprite>> dragon_Sprites;
    engine::SpriteRenderer* dragon_Renderer = nullptr;
    engine::GameObject* dragon_Fire = nullptr;
    std::vector<SwordTrigger*> triggers;
    engine::GameObject* dragon_Dialog = nullptr;
    engine::Text* dialog = nullptr;

    void Awake() override;

    // Re-arms every trigger ("NewGame").
    void Reset();
    // Re-arms the triggers of stage `stage` and later; earlier ones keep their state, so a stage
    // played again can end again while the stages already passed stay behind.
    void ArmFrom(int stage);
    void Set_EyeScale(int i);
    void Show_Dialog(const std::string& msg);
    void Hide_Dialog();
    void Set_Fire(bool on);

    int eyeScale() const { return eyeScale_; }

private:
    int eyeScale_ = -1;
};
