#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "trafficsim/LaneGraph.h"

// Hand-made lane graphs small enough to reason about. Positions on flat ground (y 0); yaw 0
// faces +z, 90 faces +x.
namespace smallroads {

using engine::Vector3;
using trafficsim::LaneGraph;
using trafficsim::StopRule;

inline std::vector<Vector3> Line(const Vector3& a, const Vector3& b, int segments = 4) {
    std::vector<Vector3> points;
    for (int i = 0; i <= segments; ++i)
        points.push_back(Vector3::LerpUnclamped(a, b, static_cast<float>(i) / segments));
    return points;
}

// A bend from a to c through the corner b (a quadratic curve).
inline std::vector<Vector3> Bend(const Vector3& a, const Vector3& b, const Vector3& c,
                                 int segments = 8) {
    std::vector<Vector3> points;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments, u = 1.0f - t;
        points.push_back(a * (u * u) + b * (2.0f * u * t) + c * (t * t));
    }
    return points;
}

inline LaneGraph::Lane RoadLane(std::vector<Vector3> points, int endJunction, StopRule rule,
                                int group = 0) {
    LaneGraph::Lane l;
    l.points = std::move(points);
    l.endJunction = endJunction;
    l.endRule = rule;
    l.signalGroup = group;
    return l;
}

inline LaneGraph::Lane Connector(std::vector<Vector3> points, int junction, int next) {
    LaneGraph::Lane l;
    l.points = std::move(points);
    l.junction = junction;
    l.successors = {next};
    return l;
}

// A one-way square loop of `side` metres, driven clockwise seen from above, with a bend at
// each corner; lane 0 starts at the south-west corner heading north.
inline std::shared_ptr<LaneGraph> Ring(float side = 120.0f, float corner = 10.0f) {
    auto g = std::make_shared<LaneGraph>();
    const float h = 0.5f * side;
    const Vector3 corners[4] = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    for (int k = 0; k < 4; ++k) g->AddJunction(corners[(k + 1) % 4], false);
    for (int k = 0; k < 4; ++k) {
        const Vector3 from = corners[k], to = corners[(k + 1) % 4];
        const Vector3 dir = (to - from).normalized();
        g->AddLane(RoadLane(Line(from + dir * corner, to - dir * corner), k, StopRule::Priority));
    }
    for (int k = 0; k < 4; ++k) {
        const Vector3 c = corners[(k + 1) % 4];
        const Vector3 in = (c - corners[k]).normalized();
        const Vector3 out = (corners[(k + 2) % 4] - c).normalized();
        const int bend =
            g->AddLane(Connector(Bend(c - in * corner, c, c + out * corner), k, (k + 1) % 4));
        g->Connect(k, bend);
    }
    g->Finish();
    return g;
}

// A crossroads at the origin: four arms of `arm` metres (0 north, 1 east, 2 south, 3 west),
// each with a lane arriving at the junction and one leaving it, 1.75 m right of the arm's
// centre line. The arriving lanes of arms 0 and 2 stop by `northSouth`, those of 1 and 3 by
// `eastWest`. Connectors join every arriving lane to the leaving lanes of the other three
// arms (only the one straight on without `turns`); each leaving lane turns round at its far end
// into its arm's arriving lane.
struct Crossroads {
    std::shared_ptr<LaneGraph> graph;
    int arriving[4] = {};
    int leaving[4] = {};
    int turnaround[4] = {};
    // connector[from][to], -1 for from == to.
    int connector[4][4] = {};
};

inline Vector3 ArmDirection(int arm) {
    const Vector3 dirs[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    return dirs[arm];
}

inline Crossroads MakeCrossroads(StopRule northSouth, StopRule eastWest, float arm = 150.0f,
                                 bool turns = true, float radius = 10.0f) {
    Crossroads x;
    x.graph = std::make_shared<LaneGraph>();
    LaneGraph& g = *x.graph;
    const int centre = g.AddJunction({0, 0, 0}, northSouth == StopRule::TrafficLight);
    const int ends[4] = {
        g.AddJunction(ArmDirection(0) * arm, false), g.AddJunction(ArmDirection(1) * arm, false),
        g.AddJunction(ArmDirection(2) * arm, false), g.AddJunction(ArmDirection(3) * arm, false)};
    constexpr float offset = 1.75f;
    for (int a = 0; a < 4; ++a) {
        const Vector3 out = ArmDirection(a);
        const Vector3 right{out.z, 0, -out.x};  // right of a car driving outwards
        const StopRule rule = a % 2 == 0 ? northSouth : eastWest;
        x.leaving[a] = g.AddLane(
            RoadLane(Line(out * radius + right * offset, out * (arm - 5.0f) + right * offset),
                     ends[a], StopRule::Priority));
        x.arriving[a] = g.AddLane(
            RoadLane(Line(out * (arm - 5.0f) - right * offset, out * radius - right * offset),
                     centre, rule, a % 2));
    }
    for (int a = 0; a < 4; ++a) {
        const Vector3 out = ArmDirection(a);
        const Vector3 right{out.z, 0, -out.x};
        const Vector3 far = out * (arm - 5.0f);
        x.turnaround[a] =
            g.AddLane(Connector(Bend(far + right * offset, far + out * 6.0f, far - right * offset),
                                ends[a], x.arriving[a]));
        g.Connect(x.leaving[a], x.turnaround[a]);
        for (int b = 0; b < 4; ++b) {
            x.connector[a][b] = -1;
            if (a == b || (!turns && (a + 2) % 4 != b)) continue;
            const Vector3 in = -out;  // the way a car arriving from arm a drives
            const Vector3 start = out * radius - Vector3{out.z, 0, -out.x} * offset;
            const Vector3 outB = ArmDirection(b);
            const Vector3 end = outB * radius + Vector3{outB.z, 0, -outB.x} * offset;
            // A turn bends round the point where the two lanes' lines meet.
            const Vector3 corner{end.x * std::fabs(in.x) + start.x * std::fabs(in.z), 0.0f,
                                 end.z * std::fabs(in.z) + start.z * std::fabs(in.x)};
            const bool straight = (a + 2) % 4 == b;
            x.connector[a][b] = g.AddLane(Connector(
                straight ? Line(start, end, 8) : Bend(start, corner, end), centre, x.leaving[b]));
            g.Connect(x.arriving[a], x.connector[a][b]);
        }
    }
    g.Finish();
    return x;
}

}  // namespace smallroads
