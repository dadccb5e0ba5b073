/*
 * Converts between raw bytes and padded base64 text by packing three bytes into a 24-bit block and
 * cutting it into four 6-bit indexes into one shared alphabet, or the reverse.
 */
#include "app/Base64.h"

#include <array>

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned block = 0;
        for (std::size_t k = 0; k < 3; ++k)
            block = block << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes fill n + 1 characters and the rest is padding: the single byte 77 gives the
        // indexes 19 and 16, so "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= n ? kAlphabet[(block >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only in the last group; anywhere else '=' is not in the alphabet, so the
        // text is refused.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        unsigned block = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int v = k >= 4u - pad ? 0 : ValueOf(text[i + k]);
            if (v < 0) return std::nullopt;
            block = block << 6 | static_cast<unsigned>(v);
        }
        for (int k = 0; k < 3 - pad; ++k) bytes += static_cast<char>((block >> (16 - 8 * k)) & 255);
    }
    return bytes;
}
