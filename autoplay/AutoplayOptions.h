#pragma once

// How the autoplay driver plays.
struct AutoplayOptions {
    // Random taps, drags, keys and pauses on top of the driving, for the soak test; every rigid
    // body's pose is checked as well as the car's.
    bool randomInputs = false;
    // The run began in the menu: the driver takes offers and now and then leaves the city for
    // the menu and comes back. A run started in the city stays there and takes none.
    bool fromMenu = false;
    // The menu's player takes the mini-game button twice before anything else: the first visit
    // plays to the result, the second finishes the stage it starts on.
    bool miniGame = false;
};
