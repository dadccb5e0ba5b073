/*
 * Wraps one sqlite3 handle, which has a single owner and leaves null behind when moved. Open first
 * closes what was held; if it fails, db_ stays null and openResult_ keeps the code that
 * errorMessage falls back on. Exec and QueryText both go through Prepare, which answers
 * SQLITE_MISUSE on a closed handle, and both turn SQLITE_DONE into SQLITE_OK.
 */
#include "engine/prefs/SqliteConnection.h"

#include <utility>

namespace engine {

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

SqliteConnection::~SqliteConnection() {
    Close();
}

int SqliteConnection::Open(const std::string& fileName, int flags) {
    Close();
    openResult_ = sqlite3_open_v2(fileName.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr);
    // SQLite usually hands back a handle even when opening fails, and that handle must still be
    // closed.
    if (openResult_ != SQLITE_OK) Close();
    return openResult_;
}

void SqliteConnection::Close() {
    // Statements are owned elsewhere and finalized first; close_v2 tolerates stragglers.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteConnection::readOnly() const {
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

int SqliteConnection::Exec(std::string_view sql) {
    int rc = SQLITE_OK;
    SqliteStatement statement = Prepare(sql, rc);
    if (rc != SQLITE_OK) return rc;
    while ((rc = statement.Step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqliteConnection::QueryText(std::string_view sql, int& rc) {
    SqliteStatement statement = Prepare(sql, rc);
    if (rc != SQLITE_OK) return {};
    rc = statement.Step();
    if (rc != SQLITE_ROW) {
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        return {};
    }
    rc = SQLITE_OK;
    // The text belongs to the statement, so it is copied into the returned string before the
    // statement is finalized. A NULL column gives "".
    const auto* text = sqlite3_column_text(statement.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

SqliteStatement SqliteConnection::Prepare(std::string_view sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    // The tail pointer is null, so only the first statement in `sql` is compiled; pass one
    // statement per call.
    rc =
        db_ ? sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr)
            : SQLITE_MISUSE;
    return SqliteStatement(statement);
}

void SqliteConnection::SetCheckpointOnClose(bool enabled) {
    // The SQLite option is the negative one, hence the swap: enabled sends 0, disabled sends 1.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

void SqliteConnection::SetBusyTimeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

std::string SqliteConnection::errorMessage() const {
    return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(openResult_);
}

}  // namespace engine
