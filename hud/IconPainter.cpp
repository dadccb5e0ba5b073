#include "hud/IconPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace {

constexpr int samplesPerSide = 4;

bool InPolygon(const std::vector<engine::Vector2>& points, engine::Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const engine::Vector2& a = points[i];
        const engine::Vector2& b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

engine::Rect BoundsOf(const std::vector<engine::Vector2>& points) {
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

IconPainter::IconPainter(int size)
    : size_(size), texture_(std::make_shared<engine::Texture2D>(size, size)) {
    texture_->Fill(engine::Color::clear());
    texture_->SetWrapMode(engine::TextureWrapMode::Clamp);
}

IconPainter& IconPainter::Disc(engine::Vector2 centre, float radius, const engine::Color& color) {
    const engine::Rect bounds(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
    Fill(
        bounds, [=](engine::Vector2 p) { return (p - centre).magnitude() <= radius; }, color);
    return *this;
}

IconPainter& IconPainter::Ring(engine::Vector2 centre, float radius, float width,
                               const engine::Color& color) {
    const engine::Rect bounds(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
    Fill(
        bounds,
        [=](engine::Vector2 p) {
            const float d = (p - centre).magnitude();
            return d <= radius && d >= radius - width;
        },
        color);
    return *this;
}

IconPainter& IconPainter::Box(const engine::Rect& box, const engine::Color& color) {
    Fill(
        box, [=](engine::Vector2 p) { return box.Contains(p); }, color);
    return *this;
}

IconPainter& IconPainter::Polygon(const std::vector<engine::Vector2>& points,
                                  const engine::Color& color) {
    if (points.size() < 3) return *this;
    Fill(
        BoundsOf(points), [&points](engine::Vector2 p) { return InPolygon(points, p); }, color);
    return *this;
}

IconPainter& IconPainter::Star(engine::Vector2 centre, float outer, float inner,
                               const engine::Color& color) {
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle =
            engine::Mathf::PI / 2.0f + static_cast<float>(i) * engine::Mathf::PI / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Polygon(points, color);
}

std::shared_ptr<engine::Texture2D> IconPainter::Finish() {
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

void IconPainter::Fill(const engine::Rect& bounds, const Inside& inside,
                       const engine::Color& color) {
    const float n = static_cast<float>(size_);
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.xMin() * n)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.yMin() * n)));
    const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(bounds.xMax() * n)));
    const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(bounds.yMax() * n)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samplesPerSide; ++sy) {
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    const engine::Vector2 p{(x + (sx + 0.5f) / samplesPerSide) / n,
                                            (y + (sy + 0.5f) / samplesPerSide) / n};
                    if (inside(p)) ++hits;
                }
            }
            if (hits > 0)
                Blend(x, y, color, static_cast<float>(hits) / (samplesPerSide * samplesPerSide));
        }
    }
}

// Paints over what is there ("over" compositing with straight alpha).
void IconPainter::Blend(int x, int y, const engine::Color& color, float coverage) {
    const engine::Color under = texture_->GetPixel(x, y);
    const float a = color.a * coverage;
    const float outA = a + under.a * (1.0f - a);
    if (outA <= 0.0f) return;
    auto mix = [&](float top, float bottom) {
        return (top * a + bottom * under.a * (1.0f - a)) / outA;
    };
    texture_->SetPixel(
        x, y,
        engine::Color(mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA));
}
