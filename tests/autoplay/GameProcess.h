#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// The citypatrol executable run as a separate process, as a player starts it: its exit code and
// what it wrote to stderr.
class GameProcess {
public:
    struct Result {
        int exitCode = -1;
        std::string errors;  // stderr
    };

    // Runs the game with `args` and waits for it. `extraEnvironment` entries ("NAME=value")
    // are added to, or replace, the test's own environment. The city's cache is the test
    // process's own (the runs of one process share it), never the user's.
    static Result Run(const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnvironment = {}) {
        const std::string errorsPath = TempFile("stderr");
        const std::string outputPath = TempFile("stdout");
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, outputPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, errorsPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> argv{CITYPATROL_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::vector<std::string> env = Environment(extraEnvironment);
        std::vector<char*> argp = Pointers(argv), envp = Pointers(env);
        pid_t pid = 0;
        Result result;
        if (posix_spawn(&pid, argv[0].c_str(), &files, nullptr, argp.data(), envp.data()) != 0) {
            posix_spawn_file_actions_destroy(&files);
            result.errors = "could not start " + argv[0];
            return result;
        }
        posix_spawn_file_actions_destroy(&files);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.errors = Read(errorsPath);
        return result;
    }

    // A path no earlier run has left anything at: process ids come round again on a busy
    // machine, and a saved game left by another process under the same name would be played on.
    static std::string TempFile(const std::string& what) {
        static int serial = 0;
        const std::string path = ::testing::TempDir() + "citypatrol-" + std::to_string(::getpid()) +
                                 "-" + std::to_string(++serial) + "-" + what;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        return path;
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // Removed when the test process ends.
    struct CacheFolder {
        std::string path = ::testing::TempDir() + "citypatrol-" + std::to_string(::getpid()) + "-cache";
        ~CacheFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };

    static std::vector<std::string> Environment(std::vector<std::string> extra) {
        static const CacheFolder cache;
        const std::string cacheHome = "XDG_CACHE_HOME=";
        const auto setsCache = [&](const std::string& x) { return x.rfind(cacheHome, 0) == 0; };
        if (std::none_of(extra.begin(), extra.end(), setsCache)) extra.push_back(cacheHome + cache.path);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& x : extra) replaced = replaced || x.rfind(name + "=", 0) == 0;
            if (!replaced) env.push_back(entry);
        }
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }

    static std::vector<char*> Pointers(const std::vector<std::string>& strings) {
        std::vector<char*> pointers;
        for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
        pointers.push_back(nullptr);
        return pointers;
    }
};
