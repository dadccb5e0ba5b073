#pragma once

#include <optional>
#include <string>
#include <string_view>

// Bytes as text for a JSON line (RFC 4648, with padding), and back.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Nullopt when `text` is not base64.
    static std::optional<std::string> Decode(std::string_view text);
};
