/*
 * Reads pointer scripts into a list of actions sorted by time. Load reads the file, Parse splits
 * it into lines and ParseLine checks one JSON object. Each level adds its own context to the error
 * on the way up, and a single bad line rejects the whole script.
 */
#include "engine/ui/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Kind = InputScript::Action::Kind;
using Json = nlohmann::json;

// The field names that select an action; ParseLine requires exactly one of them in each object.
constexpr std::pair<const char*, Kind> kinds[] = {
    {"tap", Kind::Tap}, {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};

bool FiniteNumber(const Json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// A widget name, or [x, y] in pixels; a tap takes a name only.
bool ReadTarget(const Json& value, InputScript::Action& action, std::string& error) {
    // An empty name falls through to the error, since it could not identify a widget.
    if (value.is_string() && !value.get<std::string>().empty()) {
        action.widget = value.get<std::string>();
        return true;
    }
    if (action.kind != Kind::Tap && value.is_array() && value.size() == 2 &&
        FiniteNumber(value[0]) && FiniteNumber(value[1])) {
        action.point = Vector2(value[0].get<float>(), value[1].get<float>());
        return true;
    }
    error = action.kind == Kind::Tap ? "a tap needs a widget name"
                                     : "a pointer action needs a widget name or [x, y]";
    return false;
}

}  // namespace

std::optional<InputScript::Action> InputScript::ParseLine(std::string_view line,
                                                          std::string& error) {
    // The false turns off exceptions: malformed text comes back as a discarded value, tested next.
    const Json object = Json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Action action;
    const auto t = object.find("t");
    if (t == object.end() || !FiniteNumber(*t) || t->get<double>() < 0.0) {
        error = "\"t\" must be a number of seconds, 0 or more";
        return std::nullopt;
    }
    action.t = t->get<double>();
    const Json* target = nullptr;
    // The loop goes on after a match so that a line with both "down" and "up" is rejected instead
    // of losing one of them.
    for (const auto& [name, kind] : kinds) {
        const auto found = object.find(name);
        if (found == object.end()) continue;
        if (target) {
            error = "more than one action";
            return std::nullopt;
        }
        // Points into the parsed object, which must stay alive until ReadTarget is done.
        target = &*found;
        action.kind = kind;
    }
    if (!target) {
        error = "no action (tap, down, move or up)";
        return std::nullopt;
    }
    // "t" and one action are known to be present, so any other size means an extra field, as in
    // {"t":1,"tap":"a","x":2}.
    if (object.size() != 2) {
        error = "unknown fields";
        return std::nullopt;
    }
    if (!ReadTarget(*target, action, error)) return std::nullopt;
    return action;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Blank lines, including a lone carriage return, are skipped but still counted, so the
        // number in an error matches the file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string why;
        std::optional<Action> action = ParseLine(line, why);
        if (!action) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        script.actions_.push_back(std::move(*action));
    }
    // The player stops at the first action that is not yet due, so an earlier one placed after it
    // would be late. Stability keeps a "down" before an "up" written for the same time.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& a, const Action& b) { return a.t < b.t; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ignored;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // The file type is checked as well because some platforms let a directory be opened as a
    // stream. The error code overload reports failure without throwing. An empty file passes and
    // gives a script with no actions.
    if (!std::filesystem::is_regular_file(path, ignored) || !in || in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::optional<InputScript> script = Parse(text.str(), error);
    if (!script) error = path + " " + error;
    return script;
}

}  // namespace engine
