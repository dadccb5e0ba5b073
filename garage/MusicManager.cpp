/*
 * Stores the music setting and applies it: setMusic only writes the preference, and Update carries
 * it over to the source and buttons every frame.
 */
#include "garage/MusicManager.h"

#include "core/PrefKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"

void MusicManager::Awake() {
    // A stored 0 is kept; only a missing setting becomes 1.
    if (!PrefKeys::music.Exists()) PrefKeys::music.Set(1);
}

void MusicManager::Update() {
    const bool on = PrefKeys::music.Get() != 0;
    if (musicSource) musicSource->SetMute(!on);
    if (music_on) music_on->SetActive(on);
    if (music_off) music_off->SetActive(!on);
}

void MusicManager::setMusic(int n) {
    PrefKeys::music.Set(n);
    engine::PlayerPrefs::Save();
    engine::Trace::Emit("option").Str("name", "music").Int("value", n);
}
