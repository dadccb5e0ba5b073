/*
 * Builds two sets of reward panels and connects them to their controllers. The free coin and free
 * car offers get a canvas of their own with the controller on its root; the key reward panel goes
 * onto a canvas the caller supplies, with its controller on the caller's `owner`. In both, the
 * buttons call straight into the controller, which also receives the panels it has to switch.
 */
#include "missions/RewardPanelsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/DialogWidgets.h"
#include "services/FreeGetReward.h"
#include "services/ShowReward.h"

namespace {

using engine::GameObject;
using W = DialogWidgets;

const engine::Vector2 offerSize{220.0f, 50.0f};
const engine::Vector2 closeSize{110.0f, 40.0f};

// Common shell of the two offers, panel and title only; the caller adds the text and buttons. Both
// shells are centred on the same backdrop, so they cover each other when shown together.
GameObject* OfferPanel(GameObject* backdrop, const char* name, const char* key) {
    GameObject* panel = W::Panel(backdrop, name, {}, {460.0f, 250.0f})->gameObject();
    W::Label(panel, "Title", {0.0f, 80.0f}, {420.0f, 50.0f}, 28, key)->SetColor(W::accentColor);
    return panel;
}

}  // namespace

GameObject* RewardPanelsBuilder::BuildFreeGetReward() {
    GameObject* root = W::ScaledCanvas(nullptr, "FreeGetReward", sortingOrder);
    auto* offers = root->AddComponent<FreeGetReward>();
    // The backdrop covers the screen, so nothing under an open panel takes a tap.
    GameObject* dim = W::Stretched(root, "RewardPanel");
    dim->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    GameObject* coins = OfferPanel(dim, "FreeGetCoinPanel", "reward.freecoins");
    W::Label(coins, "Offer", {0.0f, 25.0f}, {420.0f, 40.0f}, 22, "reward.freecoins.offer");
    W::Button(coins, "btGetCoin", {0.0f, -50.0f}, offerSize, "reward.watch",
              [offers] { offers->ButtonOnGetCoin(); });
    W::Button(coins, "btCoinClose", {160.0f, 100.0f}, closeSize, "missions.close",
              [offers] { offers->CloseCoinPanel(); });
    GameObject* car = OfferPanel(dim, "FreeGetCarPanel", "reward.freecar");
    W::Label(car, "Offer", {0.0f, 25.0f}, {420.0f, 40.0f}, 22, "reward.freecar.offer");
    W::Button(car, "btGetCar", {0.0f, -50.0f}, offerSize, "reward.watch",
              [offers] { offers->ButtonOnGetCar(); });
    W::Button(car, "btCarClose", {160.0f, 100.0f}, closeSize, "missions.close",
              [offers] { offers->CloseCarPanel(); });
    // Both offers are children of the backdrop, so hiding `dim` hides them as well, whatever their
    // own state.
    offers->RewardPanel = dim;
    offers->FreeGetCoinPanel = coins;
    offers->FreeGetCarPanel = car;
    return root;
}

ShowReward* RewardPanelsBuilder::BuildShowReward(GameObject* canvas, GameObject* owner) {
    // The controller is not part of the panel, so it stays active while the panel is hidden. The
    // button callbacks hold a plain pointer to it, so `owner` must outlive them.
    auto* keys = owner->AddComponent<ShowReward>();
    GameObject* panel = W::Panel(canvas, "ShowRewardPanel", {}, {460.0f, 300.0f})->gameObject();
    W::Label(panel, "Title", {0.0f, 115.0f}, {420.0f, 50.0f}, 28, "keys.title")
        ->SetColor(W::accentColor);
    // The closed hand is a button and the open hand a mere label at the same spot, so only the
    // closed one can be tapped.
    keys->HandClose = W::Button(panel, "btHand", {0.0f, 30.0f}, {120.0f, 110.0f}, "keys.hand",
                                [keys] { keys->OpenReward(); })
                          ->gameObject();
    keys->HandOpen = W::Label(panel, "HandOpen", {0.0f, 30.0f}, {200.0f, 110.0f}, 40, "keys.open")
                         ->gameObject();
    GameObject* tips = W::Node(panel, "TKtips", {0.0f, -85.0f}, {440.0f, 70.0f});
    W::Label(tips, "TipText", {0.0f, 20.0f}, {420.0f, 30.0f}, 18, "keys.tip");
    W::Button(tips, "btKeysYes", {-80.0f, -18.0f}, {130.0f, 36.0f}, "quit.yes",
              [keys] { keys->TKVideoOpendYes(); });
    W::Button(tips, "btKeysNo", {80.0f, -18.0f}, {130.0f, 36.0f}, "quit.no",
              [keys] { keys->TKVideoOpendNo(); });
    W::Button(panel, "btKeysClose", {160.0f, 125.0f}, closeSize, "missions.close",
              [keys] { keys->close(0); });
    keys->ShowRewardPanel = panel;
    keys->TKtips = tips;
    // Start state: closed hand ready, open hand hidden, then the whole panel hidden. Showing the
    // panel again leaves the open hand hidden, since it was switched off by itself.
    keys->HandOpen->SetActive(false);
    panel->SetActive(false);
    return keys;
}
