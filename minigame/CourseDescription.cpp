/*
 * Builds the one standard course as plain numbers, on the first call of Standard, and hands out
 * the same constant object from then on.
 */
#include "minigame/CourseDescription.h"

#include "minigame/StageMgr.h"

namespace {

using Block = CourseDescription::Block;

// A piece: its floor, then walls of the given heights; each wall is 3 units thick.
CourseDescription::Piece PieceWith(std::vector<std::pair<float, float>> wallsAtXWithHeight) {
    CourseDescription::Piece piece;
    piece.checkPointX = 3.0f;
    // The floor is the first block; it starts at -groundDepth and is groundDepth high, which puts
    // its top at y 0, where the walls stand.
    piece.walls.push_back(
        {0.0f, -CourseDescription::groundDepth, StageMgr::pieceLength, CourseDescription::groundDepth});
    for (const auto& [x, height] : wallsAtXWithHeight) piece.walls.push_back({x, 0.0f, 3.0f, height});
    return piece;
}

CourseDescription Make() {
    CourseDescription course;
    // From the second piece on, the wall is 1.1 times the piece's number: 2.2 for piece 2, 5.5 for
    // piece 5.
    course.pieces = {
        PieceWith({{14.0f, 0.9f}, {22.0f, 1.0f}}),
        PieceWith({{15.0f, 2.2f}}),
        PieceWith({{15.0f, 3.3f}}),
        PieceWith({{15.0f, 4.4f}}),
        PieceWith({{15.0f, 5.5f}}),
    };
    course.room = {.length = 24.0f,
                   .dragonX = 17.0f,
                   .fireX = 14.0f,
                   .doorX = 1.0f,
                   .triggerX = 6.0f,
                   .backWall = 16.0f};
    // Two wide from x -2, its inner face is at x 0, flush with the start of a piece's floor, and
    // it rises from -4 to 16.
    course.startWall = {-2.0f, -CourseDescription::groundDepth, 2.0f, 20.0f};
    return course;
}

}  // namespace

const CourseDescription& CourseDescription::Standard() {
    static const CourseDescription course = Make();
    return course;
}
