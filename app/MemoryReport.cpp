/*
 * Logs the process's resident memory, read from Linux's /proc, once the frame time reaches the
 * next sampling point.
 */
#include "app/MemoryReport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"

void MemoryReport::Tick(double now) {
    // The 1e-9 lets a summed time just short of 30 count as 30. A jump to 95 logs once and moves
    // next_ to 120.
    if (now + 1e-9 < next_) return;
    while (next_ <= now + 1e-9) next_ += period;
    char line[96];
    std::snprintf(line, sizeof line, "memory: resident %ld kB at %.0f s", ResidentKb(), now);
    engine::Debug::Log(line);
}

long MemoryReport::ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}
