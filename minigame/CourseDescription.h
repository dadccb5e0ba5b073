#pragma once

#include <vector>

// The mini-game's level, as data: five course pieces and the dragon's room, in local units of
// each (x to the right, y up, the ground's top at y 0). Piece n is built to be crossed with a
// sword of length n; the first is easy.
struct CourseDescription {
    struct Block {
        float x;  // left edge
        float y;  // bottom edge
        float width;
        float height;
    };
    struct Piece {
        std::vector<Block> walls;
        float checkPointX;
    };
    struct Room {
        float length;
        float dragonX;
        float fireX;
        float doorX;      // where the dragon greets the knight
        float triggerX;   // where the stage ends
        float backWall;   // height of the wall closing the room
    };

    static constexpr float groundDepth = 4.0f;
    // A checkpoint's trigger and the knight's place on it stand this high above the ground: half
    // the knight's height, so the knight parked there in the menu view stands on the grass.
    static constexpr float checkPointHeight = 0.7f;

    std::vector<Piece> pieces;
    Room room;
    // The wall behind the start, so the knight cannot walk off the course.
    Block startWall;

    static const CourseDescription& Standard();
};
