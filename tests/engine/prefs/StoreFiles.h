#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace engine::test {

// Reading, writing and listing the files of a store, and filling one with known values.
class StoreFiles {
public:
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The damaged copies kept in `folder`, without their -wal and -shm companions.
    static std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.db.damaged-") && !companion) copies.push_back(entry.path());
        }
        return copies;
    }
    // `count` string values "key00000"... in key order, each long enough that a store of a few
    // thousand spans many pages.
    static PrefMap Sample(int count) {
        PrefMap values;
        for (int i = 0; i < count; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "key%05d", i);
            values.emplace(key, std::string(40, static_cast<char>('a' + i % 26)));
        }
        return values;
    }
    // Creates the store in `folder` holding `values` and closes it.
    static void Fill(const std::filesystem::path& folder, const PrefMap& values) {
        PrefMap loaded;
        auto store = PrefsStore::Open(folder, loaded);
        PrefKeySet keys;
        for (const auto& entry : values) keys.insert(entry.first);
        if (store) store->Commit(values, keys, false);
    }
};

}  // namespace engine::test
