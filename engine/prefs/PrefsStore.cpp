/*
 * Opens, creates, repairs and writes the SQLite file behind the preferences. Open sends a sound
 * store to Adopt, a damaged one to Repair, and answers one that cannot be written with a warning
 * and a null store, leaving the caller with the values in memory. Create and Repair both have
 * Build make a complete file under a temporary name before renaming it into place. After that,
 * Commit passes each set of changes to Write, which runs them as one transaction on statements
 * prepared once.
 */
#include "engine/prefs/PrefsStore.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsFiles.h"
#include "engine/prefs/PrefsRecovery.h"
#include "engine/prefs/PrefsTable.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Damaged leads to Repair, which puts a new file in place of the old one; NotWritable leaves the
// file alone and works in memory.
enum class Failure { Damaged, NotWritable };

Failure Classify(int rc, const fs::path& path) {
    switch (rc) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_IOERR:
        case SQLITE_ERROR:  // a database, but without the table this store keeps
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
            return Failure::Damaged;
        case SQLITE_CANTOPEN:
            // A file that this process may not even read is replaced like a damaged one. If it can
            // be read, its values are still worth loading.
            return ::access(path.c_str(), R_OK) != 0 ? Failure::Damaged : Failure::NotWritable;
        default:
            // A store locked by another process ends up here too, so being busy does not get it
            // replaced.
            return Failure::NotWritable;
    }
}

// Opens the store for writing and loads it whole; `values` is filled only when every row was read.
int Connect(const fs::path& path, SqliteConnection& db, PrefMap& values, std::string& error) {
    int rc = db.Open(PrefsFiles::Uri(path), SQLITE_OPEN_READWRITE);
    auto fail = [&](int code, std::string message) {
        // The message is passed in as a string before the connection closes, because closing ends
        // the connection it came from.
        error = std::move(message);
        db.Close();
        return code;
    };
    if (rc != SQLITE_OK) return fail(rc, db.errorMessage());
    // Until the file is known to be sound, closing must not write the log back into it.
    db.SetCheckpointOnClose(false);
    db.SetBusyTimeout(200);
    const std::string check = db.QueryText("PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return fail(rc, db.errorMessage());
    // The check can run without an error and still report problems as text; SQLITE_CORRUPT makes
    // Classify see those as damage.
    if (check != "ok") return fail(SQLITE_CORRUPT, check);
    PrefMap loaded;
    const PrefsTable::ReadResult read = PrefsTable::Read(db, false, loaded);
    if (read.rc != SQLITE_OK) return fail(read.rc, db.errorMessage());
    if (read.skipped > 0)
        Debug::LogWarning("Preferences: ignored " + std::to_string(read.skipped) +
                          " stored values of an unknown type in " + path.string());
    // Handed over before the tests for write access, so a read-only store still supplies its
    // values although Connect fails.
    values = std::move(loaded);
    if (db.readOnly()) return fail(SQLITE_READONLY, "the file is read-only");
    const std::string mode = db.QueryText("PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return fail(rc, db.errorMessage());
    // When SQLite cannot change the journal mode it may simply answer with the mode still in use,
    // so the answer has to be compared.
    if (mode != "wal") return fail(SQLITE_READONLY, "cannot switch to write-ahead logging");
    // With write-ahead logging this skips a disk sync on each commit: a power loss may undo the
    // latest saves but does not corrupt the file.
    rc = db.Exec("PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return fail(rc, db.errorMessage());
    db.SetCheckpointOnClose(true);
    return SQLITE_OK;
}

std::string Values(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

void WarnMemoryOnly(const fs::path& path, const std::string& why, std::size_t count) {
    Debug::LogWarning("Preferences: cannot write " + path.string() + " (" + why + "); keeping " +
                      Values(count) + " in memory only for this session");
}

}  // namespace

PrefsStore::PrefsStore(fs::path path, SqliteConnection db)
    : path_(std::move(path)), db_(std::move(db)) {}

// Fills values with whatever could be read, even when it returns null. A null result means that
// nothing will be saved to disk in this session.
std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dataDir, PrefMap& values) {
    values.clear();
    const fs::path path = dataDir / kFileName;
    std::error_code folderError, ignored;
    // An existing folder is not an error here.
    if (fs::create_directories(dataDir, folderError); folderError) {
        WarnMemoryOnly(path, std::string("cannot make the folder: ").append(folderError.message()),
                       0);
        return nullptr;
    }
    std::string error;
    if (!fs::exists(path, ignored)) {
        // A new database created beside an old log would be paired with a log that is not its own.
        // Repair moves the log aside first.
        if (PrefsFiles::AnyCompanionExists(path))
            return Repair(path, "its log was left without the database file", values);
        if (!Create(path, error)) {
            WarnMemoryOnly(path, error, 0);
            return nullptr;
        }
    } else if (fs::file_size(path, ignored) == 0) {
        // SQLite accepts an empty file as a valid database without tables, so this is caught
        // before connecting.
        return Repair(path, "the file is empty", values);
    }
    SqliteConnection db;
    const int rc = Connect(path, db, values, error);
    if (rc == SQLITE_OK) return Adopt(path, std::move(db), values.size());
    if (Classify(rc, path) == Failure::Damaged) return Repair(path, error, values);
    // Connect may have failed before it loaded anything, for example while opening, so a read-only
    // attempt follows.
    if (values.empty()) values = PrefsRecovery::ReadOnly(path).values;
    WarnMemoryOnly(path, error, values.size());
    return nullptr;
}

// Takes over the connection. The count serves only the warning; on failure the loaded values stay
// with the caller.
std::unique_ptr<PrefsStore> PrefsStore::Adopt(const fs::path& path, SqliteConnection db,
                                              std::size_t count) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(path, std::move(db)));
    if (store->PrepareStatements()) return store;
    WarnMemoryOnly(path, store->db_.errorMessage(), count);
    return nullptr;
}

