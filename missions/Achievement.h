#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class ManageDialog;

// The celebration after a win that earned an achievement (resource "Achievement"): a fanfare,
// three fireworks bursting twice each in front of the camera and a banner that closes itself
// after twelve seconds, or by its buttons, and then hands the camera drag back to the player.
class Achievement : public engine::Behaviour {
public:
    static constexpr float life = 12.0f;  // s

    engine::Ref<ManageDialog> myDialogs;
    engine::Ref<engine::GameObject> Firework1;
    engine::Ref<engine::GameObject> Firework2;
    engine::Ref<engine::GameObject> Firework3;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RetourBT();
    void GarageBT();

    // The celebration's object tree, for the resource.
    static engine::GameObject* Build();

private:
    void LightFireworks();
    static void Restart(engine::GameObject* firework);
    static engine::GameObject* BuildFirework(engine::GameObject* root, const char* name,
                                             const engine::Color& a, const engine::Color& b);

    const char* endedBy_ = "timer";
};
