/*
 * Passes the decal's ID to the paint menu, or does nothing when none is found.
 */
#include "garage/OneDecal.h"

#include "engine/core/GameObject.h"
#include "garage/PaintMenu.h"

void OneDecal::OnClickDecal() {
    engine::GameObject* panel = engine::GameObject::Find(PaintMenu::objectName);
    if (auto* menu = panel ? panel->GetComponent<PaintMenu>() : nullptr) menu->SetCurrentDecal(ID);
}
