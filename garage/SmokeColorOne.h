#pragma once

#include "engine/math/Color.h"
#include "garage/ShopItem.h"

// A colour of the tyre-smoke panel.
class SmokeColorOne : public ShopItem {
public:
    engine::Color SmokeColor = engine::Color::white();

    std::string UnlockKey() const override;
};
