/*
 * Creates the garage's canvases and connects them to CamGarage in both directions: widgets the
 * controller works with are stored in its fields, and button handlers find the controller through
 * CamGarage::Instance when pressed. Build runs the menu, car view and shop builders in turn; the
 * car view builder passes its canvas on to helpers for its bars, locks, points and offers. Object
 * names matter as well, since GarageKeys looks up btBack, btPLAY and btFreeUnlockClose by name.
 */
#include "garage/GarageCanvasBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/BuyMenu.h"
#include "garage/BuyWarning.h"
#include "garage/CamGarage.h"
#include "garage/GarageArt.h"
#include "garage/GarageKeys.h"
#include "garage/PaintMenu.h"
#include "missions/DialogWidgets.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// The top bar sorts above the view canvases, so it stays in front of whichever view is shown.
constexpr int menuSortingOrder = 6;
constexpr int viewSortingOrder = 5;

// Puts the text key under the garage prefix, so "back" becomes "garage.back"; Caption does the
// same for labels.
engine::Button* Plate(GameObject* parent, const char* name, Vector2 at, Vector2 size,
                      const char* key, std::function<void()> onClick) {
    return DialogWidgets::Button(parent, name, at, size, std::string("garage.") + key,
                                 std::move(onClick));
}

engine::Text* Caption(GameObject* parent, const char* name, Vector2 at, Vector2 size, int fontSize,
                      const char* key) {
    return DialogWidgets::Label(parent, name, at, size, fontSize, std::string("garage.") + key);
}

}  // namespace

// Captures only the member pointer, not the garage, so a button pressed while Instance is empty
// does nothing. Actions that take an argument, such as clickBack, cannot pass through here and get
// their own lambda.
std::function<void()> GarageCanvasBuilder::OnGarage(void (CamGarage::*action)()) {
    return [action] {
        if (CamGarage* garage = CamGarage::Instance.get()) (garage->*action)();
    };
}

void GarageCanvasBuilder::Build(CamGarage& garage) {
    BuildMenu(garage);
    BuildCarView(garage);
    BuildShop(garage);
    garage.CanvasADS = DialogWidgets::ScaledCanvas(nullptr, "CanvasADS", viewSortingOrder);
    // The key handler has its own object outside the canvases, so hiding a canvas does not stop
    // its Update.
    GameObject::Create("GarageKeys")->AddComponent<GarageKeys>();
}

void GarageCanvasBuilder::BuildMenu(CamGarage& garage) {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "CanvasMenu", menuSortingOrder);
    garage.CanvasMenu = canvas;
    Plate(canvas, "btBack", {-350.0f, 205.0f}, {84.0f, 44.0f}, "back", [] {
        if (CamGarage* g = CamGarage::Instance.get()) g->clickBack(0);
    });
    // The backdrop takes no raycasts, so it does not itself claim a press that GaragePointer tests
    // with OnWidget.
    DialogWidgets::Panel(canvas, "Coins", {320.0f, 205.0f}, {140.0f, 40.0f})
        ->SetRaycastTarget(false);
    // The text box spans x 275 to 385 and the icon 251 to 279; right alignment keeps short amounts
    // clear of that small overlap.
    garage.CoinsUI = DialogWidgets::Field(canvas, "CoinsUI", {330.0f, 205.0f}, {110.0f, 36.0f}, 22,
                                          engine::TextAnchor::MiddleRight);
    DialogWidgets::Picture(canvas, "CoinIcon", {265.0f, 205.0f}, {28.0f, 28.0f}, GarageArt::Coin());
    struct View {
        const char* name;
        const char* key;
        int step;
    };
    // The steps are the view numbers given to SelectCustumView; -1 marks a button without a view.
    const View views[] = {{"CustumCarBT", "view.car", 0},
                          {"CustumTireBT", "view.tire", 1},
                          {"CustumSmokeBT", "view.smoke", 2},
                          {"CustumPaintBT", "view.paint", 4},
                          {"CustumBuyBT", "view.shop", -1}};
    // Centres run -170, -84, 2, 88, 174: a pitch of 86 leaves 6 units between plates 80 wide.
    float x = -170.0f;
    for (const View& view : views) {
        const int step = view.step;
        // The shop button is there, as on the phone, but opens nothing.
        engine::Button* button =
            Plate(canvas, view.name, {x, 205.0f}, {80.0f, 40.0f}, view.key, [step] {
                CamGarage* g = CamGarage::Instance.get();
                if (!g || step < 0) return;
                // The paint view needs a second step: the view is selected first, then the
                // painter, if there is one, begins.
                g->SelectCustumView(step);
                if (step == 4 && g->myPainter) g->myPainter->BeginPaint();
            });
        if (step == 0) garage.viewMoveCarBT = button;
        if (step == 1) garage.viewMoveTireBT = button;
        if (step == 2) garage.viewMoveSmokeBT = button;
        x += 86.0f;
    }
    engine::Text* fps = DialogWidgets::Field(canvas, "FPS", {-360.0f, -228.0f}, {70.0f, 20.0f}, 14);
    fps->SetText("FPS");
    garage.FPS = fps->gameObject();
}

