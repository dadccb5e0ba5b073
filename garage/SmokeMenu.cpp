/*
 * Supplies ItemMenu with the smoke items, texts and actions: Preview shows a colour without
 * storing it, SaveChoice puts it in Config and the preferences, and ShowChoice brings the stored
 * one back.
 */
#include "garage/SmokeMenu.h"

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "garage/CamGarage.h"
#include "garage/GarageTexts.h"
#include "garage/GarageTrace.h"

ShopItem* SmokeMenu::Item(int i) const {
    return i >= 0 && i < itemCount() ? allColors[i].get() : nullptr;
}

// In English the channel's toast and the game's own differ by a space, as they always have.
ItemMenu::Texts SmokeMenu::texts() const {
    return {GarageTexts::Pick("You have not enough Coins!", "你没有足够的金币解锁烟雾颜色！"),
            GarageTexts::Pick("Smoke color unlocked!", "烟雾颜色解锁成功！"),
            GarageTexts::Pick("Smoke color unlocked !", "烟雾颜色解锁成功！")};
}

void SmokeMenu::SaveChoice(int i) {
    // Unlike Item, this and Preview do not check the range, so `i` must be a valid index.
    const SmokeColorOne& item = *allColors[i];
    // Compared before Config is overwritten, so choosing the current colour again adds no trace
    // line.
    if (Config::COLORSMOKE != item.SmokeColor) GarageTrace::Select("smoke", item.ID);
    Config::COLORSMOKE = item.SmokeColor;
    PrefKeys::smokecolorR.Set(item.SmokeColor.r);
    PrefKeys::smokecolorG.Set(item.SmokeColor.g);
    PrefKeys::smokecolorB.Set(item.SmokeColor.b);
}

void SmokeMenu::ShowChoice() {
    if (myGarage) myGarage->ChangeSmokeColor(Config::COLORSMOKE);
}

void SmokeMenu::Preview(int i) {
    if (myGarage) myGarage->ChangeSmokeColor(allColors[i]->SmokeColor);
}
