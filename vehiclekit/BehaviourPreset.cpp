/*
 * Returns the handling numbers of a preset; the braces fill the fields in declaration order, so
 * reordering the struct would change the handling.
 */
#include "vehiclekit/BehaviourPreset.h"

#include <string>

#include "engine/core/Debug.h"

BehaviourPreset BehaviourPreset::For(int preset) {
    if (preset == Drift) return {1.0f, 0.85f, 0.7f, 0.0f, 7000.0f, 40.0f};
    if (preset != Custom) {
        engine::Debug::LogWarning("VehicleController: unknown behaviour preset " +
                                  std::to_string(preset) + ", using custom (5)");
    }
    return {1.05f, 1.1f, 0.75f, 0.4f, 4000.0f, 20.0f};
}
