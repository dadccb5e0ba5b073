/*
 * Routes each log message either to an installed sink alone, or to the log file, if set, and
 * stderr. The settings are function-local statics, built on first use, so logging from another
 * file's static initialiser finds them ready.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/LogFile.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

LogFile*& File() {
    static LogFile* file = nullptr;
    return file;
}

bool& Quiet() {
    static bool quiet = false;
    return quiet;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    if (LogFile* file = File()) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%10.3f ", Time::unscaledTimeAsDouble());
        file->Write(std::string(stamp) + Prefix(level) + std::string(message));
    }
    // Quiet drops Info from stderr only; the file above already has the line.
    if (level == LogLevel::Info && Quiet()) return;
    // A string_view need not end in a null, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

// Returns the previous sink so that a caller can put it back.
Debug::Sink Debug::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void Debug::SetQuiet(bool quiet) { Quiet() = quiet; }

void Debug::SetFile(LogFile* file) { File() = file; }

}  // namespace engine
