/*
 * Keeps the first blacksmith as the shared Instance, destroys later ones, and sets the bubble's
 * words before showing it, so old text never flashes up.
 */
#include "minigame/BlackSmith.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void BlackSmith::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void BlackSmith::Show_Dialog(const std::string& msg) {
    if (text_Dialog && !msg.empty()) text_Dialog->SetText(msg);
    if (obj_Dialog) obj_Dialog->SetActive(true);
}

void BlackSmith::Hide_Dialog() {
    if (obj_Dialog) obj_Dialog->SetActive(false);
}
