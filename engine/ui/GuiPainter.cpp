/*
 * Turns immediate-mode textures, bordered backgrounds and text into quads, and hands them to a
 * draw list by depth. The drawing calls all end in Add, which applies the GUI matrix and stores an
 * item. AppendTo sorts the items, passes them on and empties the painter for the next pass. Text
 * layouts outlive the passes in a cache keyed by text and settings.
 */
#include "engine/ui/GuiPainter.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

constexpr std::size_t kMaxCachedLayouts = 1024;

// Builds the cache key from the text and the layout settings. Colour is left out, so layouts that
// differ in colour alone share one entry; DrawText relies on this by laying out in white. The font
// must not be null.
std::string LayoutKey(std::string_view text, const TextSettings& s) {
    std::string key(text);
    key += '\x1f';
    key += std::to_string(s.font->id()) + ',' + std::to_string(s.fontSize) + ',' +
           std::to_string(static_cast<int>(s.fontStyle)) + ',' +
           std::to_string(static_cast<int>(s.alignment)) + ',' + (s.richText ? '1' : '0') +
           (s.horizontalOverflow == HorizontalWrapMode::Wrap ? '1' : '0') +
           (s.verticalOverflow == VerticalWrapMode::Truncate ? '1' : '0') + ',' +
           std::to_string(s.lineSpacing) + ',' + std::to_string(s.pixelsPerUnit) + ',' +
           std::to_string(s.extents.x) + ',' + std::to_string(s.extents.y);
    return key;
}

}  // namespace

void GuiPainter::Add(const Affine2D& m, const std::array<Vector2, 4>& gui,
                     const std::array<Vector2, 4>& uvs, const Texture2D* texture,
                     const Color& color, int depth, bool texelUvs) {
    // Fully transparent quads are dropped here, so they take no space in the sort or the list.
    if (!drawing_ || color.a <= 0.0f) return;
    Item item{depth, {}, texelUvs};
    for (int i = 0; i < 4; ++i) item.quad.positions[i] = m.Apply(gui[i]);
    item.quad.uvs = uvs;
    item.quad.texture = texture;
    item.quad.color = color;
    items_.push_back(item);
}

// GUI y grows downwards while v grows upwards, so the top corners take uv.yMax and the bottom
// corners uv.yMin.
void GuiPainter::DrawTexture(const Affine2D& m, const Rect& r, const Texture2D* texture,
                             const Rect& uv, const Color& color, int depth) {
    Add(m,
        {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMax(), r.yMax()},
         Vector2{r.xMin(), r.yMax()}},
        {Vector2{uv.xMin(), uv.yMax()}, Vector2{uv.xMax(), uv.yMax()},
         Vector2{uv.xMax(), uv.yMin()}, Vector2{uv.xMin(), uv.yMin()}},
        texture, color, depth, false);
}

// Cuts the rectangle and the texture into a 3 by 3 grid along the borders and draws each cell as
// its own quad. Corners keep their size, edges stretch one way and the middle stretches both ways.
void GuiPainter::DrawSliced(const Affine2D& m, const Rect& r, const Texture2D* texture,
                            const RectOffset& border, const Color& color, int depth) {
    if (!drawing_) return;
    // With no texture or no border there is nothing to keep unstretched, so one quad is enough.
    if (!texture || (border.horizontal() == 0 && border.vertical() == 0)) {
        DrawTexture(m, r, texture, {0, 0, 1, 1}, color, depth);
        return;
    }
    const float tw = static_cast<float>(texture->width()),
                th = static_cast<float>(texture->height());
    // Borders wider than the control shrink together so the middle never turns inside out.
    const float sx = border.horizontal() > r.width ? r.width / border.horizontal() : 1.0f;
    // For example, top and bottom borders of 20 in a control 10 high give 10 / 40 = 0.25, so each
    // takes 5 and the middle row is empty.
    const float sy = border.vertical() > r.height ? r.height / border.vertical() : 1.0f;
    const float xs[4] = {r.xMin(), r.xMin() + border.left * sx, r.xMax() - border.right * sx,
                         r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + border.top * sy, r.yMax() - border.bottom * sy,
                         r.yMax()};
    // The cuts in the texture use the unshrunk borders: a left border of 16 in a texture 64 wide
    // cuts at u = 0.25.
    const float us[4] = {0, border.left / tw, 1 - border.right / tw, 1};
    // Runs from 1 down to 0 because row 0 is the top of the control.
    const float vs[4] = {1, 1 - border.top / th, border.bottom / th, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A zero border or a fully squeezed middle leaves a cell without area.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const Rect uv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            DrawTexture(m, cell, texture, uv, color, depth);
        }
    }
}

// Returns the cached layout, or generates it when it is missing or was made for an earlier atlas
// generation, whose glyph places no longer hold. The reference lasts only until a later call
// regenerates that entry or clears the cache, so use it before calling again.
const TextLayout& GuiPainter::Layout(std::string_view text, const TextSettings& settings) {
    const std::uint64_t generation = settings.font->atlasGeneration();
    std::string key = LayoutKey(text, settings);
    auto it = layouts_.find(key);
    if (it != layouts_.end() && it->second.atlasGeneration == generation) return it->second;
    // The whole cache goes at once; layouts still in use are rebuilt when next asked for.
    if (layouts_.size() >= kMaxCachedLayouts) layouts_.clear();
    return layouts_[std::move(key)] = TextGenerator::Generate(text, settings);
}

void GuiPainter::DrawText(const Affine2D& m, const Rect& r, std::string_view text,
                          TextSettings settings, const Color& tint, int depth) {
    if (!drawing_ || !settings.font || text.empty()) return;
    settings.extents = r.size();
    // White keeps the cached layout independent of the tint, which is applied to each glyph below.
    // A label that fades can thus reuse one layout.
    settings.color = Color::white();
    const TextLayout& laid = Layout(text, settings);
    const Texture2D* atlas = settings.font->atlasTexture();
    if (!atlas) return;
    for (const PlacedGlyph& g : laid.glyphs) {
        std::array<Vector2, 4> gui;
        // Glyph corners are relative to the rectangle's top left.
        for (int i = 0; i < 4; ++i) gui[i] = {r.x + g.corners[i].x, r.y + g.corners[i].y};
        const float x0 = static_cast<float>(g.atlasX), y0 = static_cast<float>(g.atlasY);
        const float x1 = x0 + g.atlasW, y1 = y0 + g.atlasH;
        // These UVs are in atlas texels, not 0..1; the final true makes AppendTo choose
        // AddWithTexelUvs.
        Add(m, gui, {Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}, Vector2{x0, y0}}, atlas,
            g.Recolored(tint), depth, true);
    }
}

void GuiPainter::AppendTo(UiDrawList& list) {
    // Higher depths go first and end up underneath: depth 5 is drawn before depth 0. The sort must
    // be stable, or a button's text could land behind its own background at equal depth.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& item : items_) {
        if (item.texelUvs)
            list.AddWithTexelUvs(item.quad);
        else
            list.Add(item.quad);
    }
    items_.clear();
    // The owners move to the list along with the quads, whose texture pointers do not own
    // anything.
    for (auto& owner : retained_) list.Retain(std::move(owner));
    retained_.clear();
}

}  // namespace engine
