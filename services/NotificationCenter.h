#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "services/LocalNotification.h"
#include "services/NotificationSchedule.h"

// The local-notification service of the desktop, behind the three calls the game makes (make
// a notification, set its large icon, schedule it): the schedule lives in the data folder,
// and a due notification shows once as a banner in the game (NotificationBanner), also when it
// fell due while the game was closed.
class NotificationCenter {
public:
    NotificationCenter() = delete;

    static constexpr std::int64_t noRepeat = -1;

    // Fires `afterMs` from now on the device's UTC clock, then every `repeatMs` (-1: once). An
    // id scheduled again replaces its notification. False, with a log line, when it could not
    // be stored.
    static bool Schedule(int id, const LocalNotification& notification, std::int64_t afterMs,
                         std::int64_t repeatMs);
    // The notifications due now, each once.
    static std::vector<NotificationSchedule::Entry> TakeDue();
    // Milliseconds since 1970-01-01 00:00 UTC on the device's clock.
    static std::int64_t NowMs();
    // The schedule of the data folder, opened on first use; null when it cannot be kept.
    static NotificationSchedule* schedule();
    // Closes the schedule, so the next use opens the data folder's (a new run, tests).
    static void Close();

private:
    static inline std::unique_ptr<NotificationSchedule> schedule_;
    static inline bool opened_ = false;
};
