#pragma once

namespace engine {

// Where text sits in its rectangle (GUI styles and canvas texts alike).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
// Wrap breaks lines at the rectangle's width; Overflow lets them run on.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate drops the lines that do not fit the rectangle's height; Overflow shows them all.
enum class VerticalWrapMode { Truncate, Overflow };

// 0 left / upper, 0.5 centre / middle, 1 right / lower.
constexpr float HorizontalFactor(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
constexpr float VerticalFactor(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace engine
