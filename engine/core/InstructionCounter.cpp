/*
 * Opens a kernel counter of user-space instructions, reads its running total on demand and closes
 * it on destruction.
 */
#include "engine/core/InstructionCounter.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

InstructionCounter::InstructionCounter() {
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    // Process 0 with CPU -1 follows the calling thread on whichever CPU it runs; a failure leaves
    // fd_ negative, so Read returns nothing.
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    if (fd_ < 0) why_ = std::strerror(errno);
}

InstructionCounter::~InstructionCounter() {
    if (fd_ >= 0) close(fd_);
}

std::optional<long long> InstructionCounter::Read() const {
    long long count = 0;
    if (fd_ < 0 || read(fd_, &count, sizeof count) != sizeof count) return std::nullopt;
    return count;
}

}  // namespace engine
