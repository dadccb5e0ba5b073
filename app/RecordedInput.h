#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

// The input lines of a recorded game, in the vocabulary of `--input` scripts extended with keys,
// fingers, gamepads and the window's focus; `t` is the simulated (unscaled) time of the frame
// the input reaches:
//   {"t":1.5,"down":[640,360]}  {"t":1.6,"move":[700,360]}  {"t":1.7,"up":[700,360]}
//   (the left mouse button, the first touch; "button":1 or 2 for the others)
//   {"t":2,"finger":1,"down":[100,80]}  ... "move", "up", or {"finger":1,"cancel":true}
//   {"t":3,"key":"W","down":true}       {"t":3,"pad":"A","down":false}
//   {"t":3,"axis":"LeftX","value":-0.5} {"t":3,"gamepad":true}  {"t":4,"focus":false}
class RecordedInput {
public:
    using Json = nlohmann::ordered_json;

    // One event as a line; a mouse button carries where the pointer is.
    static Json ToJson(const engine::InputEvent& event, double t, engine::Vector2 pointer);
    // A mouse move just before a button at the same point is one line, as the window sends it.
    static bool Merge(Json& move, const Json& button);
    // The events a line stands for, or nullopt with `error` saying why.
    static std::optional<std::vector<engine::InputEvent>> FromJson(const Json& line,
                                                                   std::string& error);
};
