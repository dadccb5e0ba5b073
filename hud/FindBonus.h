#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The panel that tells the player a star paid: the amount and the progress out of ten.
class FindBonus : public engine::Behaviour {
public:
    static constexpr float showSeconds = 8.0f;

    engine::Ref<engine::Text> txtText;
    engine::Ref<engine::Text> txtText2;

    void Start() override;
};
