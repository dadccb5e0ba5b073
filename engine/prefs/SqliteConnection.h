#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "engine/prefs/SqliteStatement.h"

namespace engine {

// An open SQLite database handle. Every call reports failure through its return value; the last
// error's text is kept for log lines.
class SqliteConnection {
public:
    SqliteConnection() = default;
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    // `flags` are SQLITE_OPEN_* flags; a URI file name is accepted. Returns an SQLite result code.
    int Open(const std::string& fileName, int flags);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    bool readOnly() const;

    int Exec(std::string_view sql);
    // The first column of the first row as text ("" when there is none); `rc` gets the result code.
    std::string QueryText(std::string_view sql, int& rc);
    SqliteStatement Prepare(std::string_view sql, int& rc);
    // Whether closing the handle folds the write-ahead log back into the database file.
    void SetCheckpointOnClose(bool enabled);
    void SetBusyTimeout(int milliseconds);

    int errorCode() const { return db_ ? sqlite3_errcode(db_) : openResult_; }
    std::string errorMessage() const;

private:
    sqlite3* db_ = nullptr;
    int openResult_ = SQLITE_OK;
};

}  // namespace engine
