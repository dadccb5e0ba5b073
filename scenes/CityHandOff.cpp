/*
 * Looks for the marker once, in Start, and does nothing without it.
 */
#include "scenes/CityHandOff.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void CityHandOff::Start() {
    if (engine::GameObject::Find(placeholderMarker)) engine::SceneManager::LoadScene(cityScene);
}
