#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LogFile;

enum class LogLevel { Info, Warning, Error };

// The runtime's debug log. Lines go to the log file, when one is set, and to stderr, unless a
// sink is installed (tests capture them).
class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message) { Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Installs `sink` and returns the previous one; an empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Quiet mode drops Info lines on stderr (warnings and errors still show).
    static void SetQuiet(bool quiet);
    // Every line also goes to `file` (not owned; null stops it), stamped with the simulated time.
    static void SetFile(LogFile* file);
};

}  // namespace engine
