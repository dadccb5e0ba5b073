/*
 * Paints the age badges pixel by pixel, so they need no image files. Register ties a painter to
 * each listed age's resource path; Paint lays down the plate, a strip along two edges, the digits
 * and the plus, all of them made of filled boxes.
 */
#include "services/AgeBadge.h"

#include <string>

#include "engine/core/Resources.h"

namespace {

constexpr int size = 64;
// Seven segments a digit: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr unsigned char segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The upper bounds are exclusive: x0 = 0 and x1 = 12 fill columns 0 to 11.
void Box(engine::Texture2D& t, int x0, int y0, int x1, int y1, const engine::Color& c) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) t.SetPixel(x, y, c);
    }
}

// A digit in a 12 x 24 cell with its lower left corner at (x, y); rows grow upwards.
void Digit(engine::Texture2D& t, int digit, int x, int y) {
    const engine::Color white = engine::Color::white();
    const unsigned char on = segments[digit % 10];
    const int w = 12, h = 24, s = 3;
    const int boxes[7][4] = {
        {0, h - s, w, h}, {w - s, h / 2, w, h}, {w - s, 0, w, h / 2},        {0, 0, w, s},
        {0, 0, s, h / 2}, {0, h / 2, s, h},     {0, h / 2 - 1, w, h / 2 + 2}};
    for (int k = 0; k < 7; ++k) {
        // Bit k switches box k, so the boxes must stay in the order listed above the segment
        // table.
        if (on & (1 << k))
            Box(t, x + boxes[k][0], y + boxes[k][1], x + boxes[k][2], y + boxes[k][3], white);
    }
}

}  // namespace

std::shared_ptr<engine::Texture2D> AgeBadge::Paint(int age) {
    auto badge = std::make_shared<engine::Texture2D>(size, size);
    Box(*badge, 0, 0, size, size, engine::Color(0.1f, 0.55f, 0.25f, 1.0f));
    Box(*badge, 0, 0, size, 3, engine::Color::white());
    Box(*badge, 0, size - 3, size, size, engine::Color::white());
    const std::string digits = std::to_string(age);
    int x = 8;
    for (char c : digits) {
        Digit(*badge, c - '0', x, 20);
        // A 12-pixel digit and a 4-pixel gap. For 16 the digits start at 8 and 24 and x ends at
        // 40, so the plus reaches column 52 of 64; a third digit would push it past the edge.
        x += 16;
    }
    Box(*badge, x + 1, 30, x + 13, 33, engine::Color::white());
    Box(*badge, x + 5, 26, x + 8, 38, engine::Color::white());
    badge->Apply();
    return badge;
}

void AgeBadge::Register() {
    for (int age : ages) {
        // The painter captures age by value, as it may run after the loop variable is gone.
        engine::Resources::RegisterAsset<engine::Texture2D>("My/Textrues/" + std::to_string(age),
                                                            [age] { return Paint(age); });
    }
}
