/*
 * Builds the tyre and smoke views: each gets its own canvas, stored in the CamGarage, with a menu
 * component, one button row per table entry and the unlock controls. A row's object carries both
 * the button and its shop item, and a click hands the row's index to the menu. The menu's list
 * must therefore be filled in the table's order. BuildUnlock works on the ItemMenu base, so one
 * set of handlers serves both views.
 */
#include "garage/ShopPanelBuilder.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/BuyWarning.h"
#include "garage/CamGarage.h"
#include "garage/GarageArt.h"
#include "garage/GarageTexts.h"
#include "garage/SmokeMenu.h"
#include "garage/TireMenu.h"
#include "missions/DialogWidgets.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int viewSortingOrder = 5;
constexpr float columnX = -300.0f;
constexpr Vector2 rowSize{150.0f, 36.0f};

// The button's own text stays empty: the callers put a name or a colour swatch on the row, then
// the badge.
engine::Button* Row(GameObject* canvas, const std::string& name, float y,
                    std::function<void()> onClick) {
    return DialogWidgets::Button(canvas, name.c_str(), {columnX, y}, rowSize, "",
                                 std::move(onClick));
}

}  // namespace

void ShopPanelBuilder::Build(CamGarage& garage) {
    BuildTires(garage);
    BuildSmokes(garage);
}

// Hands the item the two widgets that ShopItem::RefreshUI works on; the price text is written
// there, not here. Measured from the badge's centre, the coin spans -33 to -15 and the text -15 to
// 35, so they meet without overlapping.
void ShopPanelBuilder::Badge(ShopItem& item, GameObject* row) {
    GameObject* badge = DialogWidgets::Node(row, "goPrice", {38.0f, 0.0f}, {70.0f, 28.0f});
    DialogWidgets::Picture(badge, "Coin", {-24.0f, 0.0f}, {18.0f, 18.0f}, GarageArt::Coin());
    item.txtPrice = DialogWidgets::Field(badge, "txtPrice", {10.0f, 0.0f}, {50.0f, 26.0f}, 15);
    item.goPrice = badge;
}

void ShopPanelBuilder::BuildTires(CamGarage& garage) {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "CanvasTIRE", viewSortingOrder);
    garage.CanvasTIRE = canvas;
    auto* menu = canvas->AddComponent<TireMenu>();
    menu->myGarage = &garage;
    // The click handlers keep this Ref and test it before use, instead of holding the bare `menu`
    // pointer.
    const engine::Ref<TireMenu> ref(menu);
    float y = 120.0f;
    for (int i = 0; i < static_cast<int>(std::size(kTires)); ++i) {
        engine::Button* row = Row(canvas, "Tire" + std::to_string(i), y, [ref, i] {
            if (ref) ref->OnClickTire(i);
        });
        GameObject* object = row->gameObject();
        DialogWidgets::Field(object, "Name", {-32.0f, 0.0f}, {80.0f, 30.0f}, 15)
            ->SetText(GarageTexts::Pick("Tyre ", "轮胎 ") + std::to_string(i + 1));
        auto* item = object->AddComponent<TireOne>();
        item->ID = kTires[i].id;
        item->CoinNeeded = kTires[i].price;
        Badge(*item, object);
        menu->allTires.push_back(item);
        // Rows are 36 high, so a step of 44 leaves 8 between them; the six run from 120 down to
        // -100.
        y -= 44.0f;
    }
    BuildUnlock(*menu, canvas, "Tire");
}

void ShopPanelBuilder::BuildSmokes(CamGarage& garage) {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "CanvasSMOKE", viewSortingOrder);
    garage.CanvasSMOKE = canvas;
    auto* menu = canvas->AddComponent<SmokeMenu>();
    menu->myGarage = &garage;
    const engine::Ref<SmokeMenu> ref(menu);
    float y = 140.0f;
    for (int i = 0; i < static_cast<int>(std::size(kSmokes)); ++i) {
        const Smoke& smoke = kSmokes[i];
        engine::Button* row = Row(canvas, "Smoke" + std::to_string(i), y, [ref, i] {
            if (ref) ref->OnClickColor(i);
        });
        GameObject* object = row->gameObject();
        const engine::Color color(smoke.r, smoke.g, smoke.b, 1.0f);
        // The swatch lies on top of the button; not being a raycast target, it lets the click
        // through to the row.
        DialogWidgets::Panel(object, "Swatch", {-40.0f, 0.0f}, {56.0f, 24.0f}, color)
            ->SetRaycastTarget(false);
        auto* item = object->AddComponent<SmokeColorOne>();
        // The ID goes into the unlock key while `i` finds the row, so an entry that moves in the
        // table must keep its id to keep its unlock.
        item->ID = smoke.id;
        item->CoinNeeded = smoke.price;
        item->SmokeColor = color;
        Badge(*item, object);
        menu->allColors.push_back(item);
        // A tighter step than the tyres have: eight rows run from 140 down to -126 with 2 between
        // them.
        y -= 38.0f;
    }
    BuildUnlock(*menu, canvas, "Smoke");
}

void ShopPanelBuilder::BuildUnlock(ItemMenu& menu, GameObject* canvas, const char* prefix) {
    const std::string p = prefix;
    const engine::Ref<ItemMenu> ref(&menu);
    menu.UnlockBT =
        DialogWidgets::Button(canvas, (p + "UnlockBT").c_str(), {columnX + 140.0f, 0.0f},
                              {110.0f, 34.0f}, "garage.unlock",
                              [ref] {
                                  if (ref) ref->UnlockWithCoins();
                              })
            ->gameObject();
    menu.UnlockBT->AddComponent<BuyWarning>();
    GameObject* panel = DialogWidgets::Panel(canvas, (p + "FreeUnlockPanel").c_str(),
                                             {120.0f, 40.0f}, {320.0f, 130.0f})
                            ->gameObject();
    // Narrower than the panel: the close button sits in its top right corner.
    DialogWidgets::Label(panel, "Offer", {0.0f, 28.0f}, {240.0f, 50.0f}, 17, "garage.item.offer");
    DialogWidgets::Button(panel, (p + "FreeUnlockBT").c_str(), {0.0f, -32.0f}, {200.0f, 40.0f},
                          "garage.freeunlock.watch", [ref] {
                              if (ref) ref->UnlockWithVideo();
                          });
    // Closing only hides the panel, so the menu can show the same one again.
    DialogWidgets::Button(panel, (p + "FreeUnlockClose").c_str(), {140.0f, 46.0f}, {30.0f, 30.0f},
                          "garage.close", [panel = engine::Ref<GameObject>(panel)] {
                              if (panel) panel->SetActive(false);
                          });
    menu.FreeOnClickUnlockBTpanel = panel;
}
