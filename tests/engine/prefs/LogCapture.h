/*
 * Swaps the Debug sink for one that stores a copy of every message except Info ones, and puts the
 * previous sink back on destruction, so nested captures must end in reverse order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace engine::test {

// Collects the warnings and errors logged while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = Debug::SetSink([this](LogLevel level, std::string_view message) {
            if (level != LogLevel::Info) lines_.emplace_back(message);
        });
    }
    ~LogCapture() { Debug::SetSink(previous_); }
    // The installed sink holds this object's address, so copies are ruled out.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const {
        std::string all;
        for (const std::string& line : lines_) all += line + "\n";
        return all;
    }

private:
    Debug::Sink previous_;
    std::vector<std::string> lines_;
};

}  // namespace engine::test
