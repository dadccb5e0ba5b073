#pragma once

#include <string>

#include "autoplay/AutoplayOptions.h"

// `citypatrol --autoplay`: drivers that play the game through the player's own inputs, put into
// every menu and city scene the run loads. It is the demo, the soak test and the benchmark driver.
class Autoplay {
public:
    static constexpr const char* objectName = "Autoplay";

    Autoplay() = delete;

    // From now on every menu and city scene gets its driver. Call once the game's content is
    // registered.
    static void Install(const AutoplayOptions& options);
    static const AutoplayOptions& options();

    // Something went wrong that must fail the run (a NaN pose): logged, and the run ends.
    static void Fail(const std::string& why);
    static bool failed();
};
