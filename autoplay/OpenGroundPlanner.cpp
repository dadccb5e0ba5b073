#include "autoplay/OpenGroundPlanner.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <tuple>

#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr int unitsPerMetre = 8;
constexpr int stepX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int stepZ[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr float diagonal = 1.41421356f;
constexpr std::uint8_t noStep = 255;
// Plans within a few per cent of the shortest come out of a search that looks at far fewer
// cells; the pulling straightens most of the difference away.
constexpr float greed = 1.25f;
constexpr float sample = 1.0f;  // m between two looks along a straight
constexpr float easedClearance =
    2.4f;  // m a bend eased out of a corner keeps off, as the search does
constexpr float smoothSpacing = 3.0f;  // m between two points eased into a bend
constexpr int smoothPasses = 80;

float Octile(int di, int dk) {
    const int a = std::abs(di), b = std::abs(dk);
    return static_cast<float>(std::max(a, b) - std::min(a, b)) + diagonal * std::min(a, b);
}

}  // namespace

OpenGroundPlanner::OpenGroundPlanner(const city::CityLayout& city, const OpenGround& ground)
    : city_(city),
      ground_(ground),
      cells_(static_cast<int>(std::ceil(2.0f * ground.halfSize() / searchCell))) {
    const std::size_t n = static_cast<std::size_t>(cells_) * cells_;
    clearance_.resize(n);
    // A search cell is as clear as its least clear quarter.
    const float q = 0.25f * searchCell;
    for (int k = 0; k < cells_; ++k) {
        for (int i = 0; i < cells_; ++i) {
            const Vector3 c = Centre(i, k);
            float least = OpenGround::maxClearance;
            for (float dx : {-q, q})
                for (float dz : {-q, q})
                    least = std::min(least, ground.Clearance(c.x + dx, c.z + dz));
            clearance_[static_cast<std::size_t>(k) * cells_ + i] =
                static_cast<std::uint8_t>(std::lround(least * unitsPerMetre));
        }
    }
}

int OpenGroundPlanner::CellOf(float v) const {
    return static_cast<int>(std::floor((v + ground_.halfSize()) / searchCell));
}

Vector3 OpenGroundPlanner::Centre(int i, int k) const {
    const float h = ground_.halfSize();
    return {-h + (i + 0.5f) * searchCell, 0.0f, -h + (k + 0.5f) * searchCell};
}

// What a metre through the cell costs: more the closer it runs to something.
float OpenGroundPlanner::Weight(std::size_t cell) const {
    const float c = static_cast<float>(clearance_[cell]) / unitsPerMetre;
    return 1.0f + closeCost * std::max(0.0f, comfortable - c) / comfortable;
}

// Weighted A* over the search cells, eight ways out of each; a diagonal step needs both cells
// beside it open, so the way never squeezes between two corners.
std::vector<OpenGroundPlanner::Corner> OpenGroundPlanner::Search(const Vector3& from,
                                                                 const Vector3& to) const {
    const int si = CellOf(from.x), sk = CellOf(from.z), gi = CellOf(to.x), gk = CellOf(to.z);
    const auto inside = [&](int i, int k) { return i >= 0 && k >= 0 && i < cells_ && k < cells_; };
    if (!inside(si, sk) || !inside(gi, gk)) return {};
    const std::size_t n = static_cast<std::size_t>(cells_) * cells_;
    if (cost_.size() != n) {
        cost_.assign(n, 0.0f);
        visit_.assign(n, 0);
        came_.assign(n, noStep);
    }
    if (++round_ == 0) {
        std::fill(visit_.begin(), visit_.end(), 0);
        round_ = 1;
    }
    const auto index = [&](int i, int k) { return static_cast<std::size_t>(k) * cells_ + i; };
    const std::uint8_t least = static_cast<std::uint8_t>(carClearance * unitsPerMetre);
    const auto open = [&](int i, int k) {
        // The ends may lie closer to something: the car is there, or the place is.
        return inside(i, k) &&
               (clearance_[index(i, k)] >= least || (i == si && k == sk) || (i == gi && k == gk));
    };
    using Entry = std::tuple<float, std::uint32_t>;  // estimate, cell: ties to the lower cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> frontier;
    const std::size_t start = index(si, sk), goal = index(gi, gk);
    cost_[start] = 0.0f;
    visit_[start] = round_;
    came_[start] = noStep;
    frontier.emplace(0.0f, static_cast<std::uint32_t>(start));
    int expansions = 0;
    bool found = false;
    while (!frontier.empty() && expansions < maxExpansions) {
        const auto [estimate, cell] = frontier.top();
        frontier.pop();
        const int i = static_cast<int>(cell % cells_), k = static_cast<int>(cell / cells_);
        const float g = cost_[cell];
        if (estimate > g + greed * Octile(gi - i, gk - k) * searchCell + 1e-3f) continue;
        if (cell == goal) {
            found = true;
            break;
        }
        ++expansions;
        for (int d = 0; d < 8; ++d) {
            const int i2 = i + stepX[d], k2 = k + stepZ[d];
            if (!open(i2, k2)) continue;
            if (d >= 4 && (!open(i2, k) || !open(i, k2))) continue;
            const std::size_t next = index(i2, k2);
            const float length = (d >= 4 ? diagonal : 1.0f) * searchCell;
            const float g2 = g + length * 0.5f * (Weight(cell) + Weight(next));
            if (visit_[next] == round_ && g2 >= cost_[next]) continue;
            visit_[next] = round_;
            cost_[next] = g2;
            came_[next] = static_cast<std::uint8_t>(d);
            frontier.emplace(g2 + greed * Octile(gi - i2, gk - k2) * searchCell,
                             static_cast<std::uint32_t>(next));
        }
    }
    if (!found) return {};
    std::vector<Corner> path;
    for (std::size_t at = goal;;) {
        const int i = static_cast<int>(at % cells_), k = static_cast<int>(at / cells_);
        path.push_back({Centre(i, k), static_cast<float>(clearance_[at]) / unitsPerMetre});
        if (came_[at] == noStep) break;
        at = index(i - stepX[came_[at]], k - stepZ[came_[at]]);
    }
    std::reverse(path.begin(), path.end());
    path.front().at = from;
    path.back().at = to;
    return path;
}

