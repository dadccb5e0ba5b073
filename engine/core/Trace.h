#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The run's event trace: one JSON object a line, each with the simulated (unscaled) time `t` in
// seconds and an `event` name. Every event of the game goes through here, so the format lives in
// one place. With no trace file open, events cost nothing beyond building the call.
class Trace {
public:
    // Starts writing to `path` (truncated). Returns false, with a log line, when it cannot.
    static bool Open(const std::string& path);
    static void Close();
    static bool enabled();

    class Event {
    public:
        explicit Event(std::string_view name);
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;
        ~Event();

        Event& Int(std::string_view key, long long value);
        Event& Float(std::string_view key, double value);
        Event& Str(std::string_view key, std::string_view value);
        Event& Bool(std::string_view key, bool value);
        Event& Null(std::string_view key);
        Event& StrList(std::string_view key, const std::vector<std::string>& values);
        Event& FloatList(std::string_view key, const std::vector<double>& values);

    private:
        void Key(std::string_view key);
        bool active_;
        std::string line_;
    };

    // Trace::Emit("scene").Str("name", "health"); the line is written at the end of the statement.
    static Event Emit(std::string_view name) { return Event(name); }

    // Numbers as the trace prints them: at most six decimals, no trailing zeros.
    static std::string FormatNumber(double value);
    static std::string Quote(std::string_view text);
};

}  // namespace engine
