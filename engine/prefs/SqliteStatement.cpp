/*
 * Owns a sqlite3_stmt and passes binds, steps and resets on to SQLite. A move leaves null behind,
 * and finalizing null does nothing, so moved-from and default objects can be destroyed like any
 * other.
 */
#include "engine/prefs/SqliteStatement.h"

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's buffer need not
    // live until Step.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

void SqliteStatement::BindInt(int index, long long value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

int SqliteStatement::Step() {
    return sqlite3_step(statement_);
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    // A reset alone keeps the old bindings; once cleared, a parameter that is not bound again
    // reads as NULL.
    sqlite3_clear_bindings(statement_);
}

}  // namespace engine
