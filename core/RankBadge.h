#pragma once

// The rank ladder: rank points in steps of 2000, shown as one of 12 badges, with badge 0 for a
// player who has not finished a mission yet (rank -1).
class RankBadge {
public:
    RankBadge() = delete;

    static constexpr int pointsPerStep = 2000;
    static constexpr int rankCount = 12;
    static constexpr int badgeCount = rankCount + 1;
    // The highest rank: it keeps the step at 11.
    static constexpr int topRank = pointsPerStep * rankCount - 1;

    // The rank step of a points value, rounded down: -1 for -1, 0 for 0..1999.
    static int Step(int rank);
    // The badge to show, always a valid index 0..12. A stored rank outside -1..23999 keeps its
    // value but shows the nearest badge, with a log line.
    static int Index(int rank);
    // The debug log line of a changed rank, written only while Config::DEBUG is set.
    static void LogRank();
};
