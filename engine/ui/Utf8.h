#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers for texts that mix English and Chinese. "Characters" are code points, which is
// what a player counts when a message is typed out letter by letter. Malformed bytes decode to
// U+FFFD one byte at a time, so no input can stall or crash a loop over a string.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes the code point at `pos` and advances `pos` past it (by at least one byte).
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::u32string Decode(std::string_view text);
    // Whether every byte belongs to a well-formed character (no overlong forms, no surrogates).
    static bool IsValid(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t codePoint);
    // Number of code points.
    static std::size_t Length(std::string_view text);
    // The first `count` code points (all of `text` when it has fewer).
    static std::string Prefix(std::string_view text, std::size_t count);
    // East Asian ideographs, kana, hangul and full-width forms: a line may break before or after
    // any of them, and the fixed-advance fallback gives them a full em.
    static bool IsWide(char32_t codePoint);
};

}  // namespace engine
