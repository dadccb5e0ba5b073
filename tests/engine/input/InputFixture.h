#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace engine {

// An input module on its own, stepped one frame at a time, with the log captured.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        previousSink_ =
            Debug::SetSink([this](LogLevel, std::string_view line) { log_.emplace_back(line); });
    }
    ~InputFixture() override { Debug::SetSink(previousSink_); }

    void Frame() { module_.OnFrameBegin(); }
    const std::vector<std::string>& log() const { return log_; }

    InputModule module_;

private:
    Debug::Sink previousSink_;
    std::vector<std::string> log_;
};

}  // namespace engine
