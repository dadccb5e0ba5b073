#pragma once

#include <map>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

// The mini-game player's hands: fingers on the on-screen widgets, found by name under the
// mini-game's interface, and the walking keys. Every press goes through the input queue as a
// real touch or key would.
class MiniGameHands {
public:
    // The widget `name` on screen, under `parent` (the interface's root when empty): shown and
    // not covered by the fade.
    static engine::GameObject* Find(const std::string& name, const std::string& parent = "");
    static bool Shows(const std::string& name, const std::string& parent = "");

    // Down now, up in the next frame.
    bool Tap(const std::string& name, const std::string& parent = "");
    // Holds or lets go of a hold button; a finger stays down until let go.
    void Hold(const std::string& name, bool down);
    void Key(bool right, bool down);
    void LetGo();
    // A tap is under way: until it is lifted, what is on screen may still change under it.
    bool tapping() const { return tapFinger_ >= 0; }
    // Lifts the fingers of last frame's taps. Call once a frame before acting.
    void Update();

private:
    struct Finger {
        int id;
        engine::Vector2 at;
        bool down;
    };
    int FingerOf(const std::string& name);

    std::map<std::string, Finger> holds_;
    int tapFinger_ = -1;
    engine::Vector2 tapAt_;
    bool tapSeen_ = false;
    bool keys_[2] = {false, false};
    int nextFinger_ = 20;
};
