#pragma once

#include <string>

#include "core/Config.h"

// The texts the dispatch and the arrest mission build in code, each in English or Chinese as
// "lang" says at the moment the text is built.
class CallTexts {
public:
    CallTexts() = delete;

    static bool Chinese();
    // The Chinese literal in Chinese, the English one otherwise.
    static std::string Pick(const std::string& english, const std::string& chinese);

    // The profile as the English call text and the arrest panel show it: the name of the value,
    // or its number when it has none.
    static std::string ProfileEnglish(int profile);
    // "未知" for a value without a name.
    static std::string ProfileChinese(int profile);
    static std::string Profile(int profile, bool chinese);
    // Coins an arrest pays by the suspect's profile: 800, 900 or 1000.
    static int ArrestReward(Config::ProfileType profile);

    static std::string ArrestMessage(const std::string& cause, int profile, bool chinese);
    // "Timeleft : <color=orange>mm:ss</color>".
    static std::string TimeLimit(float seconds, bool chinese);
    static std::string TooSlow(bool chinese);
    static std::string Reward(int coins, bool chinese);
    // The accept button with the seconds left, rounded up.
    static std::string Accept(float secondsLeft, bool chinese);
    static std::string Analysing(bool chinese);
};
