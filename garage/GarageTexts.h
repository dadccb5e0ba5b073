#pragma once

#include <string>

// The garage's messages, each in Chinese when "lang" holds "zh" and in English otherwise, picked
// when the message is built.
class GarageTexts {
public:
    GarageTexts() = delete;

    static bool Chinese();
    static std::string Pick(const char* en, const char* zh);

    static std::string CarNoCoins() {
        return Pick("You have not enough Coins !", "你没有足够的金币解锁车辆！");
    }
    static std::string CarUnlocked() { return Pick("Car unlocked !", "车辆解锁成功！"); }
    static std::string RandomCarUnlocked() {
        return Pick("A car was unlocked for you: see it in the car selection",
                    "已随机解锁车辆，前往选车界面查看");
    }
    static std::string AllCarsOwned() {
        return Pick("Every car is unlocked already: 5000 coins instead",
                    "已经解锁了所有车辆,转为为5000金币");
    }
};
