#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// One row of the tyre or smoke panel: free or priced, and once unlocked for good.
class ShopItem : public engine::Behaviour {
public:
    int ID = 0;
    int CoinNeeded = 0;  // 0 is free
    engine::Ref<engine::GameObject> goPrice;
    engine::Ref<engine::Text> txtPrice;

    // The "iap-" key of this item, e.g. "iap-tire3".
    virtual std::string UnlockKey() const = 0;
    bool Available() const;
    void RefreshUI();
};
