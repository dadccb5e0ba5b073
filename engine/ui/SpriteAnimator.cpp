/*
 * Each Update takes the first clip, in AddClip order, whose conditions all match the bools and
 * shows the frame due at its elapsed time. Clips are told apart by name, so two sharing one name
 * also share the running time.
 */
#include "engine/ui/SpriteAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteAnimator::AddClip(Clip clip) {
    clips_.push_back(std::move(clip));
}

bool SpriteAnimator::GetBool(const std::string& name) const {
    const auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

const SpriteAnimator::Clip* SpriteAnimator::Choose() const {
    for (const Clip& clip : clips_) {
        // An empty condition list counts as holding, so clips added after an unconditional one are
        // never reached.
        const bool holds = std::all_of(clip.when.begin(), clip.when.end(), [this](const auto& c) {
            return GetBool(c.first) == c.second;
        });
        if (holds) return &clip;
    }
    return nullptr;
}

void SpriteAnimator::Update() {
    const Clip* clip = Choose();
    if (!clip || clip->frames.empty()) return;
    if (clip->name != current_) {
        current_ = clip->name;
        clipTime_ = 0.0f;
    } else {
        clipTime_ += Time::deltaTime();
    }
    const int count = static_cast<int>(clip->frames.size());
    // The remainder loops the clip: 0.7 s at 8 frames per second gives 5, which in a 4-frame clip
    // is frame 1.
    const int frame = static_cast<int>(clipTime_ * clip->framesPerSecond) % count;
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->SetSprite(clip->frames[frame]);
}

}  // namespace engine
