/*
 * Floors rank points to a 2000-point step, then shifts by one so that step -1 lands on badge 0.
 */
#include "core/RankBadge.h"

#include <string>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"

int RankBadge::Step(int rank) {
    // Integer division truncates towards zero; the ladder needs the floor (-1 -> step -1).
    const int quotient = rank / pointsPerStep;
    // -1 / 2000 is 0 with remainder -1, so the step becomes -1; -2000 leaves no remainder and
    // stays at -1.
    return rank % pointsPerStep < 0 ? quotient - 1 : quotient;
}

void RankBadge::LogRank() {
    if (!Config::DEBUG) return;
    std::string line = "Rank ";
    line += std::to_string(Config::RANK);
    Utils::Log(line);
}

int RankBadge::Index(int rank) {
    const int index = Step(rank) + 1;
    if (index >= 0 && index < badgeCount) return index;
    // A rank of 24000 gives index 13, which is held at badge 12.
    const int clamped = index < 0 ? 0 : badgeCount - 1;
    engine::Debug::LogWarning("rank " + std::to_string(rank) +
                              " is outside the ladder; showing badge " + std::to_string(clamped));
    return clamped;
}
