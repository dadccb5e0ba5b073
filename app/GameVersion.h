#pragma once

// The version a recorded game names: a recording replays only on the build of its version, as
// the physics and the game's rules may differ in any other. Raise it with every change of play.
inline constexpr const char* kGameVersion = "0.17.0";
