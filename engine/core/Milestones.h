#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named moments of a run (start, city generated, world built, first frame) for `--bench`'s split
// of the boot: the wall clock and, where the CPU exposes its counter, the instructions so far.
// Off unless a bench turns it on; nothing in the game reads it.
class Milestones {
public:
    // The boot's moments, in order: a scene's build begins, its content is generated (or read),
    // the scene is built, and its first frame has run.
    static constexpr const char* sceneStart = "scene start";
    static constexpr const char* generated = "generated";
    static constexpr const char* built = "built";
    static constexpr const char* firstFrame = "first frame";

    struct Moment {
        std::string name;
        double seconds = 0.0;                 // wall clock since Enable
        std::optional<long long> instructions;  // since Enable
    };

    static void Enable();
    static bool enabled();
    static void Mark(std::string_view name);
    static const std::vector<Moment>& moments();
    // Instructions since Enable, when the counter is there.
    static std::optional<long long> Instructions();
    // Why there is no counter, or empty.
    static std::string counterMissing();
};

}  // namespace engine
