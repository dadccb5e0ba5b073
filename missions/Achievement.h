#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ManageDialog;

// The celebration after a win that earned an achievement (resource "Achievement"): a banner
// that closes itself after twelve seconds, or by its buttons, and then hands the camera drag
// back to the player.
class Achievement : public engine::Behaviour {
public:
    static constexpr float life = 12.0f;  // s

    engine::Ref<ManageDialog> myDialogs;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RetourBT();
    void GarageBT();

    // The celebration's object tree, for the resource.
    static engine::GameObject* Build();
};
