#include "engine/prefs/PrefsRecovery.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>

#include "engine/prefs/PrefsFiles.h"
#include "engine/prefs/PrefsTable.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A forward scan stops at the first damaged page; a backward scan then recovers the rows behind it.
PrefsRecovery::Rows ReadBothWays(const std::string& uri, int flags) {
    PrefsRecovery::Rows rows;
    SqliteConnection db;
    rows.rc = db.Open(uri, flags);
    if (rows.rc != SQLITE_OK) return rows;
    // Reading never writes the file back: no checkpoint when this connection closes. The schema
    // switch makes SQLite read a file shorter than its header says instead of refusing it whole.
    db.SetCheckpointOnClose(false);
    db.Exec("PRAGMA writable_schema=ON");
    PrefsTable::ReadResult forward = PrefsTable::Read(db, false, rows.values);
    rows.rc = forward.rc;
    rows.skipped = forward.skipped;
    if (forward.rc != SQLITE_OK) {
        PrefMap behind;
        PrefsTable::ReadResult backward = PrefsTable::Read(db, true, behind);
        rows.skipped += backward.skipped;
        rows.values.merge(behind);
    }
    return rows;
}

// SQLite reads a page cut short by a truncation as if its missing end were zeros, which yields
// rows with plausible but wrong values; such a page is dropped before reading.
void TrimPartialPage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[18] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return;
    const unsigned field = header[16] << 8 | header[17];
    const std::uintmax_t pageSize = field == 1 ? 65536 : field;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || pageSize < 512 || size % pageSize == 0) return;
    fs::resize_file(path, size - size % pageSize, error);
}

bool CopyIfPresent(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::exists(from, error)) return true;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

std::string UtcStamp() {
    // A file name for people, not game logic: the wall clock is the point here.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &utc);
    return text;
}

}  // namespace

PrefsRecovery::Rows PrefsRecovery::Salvage(const fs::path& path) {
    // SQLite may rewrite a database it opens for writing (log recovery, checkpoints), so the
    // damaged file is read through a scratch copy; a read-only connection serves when no copy fits.
    const fs::path scratch = PrefsFiles::WithSuffix(path, ".salvage");
    PrefsFiles::Remove(scratch);
    const auto companions = PrefsFiles::Companions(path);
    const bool copied = CopyIfPresent(path, scratch) &&
                        CopyIfPresent(companions[0], PrefsFiles::Companions(scratch)[0]);
    if (!copied) {
        PrefsFiles::Remove(scratch);
        return ReadOnly(path);
    }
    TrimPartialPage(scratch);
    Rows rows = ReadBothWays(PrefsFiles::Uri(scratch), SQLITE_OPEN_READWRITE);
    PrefsFiles::Remove(scratch);
    return rows;
}

PrefsRecovery::Rows PrefsRecovery::ReadOnly(const fs::path& path) {
    Rows rows = ReadBothWays(PrefsFiles::Uri(path, "mode=ro"), SQLITE_OPEN_READONLY);
    if (rows.rc != SQLITE_READONLY && rows.rc != SQLITE_CANTOPEN) return rows;
    // With no write access to the folder SQLite cannot set up its log index; read the file as it
    // stands. Commits still in a log left by a crash are not seen then, the rest is consistent.
    Rows immutable = ReadBothWays(PrefsFiles::Uri(path, "immutable=1"), SQLITE_OPEN_READONLY);
    return immutable.values.empty() ? rows : immutable;
}

bool PrefsRecovery::MoveAside(const fs::path& path, fs::path& movedTo, std::error_code& error) {
    const fs::path base = PrefsFiles::WithSuffix(path, ".damaged-" + UtcStamp());
    movedTo = base;
    for (int copy = 2; PrefsFiles::AnyExists(movedTo); ++copy)
        movedTo = PrefsFiles::WithSuffix(base, std::string("-").append(std::to_string(copy)));
    return PrefsFiles::Move(path, movedTo, error);
}

}  // namespace engine
