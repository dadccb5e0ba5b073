/*
 * Hands its object to the scene manager when it awakes.
 */
#include "core/DontDestroy.h"

#include "engine/core/SceneManager.h"

void DontDestroy::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}
