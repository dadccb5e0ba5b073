/*
 * Carries a shop panel from click to unlock. Click notes the index in `selected`, then either
 * stores and shows an available item or previews a locked one with the unlock button at its row.
 * The coin and video unlocks act on `selected` and end alike: set the unlock key, store the choice
 * through Choose, refresh the rows, show the car. Subclasses supply the items, the texts and the
 * display.
 */
#include "garage/ItemMenu.h"

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "garage/CamGarage.h"
#include "garage/GarageMessage.h"
#include "garage/GarageTrace.h"
#include "garage/ShopItem.h"
#include "services/Constant.h"
#include "services/RewardedOffer.h"

void ItemMenu::OnEnable() {
    RefreshUI();
    // The panel stays closed until UnlockWithCoins finds too few coins.
    if (FreeOnClickUnlockBTpanel) FreeOnClickUnlockBTpanel->SetActive(false);
}

void ItemMenu::RefreshUI() {
    for (int i = 0; i < itemCount(); ++i) {
        if (ShopItem* item = Item(i)) item->RefreshUI();
    }
    // The button belongs to a locked row that was clicked; the next such click brings it back.
    if (UnlockBT) UnlockBT->SetActive(false);
}

void ItemMenu::PlayClick() const {
    if (myGarage && myGarage->audioClic) myGarage->audioClic->Play();
}

void ItemMenu::Click(int i) {
    if (Constant* channel = Constant::instance.get()) channel->changeState(state());
    // Moves to a locked item too, because both unlocks work on it; the stored choice changes only
    // in Choose.
    selected = i;
    PlayClick();
    ShopItem* item = Item(i);
    if (!item) return;
    if (item->Available()) {
        Choose(i);
        ShowChoice();
        return;
    }
    MoveUnlockButtonTo(*item);
    Preview(i);
}

void ItemMenu::Choose(int i) {
    if (UnlockBT) UnlockBT->SetActive(false);
    SaveChoice(i);
    engine::PlayerPrefs::Save();
}

// The unlock button comes to the clicked row, keeping its own x.
void ItemMenu::MoveUnlockButtonTo(const ShopItem& item) {
    if (!UnlockBT) return;
    UnlockBT->SetActive(true);
    engine::RectTransform* button = engine::RectTransform::Of(UnlockBT.get());
    const engine::RectTransform* row = engine::RectTransform::Find(item.gameObject());
    if (!row) return;
    const engine::Vector2 at = button->position();
    button->SetPosition({at.x, row->position().y});
}

// The payment, the unlock and the choice reach the store in one save.
void ItemMenu::UnlockWithCoins() {
    PlayClick();
    ShopItem* item = Item(selected);
    // A second press after the unlock ends here, so the price is not taken twice.
    if (!item || item->Available()) return;
    // At a price of 500, 499 coins are refused and 500 are enough, leaving 0.
    if (Config::COINS < item->CoinNeeded) {
        GarageTrace::NoCoins(itemName(), item->ID, item->CoinNeeded);
        GarageMessage::Show(texts().noCoins);
        if (FreeOnClickUnlockBTpanel) FreeOnClickUnlockBTpanel->SetActive(true);
        return;
    }
    Config::COINS -= item->CoinNeeded;
    if (myGarage) myGarage->RefreshCoinUI();
    PrefKeys::coins.Set(Config::COINS);
    engine::PlayerPrefs::SetInt(item->UnlockKey(), 1);
    // Choose does the saving, so the balance and the unlock key have to be set before it.
    Choose(selected);
    GarageTrace::Unlock(itemName(), item->ID, "coins", item->CoinNeeded);
    RefreshUI();
    ShowChoice();
    const Texts t = texts();
    GarageMessage::Show(t.unlockedSdk, t.unlockedInGame);
}

// The video pays for the item selected when it was asked for; with the panel gone the unlock is
// still saved.
void ItemMenu::UnlockWithVideo() {
    ShopItem* item = Item(selected);
    if (!item || item->Available()) return;
    // Copied now, because by the time the callback runs another item may be selected or the panel
    // may be gone.
    const int index = selected;
    const std::string key = item->UnlockKey();
    const std::string name = itemName();
    const int id = item->ID;
    engine::Ref<ItemMenu> self(this);
    RewardedOffer::Request(name, [self, index, key, name, id] {
        // An item unlocked in the meantime, with coins for instance, is left as it is.
        if (engine::PlayerPrefs::GetInt(key, 0) != 0) return;
        if (self) {
            self->GrantVideo(index);
            return;
        }
        // Without the panel only the unlock is stored; the player's choice stays what it was.
        engine::PlayerPrefs::SetInt(key, 1);
        engine::PlayerPrefs::Save();
        GarageTrace::Unlock(name, id, "video", 0);
        RewardedOffer::Granted();
    });
}

void ItemMenu::GrantVideo(int i) {
    ShopItem* item = Item(i);
    if (!item) return;
    if (myGarage) myGarage->RefreshCoinUI();
    engine::PlayerPrefs::SetInt(item->UnlockKey(), 1);
    Choose(i);
    GarageTrace::Unlock(itemName(), item->ID, "video", 0);
    RefreshUI();
    ShowChoice();
    if (FreeOnClickUnlockBTpanel) FreeOnClickUnlockBTpanel->SetActive(false);
}
