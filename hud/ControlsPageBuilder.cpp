/*
 * Builds the controls page as one object tree: a stretched root that carries the ControlsPage, an
 * opaque panel on it, and the labels, slots and buttons on the panel. Build makes the page
 * component first, because the buttons' callbacks and the row table need its address. BuildRows
 * then fills page->rows in action and slot order, and the root is hidden once everything is in
 * place.
 */
#include "hud/ControlsPageBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/ControlsPage.h"
#include "missions/DialogWidgets.h"

namespace {

using engine::GameObject;
using W = DialogWidgets;
using Action = ControlBindings::Action;

constexpr float labelX = -215.0f;
// Indexed by slot: the two keys, then the gamepad. With these widths the columns stand 10 units
// apart: 0 + 60 to 130 - 60, and 130 + 60 to 270 - 70.
constexpr float slotX[ControlsPage::slotCount] = {0.0f, 130.0f, 270.0f};
constexpr float slotWidth[ControlsPage::slotCount] = {120.0f, 120.0f, 140.0f};
constexpr float firstRowY = 127.0f;
constexpr float rowStep = 25.0f;
constexpr float slotHeight = 22.0f;

std::string SlotName(Action action, int slot) {
    std::string name(ControlBindings::Name(action));
    // Shifts a lower-case ASCII first letter to upper case, so the name must not be empty and must
    // start with one: 'g' becomes 'G'.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "Bind" + name + std::to_string(slot);
}

}  // namespace

ControlsPage* ControlsPageBuilder::Build(GameObject* canvas) {
    GameObject* root = W::Stretched(canvas, "ControlsUI");
    auto* page = root->AddComponent<ControlsPage>();
    // Opaque: the dialog under it must not show through the rows.
    engine::Color opaque = W::panelColor;
    opaque.a = 1.0f;
    GameObject* panel = W::Panel(root, "ControlsPanel", {}, {760.0f, 460.0f}, opaque)->gameObject();
    engine::Text* title =
        W::Label(panel, "ControlsTitle", {0.0f, 200.0f}, {600.0f, 40.0f}, 28, "controls.title");
    title->SetColor(W::accentColor);
    title->SetFontStyle(engine::FontStyle::Bold);
    // 65 is midway between the key columns at 0 and 130, so one heading serves both.
    W::Label(panel, "ControlsKeys", {65.0f, 160.0f}, {250.0f, 28.0f}, 17, "controls.keys");
    W::Label(panel, "ControlsPad", {slotX[2], 160.0f}, {140.0f, 28.0f}, 17, "controls.pad");
    BuildRows(panel, page);
    page->message = W::Field(panel, "ControlsMessage", {0.0f, -160.0f}, {720.0f, 26.0f}, 18);
    page->message->SetColor(W::accentColor);
    W::Button(panel, "ControlsDefaults", {-120.0f, -198.0f}, {200.0f, 40.0f}, "controls.defaults",
              [page] { page->onClickDefaults(); });
    W::Button(panel, "ControlsBack", {120.0f, -198.0f}, {200.0f, 40.0f}, "controls.back",
              [page] { page->Close(); });
    root->SetActive(false);
    return page;
}

void ControlsPageBuilder::BuildRows(GameObject* panel, ControlsPage* page) {
    for (int a = 0; a < ControlBindings::actionCount; ++a) {
        const Action action = Action(a);
        // Rows go down from 127: action 0 at 127, action 1 at 102, action 2 at 77. Slots 22 high
        // leave a gap of 3.
        const float y = firstRowY - rowStep * static_cast<float>(a);
        const std::string key = "controls." + std::string(ControlBindings::Name(action));
        W::Label(panel, (SlotName(action, 0) + "Label").c_str(), {labelX, y}, {260.0f, slotHeight},
                 16, key)
            ->SetAlignment(engine::TextAnchor::MiddleLeft);
        for (int s = 0; s < ControlsPage::slotCount; ++s) {
            // The action and slot are captured by value, since both change as the loops go on.
            engine::Button* button = W::Button(panel, SlotName(action, s).c_str(), {slotX[s], y},
                                               {slotWidth[s], slotHeight}, "",
                                               [page, action, s] { page->Select(action, s); });
            ControlsPage::Slot& slot =
                page->rows[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)];
            slot.plate = button->gameObject()->GetComponent<engine::Image>();
            slot.caption =
                W::Field(button->gameObject(), "Text", {}, {slotWidth[s], slotHeight}, 15);
        }
    }
}
