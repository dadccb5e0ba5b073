#pragma once

#include <string>

// How a mission controller ends its attempt: a `report` line in the trace (kind, result, reason
// and the clock), then the mission lifecycle's win or loss, so the trace tells why every result
// came, a second before the dialog pays or takes.
class MissionResult {
public:
    MissionResult() = delete;

    // `timeLeft`: the mission's clock, 0 for the kinds without one.
    static void Win(const char* reason, float timeLeft);
    // `why` is the loss dialog's explanation.
    static void Lose(const std::string& why, const char* reason, float timeLeft);
    // The trace line alone, for a loss the lifecycle is told of by someone else (the water).
    static void Report(bool won, const char* reason, float timeLeft);
    // The running call's clock, read off its live controller; 0 for the kinds without one.
    static float TimeLeft();
};
