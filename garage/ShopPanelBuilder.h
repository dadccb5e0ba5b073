#pragma once

namespace engine {
class GameObject;
}
class CamGarage;
class ItemMenu;
class ShopItem;

// The tyre view's "CanvasTIRE" and the smoke view's "CanvasSMOKE": a column of items ("Tire<i>",
// "Smoke<i>") with their price badges, the unlock button that moves to a clicked locked row
// ("TireUnlockBT", "SmokeUnlockBT") and the video offer ("TireFreeUnlockBT",
// "SmokeFreeUnlockBT"). The first item of each is free.
class ShopPanelBuilder {
public:
    struct Tire {
        int id;
        int price;
    };
    struct Smoke {
        int id;
        int price;
        float r, g, b;
    };
    static constexpr Tire kTires[] = {{0, 0}, {1, 800}, {2, 1500}, {3, 2500}, {4, 4000}, {5, 6000}};
    static constexpr Smoke kSmokes[] = {
        {0, 0, 1.0f, 1.0f, 1.0f},     {1, 600, 0.95f, 0.2f, 0.15f}, {2, 900, 1.0f, 0.55f, 0.1f},
        {3, 1200, 1.0f, 0.9f, 0.15f}, {4, 1500, 0.3f, 0.9f, 0.3f},  {5, 2000, 0.2f, 0.9f, 0.95f},
        {6, 2500, 0.25f, 0.4f, 1.0f}, {7, 3500, 0.7f, 0.3f, 0.95f},
    };

    ShopPanelBuilder() = delete;

    static void Build(CamGarage& garage);

private:
    static void BuildTires(CamGarage& garage);
    static void BuildSmokes(CamGarage& garage);
    static void BuildUnlock(ItemMenu& menu, engine::GameObject* canvas, const char* prefix);
    static void Badge(ShopItem& item, engine::GameObject* row);
};