bool PrefsStore::Create(const fs::path& path, std::string& error) {
    // Built under another name and renamed into place, so a store file is never half made.
    const fs::path fresh = PrefsFiles::WithSuffix(path, ".new");
    // Build succeeds only when the file is closed and has no companions, so renaming this single
    // file moves all of its content.
    if (!Build(fresh, {}, error)) return false;
    std::error_code renamed;
    fs::rename(fresh, path, renamed);
    if (renamed) {
        PrefsFiles::Remove(fresh);
        error = renamed.message();
        return false;
    }
    // The rename is complete by now; syncing the folder makes it last.
    PrefsFiles::SyncFolder(path.parent_path());
    return true;
}

bool PrefsStore::Build(const fs::path& fresh, const PrefMap& values, std::string& error) {
    // Clears what an interrupted earlier attempt may have left under this name.
    PrefsFiles::Remove(fresh);
    SqliteConnection db;
    int rc = db.Open(PrefsFiles::Uri(fresh), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK) db.QueryText("PRAGMA journal_mode=WAL", rc);
    if (rc == SQLITE_OK) rc = PrefsTable::Create(db);
    if (rc != SQLITE_OK) {
        error = db.errorMessage();
        db.Close();
        PrefsFiles::Remove(fresh);
        return false;
    }
    bool built = false;
    {
        // The connection moves into a store that lives only in this block, so it is closed before
        // the companions are checked below.
        PrefsStore store(fresh, std::move(db));
        PrefKeySet keys;
        // Every key is passed as changed, which makes Write insert the whole map.
        for (const auto& entry : values) keys.insert(entry.first);
        if (!store.PrepareStatements())
            error = store.db_.errorMessage();
        else if (!store.Write(values, keys, false))
            error = store.lastError_;
        else
            built = true;
    }
    // Closing folds the log into the file; a log left over would hold rows the renamed file lacks.
    if (built && PrefsFiles::AnyCompanionExists(fresh)) {
        error = "the new file could not be completed";
        built = false;
    }
    if (!built) PrefsFiles::Remove(fresh);
    return built;
}

