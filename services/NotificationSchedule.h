#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/SqliteConnection.h"
#include "services/LocalNotification.h"

// The scheduled notifications of the desktop, kept in their own SQLite file beside the
// preferences ("notifications.db"), so they fire even after the game was closed. Each change
// is one transaction; an id scheduled again replaces its entry. Icons are kept as PNG. A file
// that cannot be read starts an empty schedule, with one log line.
class NotificationSchedule {
public:
    static constexpr const char* fileName = "notifications.db";

    struct Entry {
        int id = 0;
        LocalNotification notification;
        std::int64_t fireAtMs = 0;  // since 1970-01-01 00:00 UTC
        std::int64_t repeatMs = -1; // -1: once
    };

    // Null, with one log line, when the folder cannot hold the file: nothing is scheduled then.
    static std::unique_ptr<NotificationSchedule> Open(const std::filesystem::path& dataDir);

    bool Put(const Entry& entry);
    // The entries due at `nowMs`, each once: a one-shot entry goes, a repeating one moves on to
    // its next time after `nowMs`.
    std::vector<Entry> TakeDue(std::int64_t nowMs);
    std::vector<Entry> All();

private:
    explicit NotificationSchedule(engine::SqliteConnection db) : db_(std::move(db)) {}
    static bool Prepare(engine::SqliteConnection& db);
    static Entry Read(engine::SqliteStatement& row);
    bool Exec(const std::string& sql);
    std::vector<Entry> Select(const std::string& where, std::int64_t nowMs);

    engine::SqliteConnection db_;
};
