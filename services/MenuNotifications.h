#pragma once

namespace engine {
class Texture2D;
}

// The three notifications an installation's first run schedules: "New Police Car!" a day, a
// week and two weeks later, with the menu's picture as their icon.
class MenuNotifications {
public:
    MenuNotifications() = delete;

    static constexpr const char* title = "New Police Car!";
    static constexpr const char* text = "A new fantastic car is available!";
    struct Planned {
        int id;
        long long afterMs;
    };
    static constexpr Planned planned[] = {
        {456, 86400000LL}, {457, 604800000LL}, {458, 1209600000LL}};

    // Once per installation: when "firstlaunch" is 0, schedules them and only then stores
    // "firstlaunch" 1, so a run that ends halfway schedules them again next time.
    static void ScheduleFirstRun(const engine::Texture2D* icon);
};
