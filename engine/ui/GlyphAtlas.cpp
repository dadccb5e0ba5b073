/*
 * Packs glyph bitmaps into one square texture. Allocate finds a place on a shelf, growing the
 * texture if need be, and Blit then writes the coverage there. When Allocate fails, Reset empties
 * the atlas and raises the generation, which voids all positions given out before.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
constexpr int kGutter = 1;
}

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : texture_(std::make_unique<Texture2D>(initialSize, initialSize, TextureFormat::RGBA32, false)),
      maxSize_(std::max(initialSize, maxSize)) {
    texture_->SetName("GlyphAtlas");
    texture_->SetWrapMode(TextureWrapMode::Clamp);
    texture_->Fill(Color(1, 1, 1, 0));
    texture_->Apply(false);
}

// Picks the lowest shelf that fits, to waste the least height. For h 20 it accepts shelves from 20
// to 32 high. The pointer is good only until the next shelf is added, which may move the vector's
// storage.
GlyphAtlas::Shelf* GlyphAtlas::FindShelf(int w, int h) {
    const int size = texture_->width();
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        // A much taller shelf would waste its height on a small glyph.
        if (shelf.height < h || shelf.height > h + h / 2 + 2 || shelf.used + w > size) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    // With no match and no height left for a new shelf, best is null here, which tells Allocate to
    // grow.
    if (best || nextShelfY_ + h > size) return best;
    shelves_.push_back({nextShelfY_, h, 0});
    nextShelfY_ += h;
    return &shelves_.back();
}

bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    // The gutter lies to the right of and above the block, so x and y need no correction.
    const int bw = w + kGutter;
    const int bh = h + kGutter;
    Shelf* shelf = FindShelf(bw, bh);
    // Growing widens every shelf as well as making room for new ones.
    while (!shelf) {
        if (!Grow()) return false;
        shelf = FindShelf(bw, bh);
    }
    x = shelf->used;
    y = shelf->y;
    shelf->used += bw;
    return true;
}

bool GlyphAtlas::Grow() {
    const int oldSize = texture_->width();
    if (oldSize * 2 > maxSize_) return false;
    // The copy must be taken before the texture is reinitialised at its new size.
    const std::vector<Color32> old(texture_->GetPixels32().begin(), texture_->GetPixels32().end());
    texture_->Reinitialize(oldSize * 2, oldSize * 2);
    texture_->Fill(Color(1, 1, 1, 0));
    auto pixels = texture_->rawPixels();
    for (int row = 0; row < oldSize; ++row) {
        // Rows keep their number but are twice as far apart: growing from 512, row 3 moves from
        // index 1536 to 3072.
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(row) * oldSize, oldSize,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * oldSize * 2);
    }
    texture_->Apply(false);
    return true;
}

void GlyphAtlas::Blit(int x, int y, int w, int h, const std::uint8_t* coverage, int stride) {
    const int size = texture_->width();
    auto pixels = texture_->rawPixels();
    for (int row = 0; row < h; ++row) {
        // Texture rows run bottom-up, bitmap rows top-down.
        const int ty = y + h - 1 - row;
        for (int col = 0; col < w; ++col) {
            pixels[static_cast<std::size_t>(ty) * size + x + col] =
                Color32(255, 255, 255, coverage[row * stride + col]);
        }
    }
    texture_->Apply(false);
}

// The texture keeps the size it has grown to.
void GlyphAtlas::Reset() {
    texture_->Fill(Color(1, 1, 1, 0));
    texture_->Apply(false);
    shelves_.clear();
    nextShelfY_ = 0;
    ++generation_;
}

}  // namespace engine
