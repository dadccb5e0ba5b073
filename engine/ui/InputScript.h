#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// A scripted sequence of pointer actions, one JSON object a line:
//   {"t":1.5,"tap":"btNext"}        down on the widget's centre, up in the next frame
//   {"t":2.5,"down":[640,360]}      left button down at a point (pixels, bottom-left origin)
//   {"t":2.6,"move":"btPLAY"}       or at a widget's centre; also "up"
// `t` is the simulated (unscaled) time in seconds from which the action applies. A widget is
// a canvas object by name or an immediate-mode button by its style.
class InputScript {
public:
    struct Action {
        enum class Kind { Tap, Down, Move, Up };
        double t = 0.0;
        Kind kind = Kind::Tap;
        std::optional<Vector2> point;  // at a point, or
        std::string widget;            // at a widget's centre
    };

    // The actions sorted by time (stably, so same-time lines keep their order), or nullopt with
    // `error` saying which line is wrong and why.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    static std::optional<Action> ParseLine(std::string_view line, std::string& error);

    const std::vector<Action>& actions() const { return actions_; }

private:
    std::vector<Action> actions_;
};

}  // namespace engine
