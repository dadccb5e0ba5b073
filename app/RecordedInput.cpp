/*
 * Translates between the engine's input events and the JSON lines of a recording, in both
 * directions. ToJson chooses the fields by the event's kind, while FromJson has to find the kind
 * from the fields present, so the order of its tests matters. Merge folds a mouse move into the
 * button line that follows it, and Pointer undoes this by putting a move before every mouse button
 * event. No state is kept here, so the caller supplies the pointer's position.
 */
#include "app/RecordedInput.h"

#include <cmath>

#include "engine/input/InputNames.h"

namespace {

using engine::InputEvent;
using engine::InputNames;
using engine::Vector2;
using Json = RecordedInput::Json;
using Kind = InputEvent::Kind;

Json Point(Vector2 p) {
    return Json::array({p.x, p.y});
}

// The finite check follows the narrowing to float, since a JSON number such as 1e300 is a valid
// double but no finite float. On false, `out` may already have been changed.
bool ReadPoint(const Json& value, Vector2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// "down", "move" or "up" with a point: the one a line carries.
const char* PointerVerb(const Json& line) {
    // The array test tells a pointer's {"down":[640,360]} from a key's {"down":true}, which has to
    // go on to the field tests in FromJson.
    for (const char* verb : {"down", "move", "up"}) {
        if (line.contains(verb) && line[verb].is_array()) return verb;
    }
    return nullptr;
}

Kind TouchKind(const std::string& verb) {
    return verb == "down" ? Kind::TouchBegin : verb == "move" ? Kind::TouchMove : Kind::TouchEnd;
}

// `verb` must come from PointerVerb, which has made sure that the line holds it as an array.
std::optional<std::vector<InputEvent>> Pointer(const Json& line, const char* verb,
                                               std::string& error) {
    Vector2 at;
    if (!ReadPoint(line[verb], at)) {
        error = std::string("\"") + verb + "\" needs [x, y]";
        return std::nullopt;
    }
    const std::string v = verb;
    // A finger makes the line a touch, whose single event carries its own position; without one it
    // is the mouse.
    if (line.contains("finger")) {
        if (!line["finger"].is_number_integer()) {
            error = "\"finger\" must be a whole number";
            return std::nullopt;
        }
        return std::vector<InputEvent>{
            {.kind = TouchKind(v), .code = line["finger"].get<int>(), .position = at}};
    }
    // The button event gets no position, so the mouse is moved there first: {"up":[700,360]}
    // becomes a move to 700, 360 and then the release of button 0.
    std::vector<InputEvent> events{{.kind = Kind::MouseMove, .position = at}};
    if (v == "move") return events;
    // A missing button means 0, as ToJson leaves the field out for that code.
    const Json button = line.contains("button") ? line["button"] : Json(0);
    if (!button.is_number_integer() || button < 0 || button > 2) {
        error = "\"button\" must be 0, 1 or 2";
        return std::nullopt;
    }
    events.push_back({.kind = Kind::MouseButton, .code = button.get<int>(), .down = v == "down"});
    return events;
}

template <class Find>
std::optional<std::vector<InputEvent>> Named(const Json& line, const char* field, Find find,
                                             Kind kind, std::string& error) {
    // The field must be present, because operator[] on a const Json does not handle a missing key.
    // A value that is not a string counts as unknown, and the error then names its JSON type
    // instead.
    const auto code = line[field].is_string() ? find(line[field].get<std::string>()) : std::nullopt;
    if (!code) {
        error = std::string("unknown ") + field + " " +
                (line[field].is_string() ? line[field].dump() : std::string(line[field].type_name()));
        return std::nullopt;
    }
    InputEvent event{.kind = kind, .code = static_cast<int>(*code)};
    if (kind == Kind::PadAxis) {
        if (!line.contains("value") || !line["value"].is_number()) {
            error = "an axis needs a \"value\"";
            return std::nullopt;
        }
        event.value = line["value"].get<float>();
    } else {
        if (!line.contains("down") || !line["down"].is_boolean()) {
            error = std::string("a ") + field + " needs \"down\" true or false";
            return std::nullopt;
        }
        event.down = line["down"].get<bool>();
    }
    return std::vector<InputEvent>{event};
}

}  // namespace

Json RecordedInput::ToJson(const InputEvent& e, double t, Vector2 pointer) {
    Json line{{"t", t}};
    switch (e.kind) {
        case Kind::Key:
            line["key"] = InputNames::Key(static_cast<engine::KeyCode>(e.code));
            line["down"] = e.down;
            break;
        case Kind::MouseMove:
            line["move"] = Point(e.position);
            break;
        case Kind::MouseButton:
            // The point comes from the caller, not from the event. Button 1 pressed at 640, 360
            // gives "down":[640,360] with "button":1.
            line[e.down ? "down" : "up"] = Point(pointer);
            if (e.code != 0) line["button"] = e.code;
            break;
        case Kind::TouchBegin:
        case Kind::TouchMove:
        case Kind::TouchEnd:
            line["finger"] = e.code;
            line[e.kind == Kind::TouchBegin ? "down" : e.kind == Kind::TouchMove ? "move" : "up"] =
                Point(e.position);
            break;
        case Kind::TouchCancel:
            line["finger"] = e.code;
            line["cancel"] = true;
            break;
        case Kind::PadConnected:
            // `down` doubles as connected or not here, and as focused or not for Focus below.
            line["gamepad"] = e.down;
            break;
        case Kind::PadButton:
            line["pad"] = InputNames::Button(static_cast<engine::GamepadButton>(e.code));
            line["down"] = e.down;
            break;
        case Kind::PadAxis:
            line["axis"] = InputNames::Axis(static_cast<engine::GamepadAxis>(e.code));
            line["value"] = e.value;
            break;
        case Kind::Focus:
            line["focus"] = e.down;
            break;
    }
    return line;
}

bool RecordedInput::Merge(Json& move, const Json& button) {
    // Only a mouse button at exactly the move's point may replace it, so no position is lost. The
    // button's whole line is kept, with its `t`; the two times are not compared.
    if (!move.contains("move") || move.contains("finger") || button.contains("finger")) return false;
    const char* verb = PointerVerb(button);
    if (!verb || std::string(verb) == "move" || button[verb] != move["move"]) return false;
    move = button;
    return true;
}

std::optional<std::vector<InputEvent>> RecordedInput::FromJson(const Json& line,
                                                               std::string& error) {
    // Pointer lines go first: a touch or mouse "down" is a point, and what remains with a "down"
    // is a key or pad button with a boolean.
    if (const char* verb = PointerVerb(line)) return Pointer(line, verb, error);
    if (line.contains("cancel") && line.contains("finger") && line["finger"].is_number_integer())
        return std::vector<InputEvent>{{.kind = Kind::TouchCancel, .code = line["finger"].get<int>()}};
    if (line.contains("key")) return Named(line, "key", InputNames::KeyNamed, Kind::Key, error);
    if (line.contains("pad"))
        return Named(line, "pad", InputNames::ButtonNamed, Kind::PadButton, error);
    if (line.contains("axis"))
        return Named(line, "axis", InputNames::AxisNamed, Kind::PadAxis, error);
    for (const auto& [field, kind] : {std::pair{"gamepad", Kind::PadConnected},
                                      std::pair{"focus", Kind::Focus}}) {
        // A field of the wrong type is passed over and ends in the general error below.
        if (line.contains(field) && line[field].is_boolean())
            return std::vector<InputEvent>{{.kind = kind, .down = line[field].get<bool>()}};
    }
    error = "no input this game knows";
    return std::nullopt;
}
