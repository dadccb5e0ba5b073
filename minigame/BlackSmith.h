#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The blacksmith at the start of the course, who comments on the knight's sword.
class BlackSmith : public engine::Behaviour {
public:
    static inline engine::Ref<BlackSmith> Instance;

    engine::GameObject* obj_Dialog = nullptr;
    engine::Text* text_Dialog = nullptr;

    void Awake() override;

    // An empty message shows the bubble with its old words.
    void Show_Dialog(const std::string& msg);
    void Hide_Dialog();
};
