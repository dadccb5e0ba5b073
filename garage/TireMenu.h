#pragma once

#include <vector>

#include "garage/ItemMenu.h"
#include "garage/TireOne.h"

// The tyre view's panel: the chosen tyre is stored under "tire" and fitted to the garage car.
class TireMenu : public ItemMenu {
public:
    std::vector<engine::Ref<TireOne>> allTires;

    int SelectedTire() const { return selected; }
    void OnClickTire(int i) { Click(i); }
    void OnClickUnlockBT() { UnlockWithCoins(); }
    void FreeOnClickUnlockBT() { UnlockWithVideo(); }

protected:
    int itemCount() const override { return static_cast<int>(allTires.size()); }
    ShopItem* Item(int i) const override;
    const char* itemName() const override { return "tire"; }
    int state() const override { return 7; }
    Texts texts() const override;
    void SaveChoice(int i) override;
    void ShowChoice() override;
    void Preview(int i) override;
};
