/*
 * Turns a marked-up UTF-8 string into runs of decoded text, each with a single style. Parse works
 * in passes: the string is cut into tokens, closing tags are paired with their openings, and a
 * stack of styles is walked to emit the runs. Pairing is finished before any output, so a tag that
 * is never closed is already known to be literal when its turn comes. Tokens only view the
 * caller's string, while the runs own their text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// One piece of the input. `raw` keeps its exact characters, brackets included, so that an
// unmatched tag can be shown as typed; `color` and `size` are filled in only by opening tags of
// that kind.
struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    TagKind tag = TagKind::Bold;
    std::string_view raw;
    Color color;
    int size = 0;
    // Set by MatchTags on both ends of a pair; a tag where it stays false is output as text.
    bool matched = false;
};

struct NamedColor {
    std::string_view name;
    Color color;
};

// The array size must equal the number of entries: a spare slot would have an empty name, which an
// empty colour value would match.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", Color::FromBytes(0, 255, 255)},        {"black", Color::FromBytes(0, 0, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},          {"brown", Color::FromBytes(165, 42, 42)},
    {"cyan", Color::FromBytes(0, 255, 255)},        {"darkblue", Color::FromBytes(0, 0, 160)},
    {"fuchsia", Color::FromBytes(255, 0, 255)},     {"green", Color::FromBytes(0, 128, 0)},
    {"grey", Color::FromBytes(128, 128, 128)},      {"gray", Color::FromBytes(128, 128, 128)},
    {"lightblue", Color::FromBytes(173, 216, 230)}, {"lime", Color::FromBytes(0, 255, 0)},
    {"magenta", Color::FromBytes(255, 0, 255)},     {"maroon", Color::FromBytes(128, 0, 0)},
    {"navy", Color::FromBytes(0, 0, 128)},          {"olive", Color::FromBytes(128, 128, 0)},
    {"orange", Color::FromBytes(255, 165, 0)},      {"purple", Color::FromBytes(128, 0, 128)},
    {"red", Color::FromBytes(255, 0, 0)},           {"silver", Color::FromBytes(192, 192, 192)},
    {"white", Color::FromBytes(255, 255, 255)},     {"yellow", Color::FromBytes(255, 255, 0)},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which bytes of non-ASCII text can be where
        // char is signed; hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Strips one pair of equal quotes. A lone or mismatched quote stays in the value, which then fails
// to parse and leaves the tag literal.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Accepts the digits after the '#'. In the short form each digit counts twice, so f80 gives 255,
// 136, 0. Alpha is 255 unless given, and `out` is written only once every digit has proved valid.
bool ParseHex(std::string_view hex, Color& out) {
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    std::array<int, 4> channel{0, 0, 0, 255};
    for (std::size_t i = 0; i < (shortForm ? n : n / 2); ++i) {
        const int hi = HexDigit(hex[shortForm ? i : 2 * i]);
        const int lo = HexDigit(hex[shortForm ? i : 2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        channel[i] = hi * 16 + lo;
    }
    out = Color::FromBytes(
        static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
        static_cast<std::uint8_t>(channel[2]), static_cast<std::uint8_t>(channel[3]));
    return true;
}

bool ParseSize(std::string_view v, int& out) {
    v = Unquote(v);
    int value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole value must be a number from 1 to 1000: 20px is refused because parsing stops
    // before its end, 0 and 1001 because of the range.
    if (ec != std::errc() || end != v.data() + v.size() || value <= 0 || value > 1000) return false;
    out = value;
    return true;
}

// Reads the inside of one <...>; false when it is not markup this parser knows.
bool ReadTag(std::string_view inner, Token& token) {
    const bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    const std::size_t eq = inner.find('=');
    // Without an '=', `eq` is npos and the name is all that remains. Spaces are not trimmed, so a
    // name followed by a blank is not recognised.
    const std::string_view name = inner.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos;
    if (closing && hasValue) return false;
    token.type = closing ? Token::Type::Close : Token::Type::Open;
    // An opening color or size tag without a value gets an empty one, which both value parsers
    // reject.
    const std::string_view value = hasValue ? inner.substr(eq + 1) : std::string_view{};
    if (EqualsIgnoreCase(name, "b") || EqualsIgnoreCase(name, "i")) {
        token.tag = EqualsIgnoreCase(name, "b") ? TagKind::Bold : TagKind::Italic;
        return !hasValue;
    }
    if (EqualsIgnoreCase(name, "color")) {
        token.tag = TagKind::Color;
        return closing || RichText::ParseColor(value, token.color);
    }
    if (EqualsIgnoreCase(name, "size")) {
        token.tag = TagKind::Size;
        return closing || ParseSize(value, token.size);
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        // Adjacent tags have nothing between them and yield no empty text token.
        if (end <= textStart) return;
        Token plain;
        plain.raw = text.substr(textStart, end - textStart);
        tokens.push_back(plain);
    };
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '<') continue;
        // Stops at either bracket, so a stray '<' ahead of a real tag meets the tag's own '<' and
        // is passed over as text; the scan then reaches the tag itself.
        const std::size_t close = text.find_first_of("<>", pos + 1);
        if (close == std::string_view::npos || text[close] != '>') continue;
        Token tag;
        if (!ReadTag(text.substr(pos + 1, close - pos - 1), tag)) continue;
        flushText(pos);
        tag.raw = text.substr(pos, close - pos + 1);
        tokens.push_back(tag);
        textStart = close + 1;
        // The loop's increment steps past the '>'.
        pos = close;
    }
    flushText(text.size());
    return tokens;
}

// A closing tag closes the nearest open tag of its kind; tags opened inside it and still open
// stay literal, as does a closing tag with nothing to close.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].type == Token::Type::Open) {
            open.push_back(i);
        } else if (tokens[i].type == Token::Type::Close) {
            for (std::size_t k = open.size(); k-- > 0;) {
                if (tokens[open[k]].tag != tokens[i].tag) continue;
                tokens[open[k]].matched = tokens[i].matched = true;
                // Also forgets the tags opened inside the pair. For bold, italic, close bold,
                // close italic, the italic opening is dropped here, so its closing finds no
                // partner. Matched pairs therefore always nest, which the style stack in Parse
                // depends on.
                open.resize(k);
                break;
            }
        }
    }
}

TextStyle Apply(TextStyle style, const Token& tag) {
    switch (tag.tag) {
        case TagKind::Bold:
            style.bold = true;
            break;
        case TagKind::Italic:
            style.italic = true;
            break;
        case TagKind::Size:
            style.size = tag.size;
            break;
        case TagKind::Color: {
            // The tag sets the hue; the base alpha still fades the whole text.
            const float alpha = style.color.a;
            style.color = tag.color;
            // Nested colours multiply too, as the inner tag starts from the outer style: a base
            // alpha of 0.5 under two tags of alpha 0.5 ends at 0.125.
            style.color.a *= alpha;
            style.colorTag = true;
            break;
        }
    }
    return style;
}

void AppendRun(std::vector<TextRun>& runs, std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return;
    // Pieces of equal style join the previous run, so a literal tag does not split the text around
    // it.
    if (runs.empty() || !(runs.back().style == style)) runs.push_back({{}, style});
    // Each piece can be decoded alone: cuts fall only at ASCII brackets, never inside a multi-byte
    // character.
    runs.back().text += Utf8::Decode(utf8);
}

}  // namespace

// Quotes go first, so a quoted hex value works as well. `out` is left untouched on failure.
bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1), out);
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(named.name, value)) {
            out = named.color;
            return true;
        }
    }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        AppendRun(runs, text, base);
        return runs;
    }
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    // The base at the bottom is never popped, because each matched closing tag follows the matched
    // opening that pushed its style.
    std::vector<TextStyle> styles{base};
    for (const Token& token : tokens) {
        if (token.type == Token::Type::Text || !token.matched) {
            AppendRun(runs, token.raw, styles.back());
        } else if (token.type == Token::Type::Open) {
            styles.push_back(Apply(styles.back(), token));
        } else {
            styles.pop_back();
        }
    }
    return runs;
}

// Goes through the full parser with a throwaway style, so tags that are displayed literally stay
// in the result.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text, TextStyle{})) out += Utf8::Encode(run.text);
    return out;
}

}  // namespace engine
