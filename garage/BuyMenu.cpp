/*
 * Makes the rate button pressable only while the stored flag is zero.
 */
#include "garage/BuyMenu.h"

#include "core/PrefKeys.h"

void BuyMenu::OnEnable() {
    if (RatePanel) RatePanel->SetInteractable(PrefKeys::already_rate.Get() == 0);
}
