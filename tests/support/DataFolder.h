#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "services/NotificationCenter.h"

// The app's data folder of a test's own (painted bodies, the notification schedule), empty at
// the start and removed at the end: test processes run side by side.
class DataFolder {
public:
    DataFolder()
        : path_(std::filesystem::path(::testing::TempDir()) /
                ("citypatrol-data-" + std::to_string(::getpid()) + "-" + std::to_string(++made_))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_.string());
        NotificationCenter::Close();
    }
    ~DataFolder() {
        NotificationCenter::Close();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static inline int made_ = 0;
    std::filesystem::path path_;
};
