/*
 * Writes log lines to a file up to a byte cap, after moving the previous run's file aside. Open
 * does the steps that can fail, so a constructed LogFile has an open file for its destructor to
 * close.
 */
#include "engine/core/LogFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
std::unique_ptr<LogFile> LogFile::Open(const std::string& folder, std::string& whyNot,
                                       std::uintmax_t cap) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(folder) / kName;
    std::error_code error;
    // The rename replaces an older previous log, so one earlier run is kept. A missing log is not
    // an error.
    if (fs::exists(path, error)) fs::rename(path, fs::path(folder) / kPreviousName, error);
    if (error) {
        whyNot = "cannot keep the previous log: " + error.message();
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        whyNot = std::strerror(errno);
        return nullptr;
    }
    // Line-buffered, so a crash keeps everything up to its last line.
    std::setvbuf(file, nullptr, _IOLBF, 0);
    return std::unique_ptr<LogFile>(new LogFile(file, path.string(), cap));
}

LogFile::LogFile(std::FILE* file, std::string path, std::uintmax_t cap)
    : file_(file),
      path_(std::move(path)),
      cap_(cap),
      cutLine_("log: cut here at the file's cap of " + std::to_string(cap) +
               " bytes; later lines are not kept\n") {}

LogFile::~LogFile() {
    std::fclose(file_);
}

// Counts each line with its newline and holds back room for the cut line: with a cap of 1000 and a
// cut line of, say, 80 bytes, ordinary lines can fill 920.
void LogFile::Write(std::string_view line) {
    if (cut_) return;
    // The cut line itself always fits, so a capped file ends by saying why.
    if (written_ + line.size() + 1 + cutLine_.size() > cap_) {
        std::fwrite(cutLine_.data(), 1, cutLine_.size(), file_);
        std::fflush(file_);
        cut_ = true;
        return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    written_ += line.size() + 1;
}

}  // namespace engine
