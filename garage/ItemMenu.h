#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CamGarage;
class ShopItem;

// What the tyre and the smoke panels share: clicking an item chooses it when it is free or
// unlocked and previews it otherwise, offering the unlock by coins or by a rewarded video. An
// unlock is for good, and it makes the item the player's choice.
class ItemMenu : public engine::Behaviour {
public:
    engine::Ref<CamGarage> myGarage;
    engine::Ref<engine::GameObject> UnlockBT;
    engine::Ref<engine::GameObject> FreeOnClickUnlockBTpanel;

    void OnEnable() override;
    void RefreshUI();
    // The unlock button (coins) and the video offer's button, for the item last clicked.
    void UnlockWithCoins();
    void UnlockWithVideo();

protected:
    struct Texts {
        std::string noCoins;
        std::string unlockedSdk;
        std::string unlockedInGame;
    };

    virtual int itemCount() const = 0;
    virtual ShopItem* Item(int i) const = 0;
    virtual const char* itemName() const = 0;  // "tire" or "smoke", as the trace names them
    virtual int state() const = 0;             // reported to the channel on a click
    virtual Texts texts() const = 0;
    // Makes item i the stored choice (not saved yet).
    virtual void SaveChoice(int i) = 0;
    // Shows the stored choice, or item i as a preview, on the garage car.
    virtual void ShowChoice() = 0;
    virtual void Preview(int i) = 0;

    void Click(int i);

    int selected = 0;

private:
    void Choose(int i);
    void MoveUnlockButtonTo(const ShopItem& item);
    void PlayClick() const;
    void GrantVideo(int i);
};
