#pragma once

#include <optional>
#include <string>

namespace engine {

// The instructions this thread has retired in user space since Open, from the CPU's own counter
// (perf_event_open). Many virtual machines expose no such counter: then `available` is false and
// `why` says what the kernel answered.
class InstructionCounter {
public:
    InstructionCounter();
    ~InstructionCounter();
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    bool available() const { return fd_ >= 0; }
    const std::string& why() const { return why_; }
    std::optional<long long> Read() const;

private:
    int fd_ = -1;
    std::string why_;
};

}  // namespace engine
