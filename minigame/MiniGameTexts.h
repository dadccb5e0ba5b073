#pragma once

#include <string>

// The mini-game's words in the player's language, from the language table "My/lang": the
// interface and what the dragon and the blacksmith say, under keys "minigame.*".
class MiniGameTexts {
public:
    MiniGameTexts() = delete;

    // The text of `key`; empty for a key the table does not have.
    static std::string Get(const std::string& key);
    // The text of `key`, or `fallback` itself when the table has no such key.
    static std::string GetOr(const std::string& key, const std::string& fallback);
    // The length label of the game view.
    static std::string SwordLength(int length);
};
