/*
 * Stands between the game and the stored schedule: it turns a delay into an absolute UTC time and
 * passes reads and writes to one NotificationSchedule. Both Schedule and TakeDue reach it through
 * schedule() and accept null, answering with false or an empty list.
 */
#include "services/NotificationCenter.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Trace.h"

std::int64_t NotificationCenter::NowMs() {
    // Seconds with a fraction become whole milliseconds, rounded to the nearest: 12.3456 s gives
    // 12346.
    return static_cast<std::int64_t>(std::llround(engine::DateTime::UtcNow() * 1000.0));
}

NotificationSchedule* NotificationCenter::schedule() {
    if (!opened_) {
        // Set whatever Open returns, so a failed open is not repeated at every look of the banner;
        // Close allows a new attempt.
        opened_ = true;
        schedule_ = NotificationSchedule::Open(engine::Application::persistentDataPath());
    }
    return schedule_.get();
}

void NotificationCenter::Close() {
    schedule_.reset();
    opened_ = false;
}

bool NotificationCenter::Schedule(int id, const LocalNotification& notification,
                                  std::int64_t afterMs, std::int64_t repeatMs) {
    // The clock's own time is left out of the trace: runs on different days trace the same.
    engine::Trace::Emit("notify")
        .Int("id", id)
        .Int("afterMs", afterMs)
        .Int("repeatMs", repeatMs)
        .Bool("icon", notification.hasIcon());
    NotificationSchedule* kept = schedule();
    return kept && kept->Put({id, notification, NowMs() + afterMs, repeatMs});
}

std::vector<NotificationSchedule::Entry> NotificationCenter::TakeDue() {
    NotificationSchedule* kept = schedule();
    return kept ? kept->TakeDue(NowMs()) : std::vector<NotificationSchedule::Entry>{};
}
