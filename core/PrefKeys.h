#pragma once

#include <string>
#include <string_view>

#include "core/SavedPref.h"

// Every key the game keeps in the preferences store, with its type and default. Keys made of a
// prefix and a record's ID are built by the functions at the end; they are all int 0/1 with
// default 0.
class PrefKeys {
public:
    PrefKeys() = delete;

    static constexpr SavedPref<std::string> lang{"lang", "zh"};  // "zh" or "en"
    static constexpr SavedPref<int> coins{"coins", 0};
    static constexpr SavedPref<int> rank{"rank", -1};
    static constexpr SavedPref<int> car{"car", 1};  // 1-based
    static constexpr SavedPref<int> tire{"tire", 0};
    static constexpr SavedPref<int> renderer{"renderer", 0};
    static constexpr SavedPref<float> smokecolorR{"smokecolor-r", 1.0f};
    static constexpr SavedPref<float> smokecolorG{"smokecolor-g", 1.0f};
    static constexpr SavedPref<float> smokecolorB{"smokecolor-b", 1.0f};
    static constexpr SavedPref<float> maxspeed{"maxspeed", 0.0f};
    static constexpr SavedPref<float> distancekm{"distancekm", 0.0f};
    // The city car's last position; the default is a street near the first spawn spots.
    static constexpr SavedPref<float> lastposX{"lastposX", -319.0f};
    static constexpr SavedPref<float> lastposY{"lastposY", 41.0f};
    static constexpr SavedPref<float> lastposZ{"lastposZ", -985.0f};
    static constexpr SavedPref<int> lefthand{"lefthand", 1};
    static constexpr SavedPref<int> pad{"pad", 1};          // 0 tilt, 1 buttons, 2 wheel
    static constexpr SavedPref<int> quality{"quality", 0};  // -1, 0, 1
    static constexpr SavedPref<int> muteall{"muteall", 0};
    static constexpr SavedPref<int> mutemusic{"mutemusic", 0};
    static constexpr SavedPref<int> music{"music", 1};
    static constexpr SavedPref<int> checklowfps{"checklowfps", 0};
    static constexpr SavedPref<float> fuel{"fuel", 1.0f};
    static constexpr SavedPref<int> currentmission{"currentmission", 0};
    static constexpr SavedPref<int> findstars{"findstars", 0};
    static constexpr SavedPref<int> tutorial{"tutorial", 0};
    static constexpr SavedPref<int> already_rate{"already_rate", 0};
    static constexpr SavedPref<int> firstlaunch{"firstlaunch", 0};
    // Decimal seconds since 2010-01-01 00:00 UTC of the first garage visit.
    static constexpr SavedPref<std::string> secfirstlaunch{"secfirstlaunch", "0"};
    static constexpr SavedPref<int> UnLockKey{"UnLockKey", 0};
    // The dragon-and-sword mini-game's own two keys share the store.
    static constexpr SavedPref<int> minigameUnlockLevel{"UnlockLevel", 0};
    static constexpr SavedPref<int> minigameTutorial{"Tutorial", 0};

    static std::string RendererOf(std::string_view carId) {
        return "renderer-" + std::string(carId);
    }
    static std::string Star(std::string_view starId) { return "star-" + std::string(starId); }
    static std::string Achievement(int n) { return "achiev" + std::to_string(n); }  // 1..5
    static std::string Iap(std::string_view carId) { return "iap-" + std::string(carId); }
    static std::string IapTire(std::string_view tyreId) { return "iap-tire" + std::string(tyreId); }
    static std::string IapSmokeColor(std::string_view colourId) {
        return "iap-smokecolor" + std::string(colourId);
    }
};
