/*
 * Converts between UTF-8 bytes and code points. Next is the one decoder: Decode, IsValid, Length
 * and Prefix all loop over it, so they agree on where a character ends and how malformed bytes
 * count. Append is its counterpart for encoding, and Encode calls it for each code point.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char c) {
    // Continuation bytes have the form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

}  // namespace

// `pos` must be below text.size(), as the first byte is read unchecked.
char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte gives the count of continuation bytes and the top bits of the value;
        // `minimum` is the smallest value that needs this length.
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        // A stray continuation byte or a lead of F8 and above.
        ++pos;
        return kReplacement;
    }
    // The last continuation byte would lie past the end, so the sequence is cut short.
    if (pos + extra >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(c)) {
            // Only the lead byte is skipped, so what follows is decoded afresh: E4 B8 41 gives two
            // replacements and then a proper 'A'.
            ++pos;
            return kReplacement;
        }
        // C3 A9 gives 3 from the lead, then (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are malformed: they must not sneak in as other characters.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is always enough room.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // Malformed bytes decode one at a time; a real U+FFFD takes three.
        if (Next(text, pos) == kReplacement && pos - start == 1) return false;
    }
    return true;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Values that UTF-8 cannot carry are written as U+FFFD, so Append's own output is well formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+4E2D becomes E4 B8 AD.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // U+1F600 becomes F0 9F 98 80.
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    // Only a lower bound: text beyond ASCII needs more bytes and the string grows.
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    // Each malformed byte counts as one character, as it does in Decode.
    for (std::size_t pos = 0; pos < text.size(); ++count) Next(text, pos);
    return count;
}

std::string Utf8::Prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) Next(text, pos);
    // `pos` stands on a boundary set by Next, so no character is split. The bytes are copied as
    // they are, malformed ones included.
    return std::string(text.substr(0, pos));
}

bool Utf8::IsWide(char32_t cp) {
    // The full-width range stops at FF60 because half-width katakana follow it.
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace engine
