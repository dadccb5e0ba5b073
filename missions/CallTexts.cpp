/*
 * Puts together the dispatch's short texts in English or Chinese, with colour and size tags for
 * the text widgets. Most methods take the language as a parameter, so a caller can read Chinese()
 * once and use it for a whole panel. Profile numbers are range-checked before they index the name
 * table or are cast to the enum.
 */
#include "missions/CallTexts.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/PrefKeys.h"
#include "core/Utils.h"

namespace {

// Indexed by the numeric value of Config::ProfileType, so the order has to follow that enum.
constexpr std::array<std::string_view, 9> profilesCN = {"冷静", "安静", "新手", "兴奋",  "正常",
                                                        "醉酒", "暴力", "武装", "侵略性"};

bool Named(int profile) {
    return profile >= 0 && profile < static_cast<int>(profilesCN.size());
}

}  // namespace

// Reads the setting on every call, so a language change shows in the next text built. Any value
// other than "zh" counts as English.
bool CallTexts::Chinese() {
    return PrefKeys::lang.Get() == "zh";
}

std::string CallTexts::Pick(const std::string& english, const std::string& chinese) {
    return Chinese() ? chinese : english;
}

std::string CallTexts::ProfileEnglish(int profile) {
    if (!Named(profile)) return std::to_string(profile);
    return std::string(Config::ProfileName(static_cast<Config::ProfileType>(profile)));
}

std::string CallTexts::ProfileChinese(int profile) {
    return Named(profile) ? std::string(profilesCN[profile]) : "未知";
}

std::string CallTexts::Profile(int profile, bool chinese) {
    return chinese ? ProfileChinese(profile) : ProfileEnglish(profile);
}

// Compares positions in the enum, so reordering its values would change what arrests pay.
int CallTexts::ArrestReward(Config::ProfileType profile) {
    const int value = static_cast<int>(profile);
    if (value <= static_cast<int>(Config::ProfileType::Novice)) return 800;
    if (value <= static_cast<int>(Config::ProfileType::Drunk)) return 900;
    return 1000;
}

// Only the profile is translated here; the cause has to arrive in the chosen language already.
std::string CallTexts::ArrestMessage(const std::string& cause, int profile, bool chinese) {
    if (chinese) return "原因 : " + cause + "\n描述 : " + ProfileChinese(profile);
    return "Cause : " + cause + "\nProfile : " + ProfileEnglish(profile);
}

std::string CallTexts::TimeLimit(float seconds, bool chinese) {
    return (chinese ? "剩余时间 : <color=orange>" : "Timeleft : <color=orange>") +
           Utils::FormatSeconds(seconds) + "</color>";
}

std::string CallTexts::TooSlow(bool chinese) {
    return chinese ? "你<color=orange>太慢了</color>..."
                   : "You were too <color=orange>slow</color>...";
}

std::string CallTexts::Reward(int coins, bool chinese) {
    return (chinese ? "奖励 : <color=lime>" : "REWARD : <color=lime>") + std::to_string(coins) +
           "</color>";
}

std::string CallTexts::Accept(float secondsLeft, bool chinese) {
    // Rounding up keeps 1 on the button until the time is really over: 4.2 shows 5, 0.1 shows 1
    // and 0 shows 0.
    const int shown = static_cast<int>(std::ceil(secondsLeft));
    return (chinese ? "接受 <size=20>(" : "ACCEPT <size=20>(") + std::to_string(shown) + ")</size>";
}

std::string CallTexts::Analysing(bool chinese) {
    return chinese ? "分析数据中..." : "ANALYSE DATA...";
}
