#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Sprite;
class SpriteRenderer;

// Flip-book animation of the object's SpriteRenderer driven by named bool parameters, as game
// code sets them ("Move", "Air"). Each frame the first clip whose conditions all hold plays; a
// clip without conditions is the fallback. Switching clips starts the new one at its first frame.
class SpriteAnimator : public Behaviour {
public:
    struct Clip {
        std::string name;
        std::vector<std::shared_ptr<Sprite>> frames;
        float framesPerSecond = 8.0f;
        // Parameter name and the value it must have.
        std::vector<std::pair<std::string, bool>> when;
    };

    void AddClip(Clip clip);
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    // Unset parameters read false.
    bool GetBool(const std::string& name) const;
    // The clip playing since the last update; empty before the first.
    const std::string& currentClip() const { return current_; }

    void Update() override;

private:
    const Clip* Choose() const;

    std::vector<Clip> clips_;
    std::map<std::string, bool> bools_;
    std::string current_;
    float clipTime_ = 0.0f;
};

}  // namespace engine
