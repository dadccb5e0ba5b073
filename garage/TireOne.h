#pragma once

#include "garage/ShopItem.h"

// A tyre of the tyre panel; `ID` is its model's number ("tire/Tire" + ID).
class TireOne : public ShopItem {
public:
    std::string UnlockKey() const override;
};
