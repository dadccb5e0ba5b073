/*
 * Resets the shared game record and turns driver profiles into display names.
 */
#include "core/Config.h"

#include <array>

void Config::Reset() {
    // Assigns into the existing aggregate, so the public references into it stay valid.
    fields_ = ConfigFields{};
}

std::string_view Config::ProfileName(ProfileType profile) {
    // The order must match ProfileType, whose value is the index.
    static constexpr std::array<std::string_view, 9> names = {
        "Calm", "Quiet", "Novice", "Excited", "Normal", "Drunk", "Violent", "Armed", "Agressive"};
    const auto index = static_cast<std::size_t>(profile);
    // A negative value becomes a huge unsigned index, so it also falls back to "Normal".
    return index < names.size() ? names[index] : "Normal";
}
