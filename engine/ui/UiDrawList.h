#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture2D;

// One tinted, optionally textured quad of the UI.
//
// Positions are screen pixels with the origin at the TOP LEFT of the screen, y growing downwards,
// so the renderer needs one orthographic projection for the whole list. Rotation about a pivot
// (GUI matrix, rotated widgets) and partial fills are already baked into the four corners, which
// form a convex quad (two corners may coincide for a triangle). Draw it as the triangles
// (0, 1, 2) and (0, 2, 3), without face culling: mirrored widgets and clockwise fills wind
// either way.
//
// UVs follow the game's texture convention: (0, 0) is the first pixel row of the Texture2D, which
// is the bottom row of the picture; v grows upwards.
//
// Blending is straight (not premultiplied) alpha: out = texel * color, blended with
// src_alpha / one_minus_src_alpha. The glyph atlas is white with coverage in alpha, so text goes
// through the same path as images.
struct UiQuad {
    std::array<Vector2, 4> positions{};
    std::array<Vector2, 4> uvs{};
    const Texture2D* texture = nullptr;  // null: solid colour
    Color color = Color::white();
    // Scissor rectangle in the same top-left pixel space; only applied when `clipped`.
    Rect clip{};
    bool clipped = false;
};

// The UI of one frame, in painter's order: canvases by sort order (each in hierarchy order), then
// the immediate-mode GUI by depth (deeper first), each GUI call in call order. The UI module
// rebuilds it every frame; it is complete after RuntimeModule::OnGUIEnd, so a renderer draws it
// in OnFrameEnd. Textures are owned elsewhere; those of widgets destroyed or changed during the
// frame (a scene change, a sprite swap) are kept alive by the list until it is rebuilt.
class UiDrawList {
public:
    void Clear() {
        quads_.clear();
        texelUvQuads_.clear();
        retained_.clear();
    }
    // Keeps `owner` (a sprite, a font, a texture) alive until the list is next cleared.
    void Retain(std::shared_ptr<const void> owner) {
        if (owner) retained_.push_back(std::move(owner));
    }

    // An axis-aligned rectangle (top-left pixels) sampling `uv` (x, y = lower-left corner in the
    // game's texture convention), turned by `rotationDeg` clockwise on screen about `pivot`.
    void AddRect(const Rect& rect, const Rect& uv, const Texture2D* texture, const Color& color,
                 float rotationDeg = 0.0f, Vector2 pivot = {}, const Rect* clip = nullptr);
    void Add(const UiQuad& quad) { quads_.push_back(quad); }
    // A quad whose uvs are texel coordinates of its texture, made normalised by
    // ResolveTexelUvs(). Glyph atlases grow during a frame, so their quads only learn the final
    // atlas size once the frame's UI is complete.
    void AddWithTexelUvs(const UiQuad& quad);
    void ResolveTexelUvs();

    const std::vector<UiQuad>& quads() const { return quads_; }
    std::size_t size() const { return quads_.size(); }
    bool empty() const { return quads_.empty(); }
    const UiQuad& operator[](std::size_t i) const { return quads_[i]; }

private:
    std::vector<UiQuad> quads_;
    std::vector<std::size_t> texelUvQuads_;
    std::vector<std::shared_ptr<const void>> retained_;
};

}  // namespace engine
