#pragma once

#include <sqlite3.h>

#include <string_view>

namespace engine {

// One prepared statement; finalized with its owner.
class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    bool valid() const { return statement_ != nullptr; }
    void BindText(int index, std::string_view text);
    void BindInt(int index, long long value);
    void BindDouble(int index, double value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Makes the statement ready to run again with fresh bindings.
    void Reset();
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace engine
