#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

// The texture that holds rasterised glyphs: white texels with the coverage in alpha, packed in
// shelves (rows of glyphs of similar height). It doubles in size when full (glyphs keep their texel
// positions, so only normalised texture coordinates change) and starts over, with a new generation,
// at its largest size.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int initialSize = 512, int maxSize = 4096);

    // Reserves a w × h block (plus a one-texel gutter against bleeding under filtering).
    // False when the atlas is full at its largest size; Reset() then makes room.
    bool Allocate(int w, int h, int& x, int& y);
    // Copies a coverage bitmap whose first row is the TOP of the glyph into the block at (x, y),
    // the block's lower-left texel.
    void Blit(int x, int y, int w, int h, const std::uint8_t* coverage, int stride);
    void Reset();

    Texture2D* texture() const { return texture_.get(); }
    int size() const { return texture_->width(); }
    // Changes with Reset(): glyph positions handed out before are void.
    std::uint64_t generation() const { return generation_; }

private:
    struct Shelf {
        int y, height, used;
    };
    bool Grow();
    Shelf* FindShelf(int w, int h);

    std::unique_ptr<Texture2D> texture_;
    int maxSize_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
