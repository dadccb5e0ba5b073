/*
 * Reads from the saved preferences whether this star was taken, and on the player's first touch
 * pays through StarsMain, saves the mark and hides the star.
 */
#include "hud/StarsOne.h"

#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "hud/StarsMain.h"

void StarsOne::Awake() {
    myStars = GetComponentInParent<StarsMain>();
    // An absent key reads as 0, meaning not taken. Stars sharing an ID would share this saved
    // state.
    Available = engine::PlayerPrefs::GetInt(PrefKeys::Star(std::to_string(ID)), 0) == 0;
    if (!Available) gameObject()->SetActive(false);
}

void StarsOne::OnTriggerEnter(engine::Collider& other) {
    if (!Available || other.gameObject()->layer() != playerLayer) return;
    // Cleared first: a second collider of the same car entering in this step pays nothing.
    Available = false;
    if (myStars) myStars->GetOneMore(transform()->position());
    engine::PlayerPrefs::SetInt(PrefKeys::Star(std::to_string(ID)), 1);
    engine::PlayerPrefs::Save();
    gameObject()->SetActive(false);
}
