#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Texture2D;

// Collects the quads of one immediate-mode pass, each with the GUI depth it was drawn at, and
// hands them to the draw list deepest first (calls at equal depth keep their order).
class GuiPainter {
public:
    void Clear() {
        items_.clear();
        retained_.clear();
    }
    void AppendTo(UiDrawList& list);

    // `toScreen` maps GUI coordinates (top-left origin) to top-left screen pixels.
    void DrawTexture(const Affine2D& toScreen, const Rect& rect, const Texture2D* texture,
                     const Rect& uv, const Color& color, int depth);
    // Borders (texels of the texture, one per GUI pixel) stay unstretched.
    void DrawSliced(const Affine2D& toScreen, const Rect& rect, const Texture2D* texture,
                    const RectOffset& border, const Color& color, int depth);
    // Lays out `settings` (extents = rect size) and draws the glyphs into `rect`; the glyphs'
    // own colours are multiplied by `tint`.
    void DrawText(const Affine2D& toScreen, const Rect& rect, std::string_view text,
                  TextSettings settings, const Color& tint, int depth);
    // The same layout DrawText would use (for measuring).
    const TextLayout& Layout(std::string_view text, const TextSettings& settings);

    std::size_t quadCount() const { return items_.size(); }
    // Off when nothing will draw the quads (a headless run): the calls then build none, and
    // Layout still measures.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    // Keeps a background drawn in this pass alive until the list is drawn, even if the game
    // replaces it in the style right after.
    void Retain(std::shared_ptr<const void> owner) { retained_.push_back(std::move(owner)); }

private:
    struct Item {
        int depth;
        UiQuad quad;
        bool texelUvs;
    };
    void Add(const Affine2D& m, const std::array<Vector2, 4>& gui,
             const std::array<Vector2, 4>& uvs, const Texture2D* texture, const Color& color,
             int depth, bool texelUvs);

    std::vector<Item> items_;
    std::vector<std::shared_ptr<const void>> retained_;
    // Labels repeat every frame; their layouts are kept until the cache grows too big or the
    // atlas starts over.
    std::unordered_map<std::string, TextLayout> layouts_;
    bool drawing_ = true;
};

}  // namespace engine
