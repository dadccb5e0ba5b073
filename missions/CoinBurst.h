#pragma once

namespace engine {
class GameObject;
}

// The coins that fly off the coin total while a win pays: a handful of coin pictures thrown
// outwards, gone after under a second. Built as the resource "effects/CoinBurst".
class CoinBurst {
public:
    CoinBurst() = delete;

    static constexpr float flight = 0.6f;  // s
    static constexpr const char* coinPicture = "dialogs/coin";

    static engine::GameObject* Build();
};
