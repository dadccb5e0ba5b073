/*
 * At start it either removes itself or counts the visit, then raises one fade value each frame and
 * writes it to the graphics until it has passed 1; a timed destroy or an early removal ends the
 * object.
 */
#include "missions/TrackTuto.h"

#include <algorithm>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "missions/ManageDialog.h"

void TrackTuto::Awake() {
    if (!myDialogs) myDialogs = ManageDialog::Find();
}

void TrackTuto::Start() {
    const int visits = PrefKeys::tutorial.Get();
    if (visits >= shownVisits) {
        Destroy(gameObject());
        return;
    }
    // Counted and saved before the hint is seen, so leaving early still uses up a visit.
    PrefKeys::tutorial.Set(visits + 1);
    engine::PlayerPrefs::Save();
    Destroy(gameObject(), life);
}

bool TrackTuto::MissionListOpen() const {
    return myDialogs && myDialogs->MissionsUI && myDialogs->MissionsUI->activeInHierarchy();
}

void TrackTuto::Update() {
    if (MissionListOpen() || Config::Step == Config::stepPause) {
        Destroy(gameObject());
        return;
    }
    // The frame that crosses 1 still applies, so the hint ends fully opaque.
    const bool fading = fade < 1.0f;
    // From -6 at 3 per second, 0 comes after 2 s; until then the clamp holds alpha at 0.
    fade += fadeSpeed * engine::Time::deltaTime();
    if (!fading) return;
    const float alpha = std::clamp(fade, 0.0f, 1.0f);
    for (const engine::Ref<engine::Graphic>& graphic : allR) {
        if (graphic) graphic->SetAlpha(alpha);
    }
}
