#pragma once

// One of the two step values every per-frame component consults (Config::Step and
// Config::MissionStep). It reads and compares as an int; each assignment that changes the value
// writes a "step" trace line with both values, so a change undone within the same frame still
// shows up in a run's trace.
class StepField {
public:
    constexpr StepField() = default;
    constexpr explicit StepField(int value) : value_(value) {}
    StepField(const StepField&) = delete;

    constexpr operator int() const { return value_; }
    StepField& operator=(int value);
    StepField& operator=(const StepField& other) { return *this = other.value_; }

private:
    int value_ = 0;
};
