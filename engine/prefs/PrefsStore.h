#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PrefTypes.h"
#include "engine/prefs/SqliteConnection.h"

namespace engine {

// The preferences file in the game's data folder: an SQLite database in write-ahead-log mode with
// synchronous=NORMAL. A killed process loses nothing that was committed; a power cut may lose the
// last commits but never leaves a mix of old and new values. Closing the store folds the log into
// the file with a full sync, so a normal exit is durable.
class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // Fills `values` from the store in `dataDir`, creating it when missing and repairing it when
    // damaged (with one warning). Returns null, after one warning, when the store cannot be
    // written: the caller then keeps its values in memory.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir, PrefMap& values);

    // Writes the `changed` keys (each one's entry in `values`, or its deletion when it has none) in
    // one transaction, after removing every row when `clearAll` is set. On failure nothing is
    // written and the store warns once until a later commit succeeds.
    bool Commit(const PrefMap& values, const PrefKeySet& changed, bool clearAll);

    const std::filesystem::path& path() const { return path_; }

private:
    PrefsStore(std::filesystem::path path, SqliteConnection db);
    static std::unique_ptr<PrefsStore> Adopt(const std::filesystem::path& path, SqliteConnection db,
                                             std::size_t count);
    static bool Create(const std::filesystem::path& path, std::string& error);
    static bool Build(const std::filesystem::path& fresh, const PrefMap& values,
                      std::string& error);
    static std::unique_ptr<PrefsStore> Repair(const std::filesystem::path& path,
                                              const std::string& reason, PrefMap& values);
    bool PrepareStatements();
    bool Write(const PrefMap& values, const PrefKeySet& changed, bool clearAll);

    std::filesystem::path path_;
    SqliteConnection db_;  // declared first so that it closes after the statements are finalized
    SqliteStatement begin_, commit_, upsert_, delete_, deleteAll_;
    std::string lastError_;
    bool failing_ = false;  // warned about a failed commit; quiet until one succeeds
};

}  // namespace engine
