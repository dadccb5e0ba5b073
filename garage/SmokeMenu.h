#pragma once

#include <vector>

#include "garage/ItemMenu.h"
#include "garage/SmokeColorOne.h"

// The smoke view's panel: the chosen colour is stored as its three channels (its alpha lives
// until the next start) and colours the garage's tyre smoke.
class SmokeMenu : public ItemMenu {
public:
    std::vector<engine::Ref<SmokeColorOne>> allColors;

    int SelectedColor() const { return selected; }
    void OnClickColor(int i) { Click(i); }
    void OnClickUnlockBT() { UnlockWithCoins(); }
    void FreeOnClickUnlockBT() { UnlockWithVideo(); }

protected:
    int itemCount() const override { return static_cast<int>(allColors.size()); }
    ShopItem* Item(int i) const override;
    const char* itemName() const override { return "smoke"; }
    int state() const override { return 8; }
    Texts texts() const override;
    void SaveChoice(int i) override;
    void ShowChoice() override;
    void Preview(int i) override;
};
