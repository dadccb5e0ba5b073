/*
 * Swaps the debug sink for one that stores lines and counts those above Info, and puts the old
 * sink back on destruction. Captures that overlap must therefore end in reverse order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace engine::test {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        // The view is copied into a string, as its text may not outlive the call.
        previous_ = Debug::SetSink([this](LogLevel level, std::string_view line) {
            lines_.emplace_back(line);
            if (level != LogLevel::Info) ++problems_;
        });
    }
    ~LogCapture() { Debug::SetSink(previous_); }
    // The sink holds `this`, so a copy would restore the old sink twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Warnings and errors.
    int problems() const { return problems_; }

private:
    Debug::Sink previous_;
    std::vector<std::string> lines_;
    int problems_ = 0;
};

}  // namespace engine::test
