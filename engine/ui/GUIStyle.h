#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextOptions.h"

namespace engine {

class Font;
class Texture2D;

struct GUIStyleState {
    std::shared_ptr<Texture2D> background;  // none: no background drawn
    Color textColor = Color::white();
};

// Insets in pixels.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    // `r` shrunk by the insets (GUI coordinates, top-left origin).
    Rect Remove(const Rect& r) const {
        return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()};
    }
};

// How an immediate-mode control looks: background per state (normal, and active while pressed),
// text colour, font size and alignment. Styles are plain data, so the game may change them at
// run time (a font size fitted to the screen, a blinking background).
class GUIStyle {
public:
    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

    std::string name;
    GUIStyleState normal;
    GUIStyleState active;
    // Background borders kept unstretched (nine-slice); 0 stretches the whole picture.
    RectOffset border;
    RectOffset padding;
    std::shared_ptr<Font> font;  // none: the skin's font
    int fontSize = 0;            // 0: the skin's default size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    Vector2 contentOffset;

    // The style that draws nothing (what an unknown style name yields).
    static const GUIStyle& none();
};

}  // namespace engine
