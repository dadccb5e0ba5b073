#pragma once

// How the autoplay driver plays.
struct AutoplayOptions {
    // Random taps, drags, keys and pauses on top of the driving, for the soak test; every rigid
    // body's pose is checked as well as the car's.
    bool randomInputs = false;
};
