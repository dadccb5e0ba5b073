/*
 * Checks the road data and the signal timing by themselves, with no cars and no frames. The graph
 * tests add lanes, call Finish and only then query, since links and conflicts can be settled only
 * once all the lanes are in. The signal test asks a default cycle for its state at chosen times,
 * with no clock running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "tests/trafficsim/SmallRoads.h"
#include "trafficsim/SignalCycle.h"

namespace {

using engine::Vector3;
using smallroads::Crossroads;
using trafficsim::LaneGraph;
using trafficsim::StopRule;

TEST(LaneGraphTest, BrokenLanesAndSuccessorsAreDroppedWithALogLine) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one is put back before the test ends.
    const auto previous = engine::Debug::SetSink(
        [&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    LaneGraph g;
    LaneGraph::Lane good =
        smallroads::RoadLane(smallroads::Line({0, 0, 0}, {0, 0, 50}), -1, StopRule::Priority);
    // Three kinds of bad link: 1 is the lane added below with a single point, 7 is past the end
    // and -2 is negative. Lane 1 does not exist yet at this point, so the link to it can be judged
    // only later.
    good.successors = {1, 7, -2};
    g.AddLane(good);
    LaneGraph::Lane single;
    single.points = {{5, 0, 5}};
    g.AddLane(single);
    g.Finish();
    engine::Debug::SetSink(previous);

    EXPECT_TRUE(g.lane(0).successors.empty());
    EXPECT_FALSE(g.validLane(1));
    EXPECT_FALSE(g.PointAt(1, 0.0f).valid());
    // One broken lane and three bad links give two lines in all, not one for each thing dropped.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(g.lane(0).length, 50.0f);
}

TEST(LaneGraphTest, ReportsItsSpeedLimitOrAThousandWithoutOne) {
    LaneGraph::Lane limited;
    limited.speedLimit = 13.9f;
    LaneGraph::Lane open = limited;
    // The copy still holds 13.9, so this shows that the flag wins over the stored limit.
    open.unlimited = true;
    EXPECT_FLOAT_EQ(limited.ReportedSpeedLimit(), 13.9f);
    EXPECT_FLOAT_EQ(open.ReportedSpeedLimit(), 1000.0f);
}

TEST(LaneGraphTest, ProjectionRunsOnPastTheEndSoACarCanMoveToTheNextLane) {
    LaneGraph g;
    g.AddLane(
        smallroads::RoadLane(smallroads::Line({0, 0, 0}, {0, 0, 40}), -1, StopRule::Priority));
    g.Finish();
    int hint = 0;
    EXPECT_NEAR(g.Project(0, {1.0f, 0.0f, 12.0f}, hint).along, 12.0f, 1e-4f);
    // 3 m past the end of a 40 m lane is reported as 43, not cut to 40, so the 3 m can be carried
    // over.
    EXPECT_NEAR(g.Project(0, {0.5f, 0.0f, 43.0f}, hint).along, 43.0f, 1e-4f);
    // The hint is updated by the call. Line cuts the lane into four pieces of 10 m, so the last
    // piece is 3.
    EXPECT_EQ(hint, 3);
    // PointAt, unlike Project, stops at the end of the lane.
    EXPECT_FLOAT_EQ(g.PointAt(0, 99.0f).along, 40.0f);
    // The second argument limits the search: 2 m to the side is found within 5 m, 20 m is not.
    const trafficsim::LanePoint near = g.Nearest({2.0f, 0.0f, 20.0f}, 5.0f);
    EXPECT_EQ(near.lane, 0);
    EXPECT_NEAR(near.distance, 2.0f, 1e-4f);
    EXPECT_FALSE(g.Nearest({20.0f, 0.0f, 20.0f}, 5.0f).valid());
}

// Arms: 0 north, 1 east, 2 south, 3 west; a path is (from arm, to arm).
TEST(LaneGraphTest, ConnectorsThatCrossOrMergeConflictAndThoseFromOneLaneDoNot) {
    const Crossroads x = smallroads::MakeCrossroads(StopRule::GiveWay, StopRule::Priority);
    struct Case {
        int a1, b1, a2, b2;
        bool conflict;
    };
    // MakeCrossroads builds turns by default, so each pair below has a connector and none of the
    // lookups gives -1.
    const Case cases[] = {
        {0, 2, 1, 3, true},   // straight across each other
        {0, 2, 2, 0, false},  // straight, opposite ways, side by side
        {0, 2, 0, 1, false},  // out of the same lane: they queue
        {2, 0, 3, 0, true},   // into the same lane
        {0, 1, 2, 1, true},   // a left turn into the lane a right turn takes
        {0, 3, 2, 1, false},  // two right turns on opposite corners
        {0, 1, 2, 0, true},   // a left turn across the oncoming straight
    };
    for (const Case& c : cases) {
        const int p = x.connector[c.a1][c.b1], q = x.connector[c.a2][c.b2];
        const auto& conflicts = x.graph->lane(p).conflicts;
        const bool found = std::find(conflicts.begin(), conflicts.end(), q) != conflicts.end();
        EXPECT_EQ(found, c.conflict) << c.a1 << "->" << c.b1 << " against " << c.a2 << "->" << c.b2;
    }
}

TEST(SignalCycleTest, GroupsTakeTurnsWithAmberAndAnAllRedGap) {
    trafficsim::SignalCycle cycle;  // 14 s green, 3 s amber, 2 s all red: 38 s in all
    struct Case {
        int group;
        double time;
        trafficsim::Signal signal;
    };
    using trafficsim::Signal;
    // Each group has 14 + 3 + 2 = 19 s. Group 0 is amber from 14 and red from 17; group 1 turns
    // green at 19 and amber at 33. At 17.5 both are red, 38 starts over, and 57 is 19 s into the
    // second round.
    const Case cases[] = {
        {0, 0.0, Signal::Green},  {0, 13.9, Signal::Green}, {0, 14.0, Signal::Amber},
        {0, 17.5, Signal::Red},   {1, 17.5, Signal::Red},   {1, 19.0, Signal::Green},
        {1, 33.5, Signal::Amber}, {0, 38.0, Signal::Green}, {0, 57.0, Signal::Red},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cycle.At(c.group, c.time, 0.0f), c.signal) << c.group << " at " << c.time;
    // The last argument shifts the cycle: 19 s is half of it, which puts group 0 in the other
    // group's turn.
    EXPECT_EQ(cycle.At(0, 0.0, 19.0f), Signal::Red);
}

}  // namespace
