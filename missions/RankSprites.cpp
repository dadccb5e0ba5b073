/*
 * Paints the rank badges and hands them out as sprites. RegisterResources ties one painter to each
 * badge path; Badge later loads the texture by that same path and wraps it in a sprite. ForRank
 * and Ranks both go through Badge, so its clamping and null handling apply to them too.
 */
#include "missions/RankSprites.h"

#include <algorithm>
#include <string>

#include "core/RankBadge.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "hud/IconPainter.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr int badgeSize = 128;
constexpr int marksPerTier = 4;

const Color tiers[] = {{0.78f, 0.5f, 0.25f, 1.0f},  // bronze
                       {0.78f, 0.8f, 0.85f, 1.0f},  // silver
                       {1.0f, 0.82f, 0.2f, 1.0f}};  // gold
const Color unranked(0.45f, 0.47f, 0.52f, 0.9f);
const Color shieldBlue(0.08f, 0.16f, 0.4f, 1.0f);

// Corner points of the shield as fractions of the picture. Paint draws it twice: the second, inset
// by 0.06, leaves the first visible as a rim.
std::vector<Vector2> Shield(float inset) {
    return {{0.15f + inset, 0.8f - inset}, {0.5f, 0.94f - inset}, {0.85f - inset, 0.8f - inset},
            {0.85f - inset, 0.45f},        {0.5f, 0.06f + inset}, {0.15f + inset, 0.45f}};
}

std::string PathOf(int index) {
    return std::string(RankSprites::resourcePrefix) + std::to_string(index);
}

}  // namespace

std::shared_ptr<engine::Texture2D> RankSprites::Paint(int index) {
    IconPainter icon(badgeSize);
    if (index <= 0) {
        icon.Polygon(Shield(0.0f), unranked)
            .Polygon(Shield(0.06f), Color(0.2f, 0.22f, 0.26f, 1.0f));
        return icon.Finish();
    }
    // Indices 1 to 12 split into three tiers of four. Index 7 gives tier 6 / 4 = 1, silver, and 6
    // % 4 + 1 = 3 marks. An index above 12 would read past the end of `tiers`.
    const int tier = (index - 1) / marksPerTier;
    const int marks = (index - 1) % marksPerTier + 1;
    const Color& metal = tiers[tier];
    icon.Polygon(Shield(0.0f), metal).Polygon(Shield(0.06f), shieldBlue);
    // Marks stacked upwards from the shield's point: chevrons for bronze, stars above.
    for (int m = 0; m < marks; ++m) {
        const float y = 0.3f + 0.14f * static_cast<float>(m);
        if (tier == 0) {
            icon.Polygon({{0.3f, y + 0.08f},
                          {0.5f, y},
                          {0.7f, y + 0.08f},
                          {0.7f, y + 0.14f},
                          {0.5f, y + 0.06f},
                          {0.3f, y + 0.14f}},
                         metal);
        } else {
            icon.Star({0.5f, y + 0.06f}, 0.075f, 0.032f, metal);
        }
    }
    return icon.Finish();
}

std::shared_ptr<engine::Sprite> RankSprites::Badge(int index) {
    index = std::clamp(index, 0, RankBadge::badgeCount - 1);
    std::shared_ptr<engine::Texture2D> texture =
        engine::Resources::Load<engine::Texture2D>(PathOf(index));
    // A texture that fails to load gives a null sprite, which Ranks still stores, so positions
    // keep matching badge indices.
    return texture ? engine::Sprite::Create(texture) : nullptr;
}

std::shared_ptr<engine::Sprite> RankSprites::ForRank(int rank) {
    return Badge(RankBadge::Index(rank));
}

std::vector<std::shared_ptr<engine::Sprite>> RankSprites::Ranks() {
    std::vector<std::shared_ptr<engine::Sprite>> ranks;
    for (int i = 0; i < RankBadge::badgeCount; ++i) ranks.push_back(Badge(i));
    return ranks;
}

void RankSprites::RegisterResources() {
    for (int i = 0; i < RankBadge::badgeCount; ++i) {
        // The index is captured by value, so each painter keeps its own badge.
        IconPainter::Register(PathOf(i), [i] { return Paint(i); });
    }
}
