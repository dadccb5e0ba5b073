/*
 * Records shapes as closures and paints them later into a square texture. The shape methods append
 * to shapes_ and return the painter for chaining; Finish moves the list into the texture's
 * first-use callback, so it is the last call on a painter. When painting runs, Fill counts the
 * samples inside a shape for the texels in its bounds, and Blend lays the colour over what earlier
 * shapes left.
 */
#include "hud/IconPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace {

// 4 x 4 samples a texel, so coverage moves in steps of 1/16.
constexpr int samplesPerSide = 4;

// The even-odd rule along one row of samples: a sample is inside when an odd number of the
// polygon's edges cross the row to its right.
void CrossingsAt(const std::vector<engine::Vector2>& points, float y, std::vector<float>& out) {
    out.clear();
    // j trails i and starts at the last point, so the edge that closes the polygon is included.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const engine::Vector2& a = points[i];
        const engine::Vector2& b = points[j];
        // One end must be above the row and the other not. That counts a vertex lying on the row
        // consistently and skips horizontal edges, so the division is never by zero.
        if ((a.y > y) != (b.y > y)) out.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
    }
}

engine::Rect BoundsOf(const std::vector<engine::Vector2>& points) {
    // The limits start at the opposite sides of the 0..1 square, which suits points inside it.
    float minX = 1.0f, minY = 1.0f, maxX = 0.0f, maxY = 0.0f;
    for (const engine::Vector2& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

IconPainter::IconPainter(int size) : texture_(std::make_shared<engine::Texture2D>(size, size)) {
    // Blend reads what is already there, so the texture must start transparent.
    texture_->Fill(engine::Color::clear());
    texture_->SetWrapMode(engine::TextureWrapMode::Clamp);
}

IconPainter& IconPainter::Disc(engine::Vector2 centre, float radius, const engine::Color& color) {
    // Everything is captured by value, because the shape is painted after the arguments, and often
    // the painter itself, are gone. Fill is static, so the closure needs no painter.
    shapes_.push_back([=](engine::Texture2D& texture) {
        const engine::Rect bounds(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
        Fill(texture, bounds, color, [=](float y) {
            return [=](float x) { return (engine::Vector2{x, y} - centre).magnitude() <= radius; };
        });
    });
    return *this;
}

IconPainter& IconPainter::Ring(engine::Vector2 centre, float radius, float width,
                               const engine::Color& color) {
    shapes_.push_back([=](engine::Texture2D& texture) {
        const engine::Rect bounds(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
        Fill(texture, bounds, color, [=](float y) {
            return [=](float x) {
                const float d = (engine::Vector2{x, y} - centre).magnitude();
                // The width grows inwards: radius 0.48 and width 0.05 cover distances 0.43 to
                // 0.48.
                return d <= radius && d >= radius - width;
            };
        });
    });
    return *this;
}

IconPainter& IconPainter::Box(const engine::Rect& box, const engine::Color& color) {
    shapes_.push_back([=](engine::Texture2D& texture) {
        Fill(texture, box, color, [=](float y) {
            return [=](float x) { return box.Contains(engine::Vector2{x, y}); };
        });
    });
    return *this;
}

IconPainter& IconPainter::Polygon(const std::vector<engine::Vector2>& points,
                                  const engine::Color& color) {
    // Fewer than three points enclose nothing, so no shape is added.
    if (points.size() < 3) return *this;
    shapes_.push_back([=](engine::Texture2D& texture) {
        // One buffer serves all rows. A row's test refers to it and is valid until the next row is
        // asked for, so Fill must finish with one test before getting another.
        std::vector<float> crossings;
        Fill(texture, BoundsOf(points), color, [&](float y) {
            CrossingsAt(points, y, crossings);
            return [&crossings](float x) {
                bool inside = false;
                // Flips once for each crossing to the right. With crossings at 0.2 and 0.8, x =
                // 0.5 flips once and is inside; x = 0.1 flips twice and is outside.
                for (float c : crossings) inside ^= x < c;
                return inside;
            };
        });
    });
    return *this;
}

IconPainter& IconPainter::Star(engine::Vector2 centre, float outer, float inner,
                               const engine::Color& color) {
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up at 90 degrees and turns 36 degrees a step, alternating tips and inner
        // corners.
        const float angle =
            engine::Mathf::PI / 2.0f + static_cast<float>(i) * engine::Mathf::PI / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Polygon(points, color);
}

std::shared_ptr<engine::Texture2D> IconPainter::Finish() {
    texture_->PaintOnFirstUse([shapes = std::move(shapes_)](engine::Texture2D& texture) {
        for (const auto& shape : shapes) shape(texture);
    });
    texture_->Apply();
    return texture_;
}

void IconPainter::Register(const std::string& path,
                           std::function<std::shared_ptr<engine::Texture2D>()> make) {
    engine::Resources::RegisterAsset<engine::Texture2D>(path, [path, make] {
        std::shared_ptr<engine::Texture2D> texture = make();
        texture->SetName(path);
        return texture;
    });
}

// Samples row by row, so a shape works out what a row of samples shares (a polygon's edge
// crossings) once per row rather than once per sample.
template <class RowTest>
void IconPainter::Fill(engine::Texture2D& texture, const engine::Rect& bounds,
                       const engine::Color& color, RowTest rowAt) {
    const int size = texture.width();
    const float n = static_cast<float>(size);
    // Whole texels touched by the bounds, clipped to the texture: at size 128, 0.33 to 0.45 gives
    // columns 42 to 58.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.xMin() * n)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.yMin() * n)));
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(bounds.xMax() * n)));
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(bounds.yMax() * n)));
    // Must come before hits is sized, as its length would not be positive. Bounds outside
    // vertically need no test: the row loop simply does not run.
    if (x1 < x0) return;
    std::vector<int> hits(static_cast<std::size_t>(x1 - x0 + 1));
    for (int y = y0; y <= y1; ++y) {
        std::fill(hits.begin(), hits.end(), 0);
        for (int sy = 0; sy < samplesPerSide; ++sy) {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of a texel, evenly about its centre.
            const auto inside = rowAt((y + (sy + 0.5f) / samplesPerSide) / n);
            for (int x = x0; x <= x1; ++x) {
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    if (inside((x + (sx + 0.5f) / samplesPerSide) / n)) ++hits[x - x0];
                }
            }
        }
        for (int x = x0; x <= x1; ++x) {
            if (hits[x - x0] > 0)
                Blend(texture, x, y, color,
                      static_cast<float>(hits[x - x0]) / (samplesPerSide * samplesPerSide));
        }
    }
}

// Paints over what is there ("over" compositing with straight alpha).
void IconPainter::Blend(engine::Texture2D& texture, int x, int y, const engine::Color& color,
                        float coverage) {
    const engine::Color under = texture.GetPixel(x, y);
    const float a = color.a * coverage;
    const float outA = a + under.a * (1.0f - a);
    // Nothing visible above or below; leaving here also avoids dividing by zero.
    if (outA <= 0.0f) return;
    auto mix = [&](float top, float bottom) {
        // Dividing by the resulting alpha keeps the colour unmultiplied. White at half coverage
        // over a clear texel gives 1 * 0.5 / 0.5 = 1, still white at alpha 0.5; without it,
        // smoothed edges would darken.
        return (top * a + bottom * under.a * (1.0f - a)) / outA;
    };
    texture.SetPixel(
        x, y,
        engine::Color(mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA));
}