void GarageCanvasBuilder::BuildCarView(CamGarage& garage) {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "CanvasCAR", viewSortingOrder);
    garage.CanvasCAR = canvas;
    Plate(canvas, "btPrev", {-355.0f, 10.0f}, {60.0f, 90.0f}, "prev",
          OnGarage(&CamGarage::PreviousCar));
    Plate(canvas, "btNext", {355.0f, 10.0f}, {60.0f, 90.0f}, "next", OnGarage(&CamGarage::NextCar));
    garage.btPLAY = Plate(canvas, "btPLAY", {300.0f, -185.0f}, {150.0f, 56.0f}, "play", [] {
                        if (CamGarage* g = CamGarage::Instance.get()) g->clickBack(1);
                    })->gameObject();
    BuildBars(garage, canvas);
    BuildLocks(garage, canvas);
    BuildPoints(garage, canvas);
    BuildOffers(garage, canvas);
}

void GarageCanvasBuilder::BuildBars(CamGarage& garage, GameObject* canvas) {
    GameObject* bars =
        DialogWidgets::Panel(canvas, "Bars", {-275.0f, -160.0f}, {230.0f, 110.0f})->gameObject();
    bars->GetComponent<engine::Image>()->SetRaycastTarget(false);
    struct Bar {
        const char* name;
        const char* key;
        engine::Ref<engine::Image>* field;
    };
    // Each row carries the address of one of the garage's own references, so the loop stores the
    // new fill image straight into that member.
    const Bar rows[] = {{"progressAcc", "acc", &garage.progressAcc},
                        {"progressSpeed", "speed", &garage.progressSpeed},
                        {"progressHand", "hand", &garage.progressHand}};
    float y = 32.0f;
    for (const Bar& row : rows) {
        Caption(bars, "Label", {-55.0f, y}, {110.0f, 26.0f}, 15, row.key);
        DialogWidgets::Panel(bars, "Track", {55.0f, y}, {100.0f, 12.0f},
                             engine::Color(1.0f, 1.0f, 1.0f, 0.2f))
            ->SetRaycastTarget(false);
        // Same centre and size as the track and created after it, so a full bar covers the track
        // exactly.
        engine::Image* fill = DialogWidgets::Panel(bars, row.name, {55.0f, y}, {100.0f, 12.0f},
                                                   DialogWidgets::accentColor);
        fill->SetRaycastTarget(false);
        // A Filled image draws only its fill amount's share, here along the horizontal, so a value
        // changes the bar without resizing it.
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::FillMethod::Horizontal);
        *row.field = fill;
        y -= 32.0f;
    }
}

