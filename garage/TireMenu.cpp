/*
 * Connects the shared shop panel to the tyre list: it finds tyres by index, saves the chosen ID
 * and fits the saved or a previewed tyre to the garage car.
 */
#include "garage/TireMenu.h"

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "garage/CamGarage.h"
#include "garage/GarageTexts.h"
#include "garage/GarageTrace.h"

ShopItem* TireMenu::Item(int i) const {
    return i >= 0 && i < itemCount() ? allTires[i].get() : nullptr;
}

ItemMenu::Texts TireMenu::texts() const {
    const std::string unlocked = GarageTexts::Pick("Tire unlocked !", "轮胎解锁成功！");
    return {GarageTexts::Pick("You have not enough Coins !", "你没有足够的金币解锁轮胎！"),
            unlocked, unlocked};
}

void TireMenu::SaveChoice(int i) {
    const int id = Item(i)->ID;
    // Compared before the store below, so picking the same tyre again is not traced.
    if (Config::TIRE != id) GarageTrace::Select("tire", id);
    Config::TIRE = id;
    PrefKeys::tire.Set(id);
}

void TireMenu::ShowChoice() {
    if (myGarage) myGarage->ChangeTire(Config::TIRE);
}

// Stores nothing, so ShowChoice can bring the saved tyre back.
void TireMenu::Preview(int i) {
    if (myGarage) myGarage->ChangeTire(Item(i)->ID);
}
