#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// How a stretch of text looks. `size` is the font size in the text's own units (canvas units or
// GUI pixels).
struct TextStyle {
    Color color = Color::white();
    int size = 14;
    bool bold = false;
    bool italic = false;
    // The colour comes from a <color> tag rather than from the text's own colour.
    bool colorTag = false;

    bool operator==(const TextStyle& o) const {
        return color == o.color && size == o.size && bold == o.bold && italic == o.italic &&
               colorTag == o.colorTag;
    }
};

struct TextRun {
    std::u32string text;
    TextStyle style;
};

// The markup of display strings: <b>, <i>, <color=orange>, <color=#rrggbb[aa]>, <size=20>, with
// nesting. A tag the parser does not know, a malformed value, a closing tag without its opening
// and an opening tag never closed are all shown as the literal text they are: a typo in a string
// must stay visible, not swallow the rest of the line.
class RichText {
public:
    // With `richText` off the whole string is one run in `base`.
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base,
                                      bool richText = true);
    // What the player reads: the text without its markup (UTF-8).
    static std::string StripTags(std::string_view text);
    // A colour name (black, blue, green, grey, lime, orange, red, white, yellow, cyan, magenta,
    // purple, brown and a few more, case-insensitive) or #rgb, #rgba, #rrggbb, #rrggbbaa.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
