/*
 * Maintains the shared list of enabled lights, without duplicates, from which sun picks the
 * strongest directional one, or null.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

Light::~Light() {
    std::erase(running_, this);
}

void Light::OnEnable() {
    if (std::find(running_.begin(), running_.end(), this) == running_.end())
        running_.push_back(this);
}

void Light::OnDisable() {
    std::erase(running_, this);
}

Light* Light::sun() {
    Light* best = nullptr;
    for (Light* light : running_) {
        if (light->type_ != LightType::Directional) continue;
        // The strict comparison lets the light enabled earlier win a tie.
        if (!best || light->intensity_ > best->intensity_) best = light;
    }
    return best;
}

}  // namespace engine
