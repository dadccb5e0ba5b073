/*
 * Switches the effect's emission with the component and places it ahead of the player's car in
 * Update.
 */
#include "hud/FollowPlayer.h"

#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void FollowPlayer::OnEnable() {
    Utils::EnableEmission(GetComponent<engine::ParticleSystem>(), true);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

void FollowPlayer::OnDisable() {
    Utils::EnableEmission(GetComponent<engine::ParticleSystem>(), false);
}

void FollowPlayer::Update() {
    // Until an object named "Player" turns up, the effect stays put and the search repeats on the
    // next update.
    if (!player) {
        engine::GameObject* car = engine::GameObject::Find("Player");
        if (!car) return;
        player = car->transform();
    }
    transform()->SetPosition(player->position() + player->forward() * ahead);
}
