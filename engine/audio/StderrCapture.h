#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace engine {

// Collects what is written to the standard error stream while it lives, so that a library's
// own complaints (a sound library probing for a card the machine does not have) can go to the
// game's log instead of the player's console. Without a temporary file it captures nothing and
// the stream stays as it was.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts the stream back and returns the non-empty lines written since, without line ends.
    std::vector<std::string> Release();

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace engine