// Salvages what it can, builds a new store from it, moves the damaged files aside and renames the
// new one into place. The salvaged values stay in the map whether or not the replacement works.
std::unique_ptr<PrefsStore> PrefsStore::Repair(const fs::path& path, const std::string& reason,
                                               PrefMap& values) {
    values = PrefsRecovery::Salvage(path).values;
    const std::string damaged = "Preferences: " + path.string() + " is damaged (" + reason + ")";
    const std::string recovered = Values(values.size());
    const fs::path fresh = PrefsFiles::WithSuffix(path, ".new");
    auto giveUp = [&](const std::string& why) -> std::unique_ptr<PrefsStore> {
        PrefsFiles::Remove(fresh);
        Debug::LogWarning(damaged + " and cannot be replaced (" + why + "); keeping the " +
                          recovered + " that could be read in memory only");
        return nullptr;
    };
    // The salvaged store is complete before the damaged one leaves, so no moment goes by without
    // one of them in place.
    std::string error;
    if (!Build(fresh, values, error)) return giveUp(error);
    fs::path movedTo;
    std::error_code moved;
    if (!PrefsRecovery::MoveAside(path, movedTo, moved)) return giveUp(moved.message());
    fs::rename(fresh, path, moved);
    if (moved) return giveUp(moved.message());
    PrefsFiles::SyncFolder(path.parent_path());
    SqliteConnection db;
    // The new file is read back into a separate map, so a failure here cannot disturb the salvaged
    // values.
    PrefMap reread;
    // Puts the new file through the same checks as any other store before it is used.
    if (Connect(path, db, reread, error) != SQLITE_OK) return giveUp(error);
    Debug::LogWarning(damaged + "; kept it as " + movedTo.filename().string() + ", recovered " +
                      recovered + ", the rest start from their defaults");
    return Adopt(path, std::move(db), values.size());
}

// After the first failure the remaining statements are left empty and rc keeps that error. A store
// with empty statements is not to be used, which is why callers test the result.
bool PrefsStore::PrepareStatements() {
    int rc = SQLITE_OK;
    auto prepare = [&](std::string_view sql) {
        SqliteStatement statement;
        if (rc == SQLITE_OK) statement = db_.Prepare(sql, rc);
        return statement;
    };
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    upsert_ = prepare(PrefsTable::kUpsert);
    delete_ = prepare(PrefsTable::kDelete);
    deleteAll_ = prepare(PrefsTable::kDeleteAll);
    return rc == SQLITE_OK;
}

// Warns once per run of failures: three failed saves in a row log one line, and a success in
// between lets the next failure log again.
bool PrefsStore::Commit(const PrefMap& values, const PrefKeySet& changed, bool clearAll) {
    if (changed.empty() && !clearAll) return true;
    if (Write(values, changed, clearAll)) {
        failing_ = false;
        return true;
    }
    if (!failing_)
        Debug::LogWarning("Preferences: could not save to " + path_.string() + " (" + lastError_ +
                          "); the changes stay in memory and are retried");
    failing_ = true;
    return false;
}

// A changed key found in values is written and one that is missing there is deleted: with changed
// {a, b} and values {a: 1}, a is stored and b removed. Either all of it takes effect or none.
bool PrefsStore::Write(const PrefMap& values, const PrefKeySet& changed, bool clearAll) {
    auto run = [](SqliteStatement& statement) {
        const int rc = statement.Step();
        // Resetting lets the statement run again and stops it from holding its locks.
        statement.Reset();
        return rc == SQLITE_DONE;
    };
    // BEGIN IMMEDIATE asks for the write lock at once, so a conflict with another writer shows
    // before anything has changed and there is nothing to roll back.
    if (!run(begin_)) {
        lastError_ = db_.errorMessage();
        return false;
    }
    // Runs before the loop, so keys set after a DeleteAll survive it.
    bool ok = !clearAll || run(deleteAll_);
    for (auto key = changed.begin(); ok && key != changed.end(); ++key) {
        const auto entry = values.find(*key);
        SqliteStatement& statement = entry == values.end() ? delete_ : upsert_;
        statement.BindText(1, *key);
        if (entry != values.end()) PrefsTable::Bind(statement, 2, entry->second);
        ok = run(statement);
    }
    if (ok && run(commit_)) return true;
    // Taken before the rollback, which would replace it.
    lastError_ = db_.errorMessage();
    // A failed step or commit can leave the transaction open, and the next BEGIN would then be
    // refused.
    db_.Exec("ROLLBACK");
    return false;
}

}  // namespace engine
