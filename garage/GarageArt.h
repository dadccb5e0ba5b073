#pragma once

#include <memory>

namespace engine {
class Sprite;
}

// The garage's flat pictures, painted once per process.
class GarageArt {
public:
    GarageArt() = delete;

    static std::shared_ptr<engine::Sprite> Coin();
    static std::shared_ptr<engine::Sprite> Lock();
    static std::shared_ptr<engine::Sprite> PointOn();
    static std::shared_ptr<engine::Sprite> PointOff();
};
