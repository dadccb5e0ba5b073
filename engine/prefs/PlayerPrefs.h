#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefTypes.h"

namespace engine {

// The game's saved preferences: integer, float and string values under string keys. Reads and
// writes work on memory; Save() writes every change since the previous save in one transaction.
// With no store open (tests of other modules) everything stays in memory.
class PlayerPrefs {
public:
    // Loads the store in `dataDir`, replacing whatever was in memory. A damaged store is repaired
    // and a store that cannot be written is kept in memory, each with one warning.
    static void Open(const std::filesystem::path& dataDir);
    // Saves what is still unsaved and closes the store, as a normal exit does; the values stay
    // readable in memory.
    static void Close();
    // Whether saves reach a store on disk.
    static bool persistent();

    static void SetInt(std::string_view key, int value);
    // Not-a-number and infinite values are refused with a warning; the key keeps its value.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    // A key that is missing, or was written with another type, reads as `defaultValue`.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string defaultValue = "");

    static bool HasKey(std::string_view key);
    // Changes whenever a value may have: a set, a delete, a store opened. What is worked out
    // from the values can be kept until it moves.
    static std::uint64_t revision();
    // Every value with the type it was written with, in key order.
    static PrefMap Snapshot();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes one "save" trace event listing the keys set or deleted since the previous save.
    // Keys under windowPrefix (where the window was, which only a windowed run writes) are left
    // out of the list, and a save of nothing but them writes no event, so a game traces the same
    // in a window and headless.
    static void Save();

    static constexpr std::string_view windowPrefix = "window.";
};

}  // namespace engine
