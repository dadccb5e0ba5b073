#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finds a font file installed on the system at run time, so no path is baked into the game.
class FontLocator {
public:
    // The CJK face the game's texts use (English and Chinese in one string).
    static constexpr std::string_view kCjkFontFile = "wqy-microhei.ttc";

    // The usual font folders of this platform, most likely first.
    static std::vector<std::string> DefaultRoots();
    // First `fileName` directly in one of the roots' likely sub-folders, else anywhere below
    // them; empty when there is none.
    static std::string Find(std::string_view fileName, const std::vector<std::string>& roots);
    static std::string FindCjkFont() { return Find(kCjkFontFile, DefaultRoots()); }
};

}  // namespace engine
