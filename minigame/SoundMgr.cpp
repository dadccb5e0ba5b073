/*
 * Plays clips picked by enum value, music by swapping one source's clip and effects as one-shots
 * on another.
 */
#include "minigame/SoundMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void SoundMgr::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void SoundMgr::Play_Bgm(Clips clip) {
    if (!source_Bgm) return;
    source_Bgm->SetClip(Get_Clip(clip));
    source_Bgm->Play();
}

void SoundMgr::Play_OneShot(Clips clip) {
    // Counted before the source is tested, so the count rises even without one.
    ++played_[static_cast<int>(clip)];
    if (source_Sfx) source_Sfx->PlayOneShot(Get_Clip(clip));
}

std::shared_ptr<engine::AudioClip> SoundMgr::Get_Clip(Clips clip) const {
    return clips[static_cast<int>(clip)];
}
