/*
 * Checks the stored list of pending notifications and the service that fills it.
 * NotificationSchedule keeps its entries in a file in a given directory, replaces an entry whose
 * id is put again and hands out those due at a given time. NotificationCenter turns a delay into a
 * point on the device clock and puts the entry there. Each test works in a directory of its own,
 * so nothing carries over except the static state the last test sets and resets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/render/Texture2D.h"
#include "services/LocalNotification.h"
#include "services/NotificationCenter.h"
#include "services/NotificationSchedule.h"
#include "tests/services/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;

class NotificationsTest : public ServicesTest {
protected:
    // The process id and the test name keep test runs side by side out of each other's files.
    // Removing the directory first clears what an earlier process with the same id may have left.
    NotificationsTest()
        : dir_(fs::path(::testing::TempDir()) /
               ("notifications-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~NotificationsTest() override { fs::remove_all(dir_); }

    std::unique_ptr<NotificationSchedule> Open() { return NotificationSchedule::Open(dir_); }
    // Times are in milliseconds. A repeat of -1 marks an entry that fires once and is then
    // dropped.
    static NotificationSchedule::Entry Entry(int id, long long fireAt, long long repeat = -1,
                                             const char* title = "New Police Car!") {
        return {id, LocalNotification(title, "A new fantastic car is available!"), fireAt, repeat};
    }

    fs::path dir_;
};

TEST_F(NotificationsTest, AnIdScheduledAgainReplacesItsEntryAndSurvivesAReopen) {
    {
        // The inner block closes this schedule before the next one opens, so what the second reads
        // must have come from the disk.
        auto schedule = Open();
        ASSERT_TRUE(schedule);
        ASSERT_TRUE(schedule->Put(Entry(456, 1000)));
        ASSERT_TRUE(schedule->Put(Entry(457, 5000)));
        ASSERT_TRUE(schedule->Put(Entry(456, 9000, -1, "Again")));
    }
    auto reopened = Open();
    const auto all = reopened->All();
    ASSERT_EQ(all.size(), 2u);
    // Entry 457 comes first although 456 was put first: after the replacement, 456 fires at 9000
    // and 457 at 5000.
    EXPECT_EQ(all[0].id, 457);
    EXPECT_EQ(all[1].id, 456);
    EXPECT_EQ(all[1].fireAtMs, 9000);
    EXPECT_EQ(all[1].notification.title, "Again");
}

TEST_F(NotificationsTest, ADueNotificationIsTakenOnceAndARepeatingOneMovesOn) {
    auto schedule = Open();
    schedule->Put(Entry(1, 1000));
    schedule->Put(Entry(2, 1000, 600));
    schedule->Put(Entry(3, 99999));
    // One millisecond before the first entries fall due, so nothing may be handed out yet.
    EXPECT_TRUE(schedule->TakeDue(999).empty());
    // By 2500 entry 2 has also passed its repeats at 1600 and 2200, but it is handed out only
    // once. Its next time is 1000 + 3 * 600 = 2800; the missed ones are not made up for.
    const auto due = schedule->TakeDue(2500);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, 1);
    EXPECT_EQ(due[1].id, 2);
    EXPECT_TRUE(schedule->TakeDue(2500).empty()) << "shown once";
    const auto all = schedule->All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, 2);
    EXPECT_EQ(all[0].fireAtMs, 2800) << "the next repeat after now";
}

TEST_F(NotificationsTest, ADamagedScheduleStartsEmptyWithOneLogLine) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Open() reads it.
    std::ofstream(dir_ / NotificationSchedule::fileName, std::ios::binary)
        << "this is not a database at all, just some bytes to read as one";
    auto schedule = Open();
    ASSERT_TRUE(schedule);
    EXPECT_TRUE(schedule->All().empty());
    EXPECT_EQ(log.Count("Notifications: the schedule"), 1);
    // The schedule must be usable again after the damage, not just empty.
    EXPECT_TRUE(schedule->Put(Entry(456, 1)));
}

// The device takes the icon's rows top first; the texture keeps them bottom first.
TEST_F(NotificationsTest, TheLargeIconHasItsRowsFlippedAndKeepsThroughTheSchedule) {
    engine::Texture2D texture(2, 2);
    texture.SetPixel(0, 0, engine::Color::red());    // bottom left
    texture.SetPixel(1, 1, engine::Color::green());  // top right
    LocalNotification notification("t", "x");
    notification.SetLargeIcon(&texture);
    ASSERT_TRUE(notification.hasIcon());
    // In a 2 by 2 picture the top right texel has index 3 and moves to 1 once the top row comes
    // first; the bottom left one moves from 0 to 2.
    EXPECT_EQ(notification.icon[1], engine::Color32::From(engine::Color::green()));
    EXPECT_EQ(notification.icon[2], engine::Color32::From(engine::Color::red()));
    auto schedule = Open();
    schedule->Put({7, notification, 5, -1});
    const auto kept = schedule->All();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].notification.icon, notification.icon);

    LocalNotification none("t", "x");
    none.SetLargeIcon(nullptr);
    EXPECT_FALSE(none.hasIcon());
    EXPECT_EQ(log.Count(LocalNotification::unreadableIcon), 1);
}

TEST_F(NotificationsTest, TheServiceSchedulesOnTheDeviceClockAndTracesNoClockTime) {
    engine::Application::SetPersistentDataPath(dir_.string());
    // Lets go of any schedule opened earlier under another path, so that the next call opens one
    // in this test's directory.
    NotificationCenter::Close();
    // Sets the clock to a known moment, without which the exact fire time below could not be
    // checked.
    engine::DateTime::StartAt(1893456000.0);  // 2030-01-01 00:00:00 UTC
    TraceCapture trace;
    ASSERT_TRUE(NotificationCenter::Schedule(456, LocalNotification("a", "b"), 86400000, -1));
    const auto lines = trace.Events("notify");
    ASSERT_EQ(lines.size(), 1u);
    // The trace carries the delay as it was passed in, one day in milliseconds, so the line reads
    // the same whenever the test runs.
    EXPECT_NE(lines[0].find(R"("id":456,"afterMs":86400000,"repeatMs":-1,"icon":false)"),
              std::string::npos)
        << lines[0];
    const auto all = NotificationCenter::schedule()->All();
    ASSERT_EQ(all.size(), 1u);
    // The start in seconds becomes milliseconds, and the delay is added to it. The sums need 64
    // bits, hence the LL suffix.
    EXPECT_EQ(all[0].fireAtMs, 1893456000000LL + 86400000LL);
    // Closed before the fixture deletes the directory that holds the schedule's file. The clock is
    // global too, so it goes back to the system's time.
    NotificationCenter::Close();
    engine::DateTime::FollowSystemClock();
}

}  // namespace
