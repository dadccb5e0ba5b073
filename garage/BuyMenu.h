#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The shop view: its rate button offers itself only until the player has rated.
class BuyMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Button> RatePanel;

    void OnEnable() override;
};
