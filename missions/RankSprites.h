#pragma once

#include <memory>
#include <vector>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// The thirteen rank badges, resources "rank/0" to "rank/12": badge 0 for a player without a
// result, then bronze, silver and gold badges of one to four marks each.
class RankSprites {
public:
    RankSprites() = delete;

    static constexpr const char* resourcePrefix = "rank/";

    // The badge of index 0..12; an index outside shows the nearest badge.
    static std::shared_ptr<engine::Sprite> Badge(int index);
    // The badge of a rank points value (floor of the step, so -1 shows badge 0).
    static std::shared_ptr<engine::Sprite> ForRank(int rank);
    // Every badge, index 0 first: the mission manager's `Ranks`.
    static std::vector<std::shared_ptr<engine::Sprite>> Ranks();

    static void RegisterResources();

private:
    static std::shared_ptr<engine::Texture2D> Paint(int index);
};