bool OpenGroundPlanner::Clear(const Vector3& a, const Vector3& b, float need) const {
    const float length = PlaneGeometry::FlatDistance(a, b);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / sample)));
    for (int s = 0; s <= steps; ++s) {
        const Vector3 p = Vector3::LerpUnclamped(a, b, static_cast<float>(s) / steps);
        if (ground_.Clearance(p.x, p.z) < need) return false;
    }
    return true;
}

// From each corner kept, straight on to the farthest later one in clear view: clear by as much
// as the cells the search went through on the way, up to `pulledClearance`.
std::vector<Vector3> OpenGroundPlanner::Pull(const std::vector<Corner>& path) const {
    std::vector<Vector3> corners{path.front().at};
    const int last = static_cast<int>(path.size()) - 1;
    // A few misses in a row end the look ahead: what lies behind an obstacle is rarely in view.
    constexpr int patience = 6;
    for (int i = 0; i < last;) {
        int reach = i + 1;
        float least = path[reach].clearance;
        for (int j = i + 1, misses = 0; j <= last && misses < patience; ++j) {
            least = std::min(least, path[j].clearance);
            if (Clear(path[i].at, path[j].at, std::min(pulledClearance, least))) {
                reach = j;
                misses = 0;
            } else {
                ++misses;
            }
        }
        corners.push_back(path[reach].at);
        i = reach;
    }
    return corners;
}

// The corners eased into bends, a few metres at a time: every point moves towards the middle of
// its neighbours, unless that takes it closer to something than a car's way may be.
std::vector<Vector3> OpenGroundPlanner::Smooth(const std::vector<Vector3>& corners) const {
    std::vector<Vector3> points{corners.front()};
    for (std::size_t c = 1; c < corners.size(); ++c) {
        const float length = PlaneGeometry::FlatDistance(corners[c - 1], corners[c]);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / smoothSpacing)));
        for (int s = 1; s <= steps; ++s)
            points.push_back(
                Vector3::LerpUnclamped(corners[c - 1], corners[c], static_cast<float>(s) / steps));
    }
    for (int pass = 0; pass < smoothPasses; ++pass) {
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            const Vector3 middle = (points[i - 1] + points[i + 1]) * 0.5f;
            const Vector3 moved = points[i] + (middle - points[i]) * 0.5f;
            const float was = ground_.Clearance(points[i].x, points[i].z);
            const float now = ground_.Clearance(moved.x, moved.z);
            if (now >= std::min(easedClearance, was)) points[i] = moved;
        }
    }
    return points;
}

Route OpenGroundPlanner::Plan(const Vector3& from, const Vector3& to) const {
    const std::vector<Corner> path = Search(from, to);
    if (path.size() < 2) return {};
    std::vector<Vector3> points = Smooth(Pull(path));
    for (Vector3& p : points) p.y = city_.HeightAt(p.x, p.z);
    return Route(std::move(points));
}
