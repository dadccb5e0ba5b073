/*
 * Starts the game several times over one save at chosen dates and reads the trace to see which
 * notifications were scheduled and which were shown. Trace lines pile up across restarts, so an
 * unchanged count means that nothing new happened.
 */
#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "engine/core/DateTime.h"
#include "services/NotificationCenter.h"
#include "tests/garage/MenuFixture.h"

// The first run of an installation, then later starts on the same save and data folder.
class FirstRunTest : public MenuTest {
protected:
    // The clock is global; without this, later tests would keep the simulated date.
    ~FirstRunTest() override { engine::DateTime::FollowSystemClock(); }
    // A new start of the game: a fresh process state over the same save.
    void Restart(double utc, double seconds) {
        Config::Reset();
        NotificationCenter::Close();
        // Takes off the engine time already run, so that the clock reads utc now: after 20 s it is
        // started at utc - 20.
        engine::DateTime::StartAt(utc - engine::Time::unscaledTimeAsDouble());
        BootToMenu(seconds);
    }
    static constexpr double newYear2030 = 1893456000.0;  // 2030-01-01T00:00:00Z
    static constexpr double day = 86400.0;
};

TEST_F(FirstRunTest, ThreeNotificationsOnTheFirstRunOnlyAndADayLaterTheFirstShowsOnce) {
    Restart(newYear2030, 20.0);
    EXPECT_EQ(Scene(), "Menu");
    const auto notify = TraceLines("notify");
    ASSERT_EQ(notify.size(), 3u);
    EXPECT_NE(notify[0].find(R"("id":456,"afterMs":86400000,"repeatMs":-1,"icon":true)"),
              std::string::npos)
        << notify[0];
    // The delays are 1, 7 and 14 days in milliseconds, so a day and a minute later only the first
    // is due.
    EXPECT_NE(notify[1].find(R"("id":457,"afterMs":604800000)"), std::string::npos);
    EXPECT_NE(notify[2].find(R"("id":458,"afterMs":1209600000)"), std::string::npos);
    EXPECT_EQ(PrefKeys::firstlaunch.Get(), 1) << "stored once the schedule is written";
    EXPECT_TRUE(TraceLines("notification").empty());

    Restart(newYear2030 + 60.0, 20.0);
    EXPECT_EQ(TraceLines("notify").size(), 3u) << "a later run schedules nothing";

    Restart(newYear2030 + day + 60.0, 3.0);
    const auto shown = TraceLines("notification");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(R"("id":456)"), std::string::npos);
    EXPECT_TRUE(Shown("NotificationBanner/Banner"));
    EXPECT_EQ(TextOf("NotificationBanner/Banner/Title"), "New Police Car!");

    Restart(newYear2030 + day + 120.0, 3.0);
    EXPECT_EQ(TraceLines("notification").size(), 1u) << "shown once";
}
