#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The run's log in the data folder: every line the game logs, whatever the console shows. The
// previous run's file is kept beside it under a ".1" name; a file that reaches its cap ends with
// a line saying so and takes nothing more, so a long run cannot fill the disk.
class LogFile {
public:
    static constexpr const char* kName = "citypatrol.log";
    static constexpr const char* kPreviousName = "citypatrol.1.log";
    static constexpr std::uintmax_t kDefaultCap = 8u * 1024u * 1024u;

    // Null, with the reason in `whyNot`, when the folder cannot take the file.
    static std::unique_ptr<LogFile> Open(const std::string& folder, std::string& whyNot,
                                         std::uintmax_t cap = kDefaultCap);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(std::string_view line);
    const std::string& path() const { return path_; }
    bool cut() const { return cut_; }

private:
    LogFile(std::FILE* file, std::string path, std::uintmax_t cap);

    std::FILE* file_;
    std::string path_;
    std::uintmax_t cap_;
    std::string cutLine_;
    std::uintmax_t written_ = 0;
    bool cut_ = false;
};

}  // namespace engine
