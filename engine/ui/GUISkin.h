#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/ui/GUIStyle.h"

namespace engine {

class Font;

// A set of named immediate-mode styles ("PauseBT", "GameLabelSpeed", ...) plus the built-in
// "box", "button" and "label". The game loads its skin from the resource "MainGui".
class GUISkin {
public:
    GUISkin();

    // The skin controls use when GUI::skin is not set: grey boxes and buttons, white labels.
    static GUISkin& Default();

    std::shared_ptr<Font> font;  // none: Font::Default()
    int defaultFontSize = 14;
    GUIStyle box{"box"};
    GUIStyle button{"button"};
    GUIStyle label{"label"};

    // Adds the style, or replaces the one of the same name.
    GUIStyle& AddStyle(GUIStyle style);
    // Null when the skin has no such style.
    GUIStyle* FindStyle(std::string_view name);
    // The named style; an unknown name logs once and yields a style that draws nothing.
    GUIStyle& GetStyle(std::string_view name);
    std::size_t customStyleCount() const { return custom_.size(); }

private:
    std::map<std::string, GUIStyle, std::less<>> custom_;
    std::set<std::string, std::less<>> reportedMissing_;
    GUIStyle missing_{"none"};
};

}  // namespace engine
