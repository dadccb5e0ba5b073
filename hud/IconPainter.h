#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"

// Paints the HUD's flat icons into a square texture: shapes in coordinates 0..1 with the origin
// at the lower left (as texture rows), edges smoothed by sampling each texel sixteen times.
// The shapes are kept and painted when the texture's pixels are first used.
class IconPainter {
public:
    explicit IconPainter(int size);

    IconPainter& Disc(engine::Vector2 centre, float radius, const engine::Color& color);
    IconPainter& Ring(engine::Vector2 centre, float radius, float width,
                      const engine::Color& color);
    IconPainter& Box(const engine::Rect& box, const engine::Color& color);
    // Any simple polygon; the even-odd rule decides what is inside.
    IconPainter& Polygon(const std::vector<engine::Vector2>& points, const engine::Color& color);
    // A five-pointed star, one point up.
    IconPainter& Star(engine::Vector2 centre, float outer, float inner, const engine::Color& color);

    std::shared_ptr<engine::Texture2D> Finish();

    // Registers the texture resource `path`, painted by `make` on its first load and named after
    // its path, so a missing picture's log line says which one it is.
    static void Register(const std::string& path,
                         std::function<std::shared_ptr<engine::Texture2D>()> make);

private:
    // rowAt(y) gives the test of one row of samples: inside(x) for the point (x, y).
    template <class RowTest>
    static void Fill(engine::Texture2D& texture, const engine::Rect& bounds,
                     const engine::Color& color, RowTest rowAt);
    static void Blend(engine::Texture2D& texture, int x, int y, const engine::Color& color,
                      float coverage);

    std::shared_ptr<engine::Texture2D> texture_;
    std::vector<std::function<void(engine::Texture2D&)>> shapes_;
};
