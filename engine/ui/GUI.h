#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/GUIContent.h"

namespace engine {

class GUISkin;
class GUIStyle;
class Texture2D;

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// The immediate-mode GUI, called from Behaviour::OnGUI. Rectangles are screen pixels with the
// origin at the TOP LEFT. The state below is reset at the start of every pass: set the skin,
// matrix, colours and depth in OnGUI each frame. Calls made outside the pass do nothing.
class GUI {
public:
    static inline GUISkin* skin = nullptr;  // null: GUISkin::Default()
    // Maps GUI coordinates to the screen (GUIUtility::RotateAroundPivot builds on it).
    static inline Matrix4x4 matrix{};
    static inline Color color = Color::white();            // tints everything
    static inline Color backgroundColor = Color::white();  // tints backgrounds
    static inline Color contentColor = Color::white();     // tints texts and images
    // Lower depths draw on top of higher ones.
    static inline int depth = 0;
    // Disabled controls draw faded and never fire.
    static inline bool enabled = true;

    // True in the pass where a pointer pressed inside the button is released inside it.
    static bool Button(const Rect& rect, const GUIContent& content);
    static bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static bool Button(const Rect& rect, const GUIContent& content, std::string_view styleName);
    static void Label(const Rect& rect, const GUIContent& content);
    static void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static void Label(const Rect& rect, const GUIContent& content, std::string_view styleName);
    static void Box(const Rect& rect, const GUIContent& content);
    static void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& rect, const GUIContent& content, std::string_view styleName);
    // A null texture logs and draws nothing. The picture is always alpha-blended. The texture must
    // live until the end of the frame (the renderer draws it then).
    static void DrawTexture(const Rect& rect, const Texture2D* texture,
                            ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                            float imageAspect = 0.0f);
    // `texCoords` in normalised texture coordinates (lower-left origin).
    static void DrawTextureWithTexCoords(const Rect& rect, const Texture2D* texture,
                                         const Rect& texCoords, bool alphaBlend = true);

    static GUISkin& currentSkin();
    static void ResetState();
    // The current matrix as a 2D map.
    static Affine2D toScreen();
    // Draws `texture` into `rect` as `mode` says, in GUI coordinates mapped by `toScreen`.
    static void DrawImage(const Affine2D& toScreen, const Rect& rect, const Texture2D* texture,
                          ScaleMode mode, float imageAspect, const Color& tint, int depth);

private:
    static void Control(int kind, const Rect& rect, const GUIContent& content,
                        const GUIStyle& style, bool pressed, bool clicked);
};

}  // namespace engine
