/*
 * Keeps the shared list of enabled flares free of duplicates and of destroyed objects, and cleans
 * brightness values.
 */
#include "engine/render/LensFlare.h"

#include <algorithm>
#include <cmath>

namespace engine {

LensFlare::~LensFlare() {
    std::erase(running_, this);
}

void LensFlare::OnEnable() {
    if (std::find(running_.begin(), running_.end(), this) == running_.end())
        running_.push_back(this);
}

void LensFlare::OnDisable() {
    std::erase(running_, this);
}

void LensFlare::SetBrightness(float brightness) {
    // NaN and infinities become 0, which shows nothing.
    brightness_ = std::isfinite(brightness) ? std::max(brightness, 0.0f) : 0.0f;
}

}  // namespace engine
