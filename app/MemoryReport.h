#pragma once

// Logs the process's resident memory every `period` simulated (unscaled) seconds. The soak test
// reads these lines to judge growth on the game's own clock, so a busy machine that slows the
// run does not move where the samples fall. The lines go to the log, never to the trace.
class MemoryReport {
public:
    static constexpr double period = 30.0;

    // Called once a frame with the unscaled simulated time.
    void Tick(double now);

    // The resident set size in kB, 0 where the system does not say.
    static long ResidentKb();

private:
    double next_ = period;
};
