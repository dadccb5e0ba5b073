/*
 * Builds the dialog tree under "GuiManager" and fills the fields of ManageDialog with it, then
 * makes the hint on a canvas of its own. Sibling order decides what draws on top: the backdrop is
 * made first and lies under the dialogs, and the shared picture is moved to the end. The pause,
 * win and lost dialogs all get that same picture slot. HUD objects are found by name, so they must
 * exist before Build runs.
 */
#include "missions/CityDialogsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/ToolBoard.h"
#include "hud/UIActive.h"
#include "missions/BriefingBuilder.h"
#include "missions/DialogKeys.h"
#include "missions/DialogWidgets.h"
#include "missions/ManageDialog.h"
#include "missions/PauseDialogBuilder.h"
#include "missions/ResultDialogsBuilder.h"
#include "missions/TrackTuto.h"

namespace {

using engine::GameObject;
using W = DialogWidgets;

constexpr int hintSortingOrder = 5;  // over the drive controls, under the dialogs

}  // namespace

GameObject* CityDialogsBuilder::Build() {
    GameObject* manager = GameObject::Create("GuiManager");
    auto* dialogs = manager->AddComponent<ManageDialog>();
    // DialogKeys reads the dialogs through this reference; without it only a reward panel could
    // take keys.
    manager->AddComponent<DialogKeys>()->dialogs = dialogs;
    GameObject* canvas = GameObject::Create("Canvas", manager->transform());
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    canvas->AddComponent<UIActive>();
    // The city shows dimmed behind every dialog.
    W::Stretched(canvas, "Backdrop")
        ->AddComponent<engine::Image>()
        ->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    dialogs->Canvas = canvas;
    dialogs->CanvasDrift = GameObject::Find("CanvasDrift");
    // Made first so that each dialog can hold it; moved last so that it draws over them.
    GameObject* crossPromotion = CrossPromotion(canvas);
    dialogs->PauseUI = PauseDialogBuilder::Build(canvas, crossPromotion);
    dialogs->WinUI = ResultDialogsBuilder::BuildWin(canvas, crossPromotion);
    dialogs->LostUI = ResultDialogsBuilder::BuildLost(canvas, crossPromotion);
    dialogs->LoadingMission = BriefingBuilder::BuildLoading(canvas);
    dialogs->MissionsUI = BriefingBuilder::BuildMissions(canvas);
    crossPromotion->transform()->SetAsLastSibling();
    // Hidden only after the whole tree is built. The backdrop and the dialogs are all under this
    // canvas, so none of them shows until it is switched on.
    canvas->SetActive(false);
    BuildHint();
    // Without "AllControls" the ToolBoard is left out and the rest of the dialogs still work.
    if (GameObject* controls = GameObject::Find("AllControls"))
        controls->AddComponent<ToolBoard>();
    return manager;
}

// The cross-promotion slot: its picture comes from outside the game, so it stays empty here;
// the dialogs only place it.
GameObject* CityDialogsBuilder::CrossPromotion(GameObject* canvas) {
    GameObject* slot = GameObject::Create("IASi6", canvas->transform());
    engine::RectTransform::Of(slot);
    auto* image = slot->AddComponent<engine::Image>();
    // With no picture set, a clear colour keeps the slot from showing as a plain white box when a
    // dialog activates it, and with raycasts off it takes no presses.
    image->SetColor(engine::Color::clear());
    image->SetRaycastTarget(false);
    slot->SetActive(false);
    return slot;
}

void CityDialogsBuilder::BuildHint() {
    // The null parent makes this a root object, so hiding the dialog canvas does not hide the
    // hint.
    GameObject* root = W::ScaledCanvas(nullptr, "TrackTuto", hintSortingOrder);
    auto* hint = root->AddComponent<TrackTuto>();
    GameObject* anchor = GameObject::Create("HintAnchor", root->transform());
    engine::RectTransform* top = engine::RectTransform::Of(anchor);
    top->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // A point of no size at the middle of the top edge. The plate is centred on it, so its 70
    // units of height run from 105 to 175 below the edge.
    top->SetSizeDelta({0.0f, 0.0f});
    top->SetAnchoredPosition({0.0f, -140.0f});  // under the call panel
    engine::Image* plate = W::Panel(anchor, "HintPanel", {}, {560.0f, 70.0f});
    plate->SetRaycastTarget(false);
    engine::Text* text =
        W::Label(plate->gameObject(), "HintText", {}, {540.0f, 64.0f}, 20, "hint.freedrive");
    hint->allR = {plate, text};
    // Both graphics start fully transparent; allR gives TrackTuto the pair, so that plate and text
    // can be faded together.
    for (engine::Graphic* graphic :
         {static_cast<engine::Graphic*>(plate), static_cast<engine::Graphic*>(text)})
        graphic->SetAlpha(0.0f);
}
