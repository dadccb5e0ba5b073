/*
 * Points the standard error descriptor at a temporary file until Release restores it and splits
 * the text into lines. Working on the descriptor also catches writes that bypass stdio. A second
 * Release, such as the destructor's, finds file_ null and returns nothing.
 */
#include "engine/audio/StderrCapture.h"

#include <unistd.h>

namespace engine {

StderrCapture::StderrCapture() {
    // Text buffered earlier still goes to the old stream.
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (file_ == nullptr) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0 && dup2(fileno(file_), STDERR_FILENO) >= 0) return;
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::fclose(file_);
    file_ = nullptr;
}

StderrCapture::~StderrCapture() {
    Release();
}

std::vector<std::string> StderrCapture::Release() {
    std::vector<std::string> lines;
    if (file_ == nullptr) return lines;
    // Must precede the switch back, so buffered text lands in the file.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    std::rewind(file_);
    std::string line;
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
        if (c != '\n') {
            line += static_cast<char>(c);
        } else if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    std::fclose(file_);
    file_ = nullptr;
    return lines;
}

}  // namespace engine
