#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

// Collects the log lines written while it lives, instead of letting them reach stderr. From
// `minimum` on: with Warning it keeps only the warnings and errors.
class LogCapture {
public:
    explicit LogCapture(engine::LogLevel minimum = engine::LogLevel::Info) {
        previous_ =
            engine::Debug::SetSink([this, minimum](engine::LogLevel level, std::string_view line) {
                if (level != engine::LogLevel::Info) ++problems_;
                if (level >= minimum) lines.emplace_back(line);
            });
    }
    ~LogCapture() { engine::Debug::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The kept lines that contain `part`.
    int Count(std::string_view part) const {
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(),
            [part](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Warnings and errors, kept or not.
    int problems() const { return problems_; }
    // The kept lines, one a line, for a failure message.
    std::string text() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }

    std::vector<std::string> lines;

private:
    engine::Debug::Sink previous_;
    int problems_ = 0;
};
