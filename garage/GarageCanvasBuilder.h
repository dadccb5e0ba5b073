#pragma once

#include <functional>

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class CamGarage;

// The garage's screens as scene objects, wired to its controller: the top bar "CanvasMenu"
// (back, coins, the view buttons), the car view "CanvasCAR" (arrows, bars, lock, price,
// countdown, play, unlock, the offers), the shop "CanvasBUY" and the empty "CanvasADS".
// Positions are centres in the 800 x 480 virtual screen, from its middle.
class GarageCanvasBuilder {
public:
    GarageCanvasBuilder() = delete;

    static void Build(CamGarage& garage);
    // A button that acts on the garage there is when it is pressed.
    static std::function<void()> OnGarage(void (CamGarage::*action)());

private:
    static void BuildMenu(CamGarage& garage);
    static void BuildCarView(CamGarage& garage);
    static void BuildBars(CamGarage& garage, engine::GameObject* canvas);
    static void BuildLocks(CamGarage& garage, engine::GameObject* canvas);
    static void BuildPoints(CamGarage& garage, engine::GameObject* canvas);
    static void BuildOffers(CamGarage& garage, engine::GameObject* canvas);
    static void BuildShop(CamGarage& garage);
};