void GarageCanvasBuilder::BuildLocks(CamGarage& garage, GameObject* canvas) {
    // This panel and the waiting panel below share the centre (0, -150), so showing both at once
    // would draw one over the other. Both go to the garage as separate objects, which it can
    // switch one by one.
    GameObject* lock =
        DialogWidgets::Panel(canvas, "gameobjectLock", {0.0f, -150.0f}, {210.0f, 56.0f})
            ->gameObject();
    lock->GetComponent<engine::Image>()->SetRaycastTarget(false);
    DialogWidgets::Picture(lock, "LockIcon", {-75.0f, 0.0f}, {36.0f, 36.0f}, GarageArt::Lock());
    DialogWidgets::Picture(lock, "CoinIcon", {-35.0f, 0.0f}, {26.0f, 26.0f}, GarageArt::Coin());
    garage.txtStarU = DialogWidgets::Field(lock, "txtStarU", {40.0f, 0.0f}, {120.0f, 40.0f}, 24);
    garage.gameobjectLock = lock;
    GameObject* wait =
        DialogWidgets::Panel(canvas, "gameobjectLockTime", {0.0f, -150.0f}, {250.0f, 70.0f})
            ->gameObject();
    wait->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Caption(wait, "WaitLabel", {0.0f, 18.0f}, {240.0f, 24.0f}, 15, "wait");
    garage.txtTimeUnlock =
        DialogWidgets::Field(wait, "txtTimeUnlock", {0.0f, -12.0f}, {240.0f, 32.0f}, 24);
    garage.gameobjectLockTime = wait;
    // Spans y -225 to -185, directly under the waiting panel, whose lower edge is -150 - 35 =
    // -185.
    garage.btUNLOCK = Plate(canvas, "btUNLOCK", {0.0f, -205.0f}, {170.0f, 40.0f}, "unlock",
                            OnGarage(&CamGarage::clickUnlockCar))
                          ->gameObject();
    garage.btUNLOCK->AddComponent<BuyWarning>();
}

void GarageCanvasBuilder::BuildPoints(CamGarage& garage, GameObject* canvas) {
    garage.pointOn = GarageArt::PointOn();
    garage.pointOff = GarageArt::PointOff();
    for (int slot = 0; slot < CamGarage::kSlots; ++slot) {
        const std::string name = "Point" + std::to_string(slot + 1);
        // 4.5 is the middle index of ten slots, so the row runs from -81 to 81; another kSlots
        // would put it off centre.
        const float x = (static_cast<float>(slot) - 4.5f) * 18.0f;
        garage.allPoints[slot] = DialogWidgets::Picture(canvas, name.c_str(), {x, -230.0f},
                                                        {12.0f, 12.0f}, garage.pointOff);
    }
}

void GarageCanvasBuilder::BuildOffers(CamGarage& garage, GameObject* canvas) {
    Plate(canvas, "btCoinReward", {300.0f, 130.0f}, {160.0f, 38.0f}, "coinreward",
          OnGarage(&CamGarage::getcoinreward));
    Plate(canvas, "btRandomCar", {300.0f, 85.0f}, {160.0f, 38.0f}, "randomcar",
          OnGarage(&CamGarage::UnlockCar));
    GameObject* panel =
        DialogWidgets::Panel(canvas, "FreeclickUnlockCarpanel", {0.0f, 40.0f}, {340.0f, 140.0f})
            ->gameObject();
    // Narrower than the panel: the close button sits in its top right corner.
    Caption(panel, "Offer", {0.0f, 30.0f}, {250.0f, 50.0f}, 17, "freeunlock.offer");
    Plate(panel, "btFreeUnlockCar", {0.0f, -35.0f}, {200.0f, 42.0f}, "freeunlock.watch",
          OnGarage(&CamGarage::FreeclickUnlockCar));
    // Its left edge is at 150 - 16 = 134, clear of the caption, which ends at 125. Closing only
    // deactivates the panel, so it can be shown again.
    Plate(panel, "btFreeUnlockClose", {150.0f, 50.0f}, {32.0f, 32.0f}, "close",
          [panel = engine::Ref<GameObject>(panel)] {
              if (panel) panel->SetActive(false);
          });
    garage.FreeclickUnlockCarpanel = panel;
}

void GarageCanvasBuilder::BuildShop(CamGarage& garage) {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "CanvasBUY", viewSortingOrder);
    garage.CanvasBUY = canvas;
    // The shop's one plate is wired twice: a press calls OnClickRate, and BuyMenu holds the button
    // as RatePanel.
    engine::Button* rate = Plate(canvas, "RatePanel", {0.0f, -120.0f}, {220.0f, 50.0f}, "rate",
                                 OnGarage(&CamGarage::OnClickRate));
    canvas->AddComponent<BuyMenu>()->RatePanel = rate;
}
