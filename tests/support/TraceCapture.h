#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Trace.h"

// The run's trace while it lives, in a file of its own: CTest runs test processes side by side.
class TraceCapture {
public:
    explicit TraceCapture(std::string_view stem = "gamecore-trace")
        : path_(::testing::TempDir() + std::string(stem) + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(++serial_) + ".jsonl") {
        engine::Trace::Open(path_);
    }
    ~TraceCapture() { engine::Trace::Close(); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // The lines written so far whose event is `event`, in order.
    std::vector<std::string> Events(std::string_view event) const {
        std::ifstream in(path_);
        std::vector<std::string> found;
        const std::string tag = "\"event\":\"" + std::string(event) + "\"";
        for (std::string line; std::getline(in, line);) {
            if (line.find(tag) != std::string::npos) found.push_back(line);
        }
        return found;
    }

private:
    static inline int serial_ = 0;
    std::string path_;
};
