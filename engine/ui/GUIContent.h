#pragma once

#include <string>
#include <string_view>

namespace engine {

class Texture2D;

// What an immediate-mode control shows: a text, an image, or both.
struct GUIContent {
    std::string text;
    const Texture2D* image = nullptr;

    GUIContent() = default;
    GUIContent(const char* t) : text(t ? t : "") {}
    GUIContent(std::string t) : text(std::move(t)) {}
    GUIContent(std::string_view t) : text(t) {}
    GUIContent(const Texture2D* i) : image(i) {}
    GUIContent(std::string t, const Texture2D* i) : text(std::move(t)), image(i) {}
};

}  // namespace engine
