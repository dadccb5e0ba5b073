/*
 * Works out on each call whether an item is unlocked, from its price and a stored flag, so the
 * badge changes only when RefreshUI runs again.
 */
#include "garage/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

bool ShopItem::Available() const {
    return CoinNeeded == 0 || engine::PlayerPrefs::GetInt(UnlockKey(), 0) != 0;
}

void ShopItem::RefreshUI() {
    if (goPrice) goPrice->SetActive(!Available());
    if (txtPrice) txtPrice->SetText(std::to_string(CoinNeeded));
}
