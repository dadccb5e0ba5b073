/*
 * Gives one notification, its icon converted once, to the center under several ids and delays,
 * then marks the first run as done.
 */
#include "services/MenuNotifications.h"

#include "core/PrefKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/LocalNotification.h"
#include "services/NotificationCenter.h"

void MenuNotifications::ScheduleFirstRun(const engine::Texture2D* icon) {
    if (PrefKeys::firstlaunch.Get() != 0) return;
    LocalNotification notification(title, text);
    notification.SetLargeIcon(icon);
    for (const Planned& p : planned)
        NotificationCenter::Schedule(p.id, notification, p.afterMs, NotificationCenter::noRepeat);
    PrefKeys::firstlaunch.Set(1);
    // Saved at once, because losing the mark would schedule them all again.
    engine::PlayerPrefs::Save();
}
