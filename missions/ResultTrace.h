#pragma once

class OneRMission;

// The trace lines of a result, written when it is paid or taken: the call (null for a loss
// while driving freely), its reward, and the coins and rank after the change.
class ResultTrace {
public:
    ResultTrace() = delete;

    static void Win(const OneRMission* call, int reward);
    static void Lose(const OneRMission* call, int reward);
};
