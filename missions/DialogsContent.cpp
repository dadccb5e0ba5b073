/*
 * Paints the small pictures of the city's dialogs in code and puts them, with the rank badges and
 * three prefabs, into the resource tables under the names they are loaded by. Each painter
 * function stacks shapes on a square icon in paint order and returns the finished texture.
 * Positions and radii are fractions of the icon's side, so the same numbers serve the 64 and the
 * 128 pixel icons.
 */
#include "missions/DialogsContent.h"

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "hud/IconPainter.h"
#include "missions/Achievement.h"
#include "missions/CoinBurst.h"
#include "missions/RankSprites.h"
#include "missions/RewardPanelsBuilder.h"

namespace {

using engine::Color;
using engine::Texture2D;
using engine::Vector2;

constexpr int iconSize = 128;
constexpr Vector2 middle{0.5f, 0.5f};
const Color white = Color::white();

// Bright blue for the selected look, dark grey for the other. The gyro icon also uses this colour
// to cut out its middle, so plate and cut-out have to be asked for with the same flag.
Color PlateOf(bool selected) {
    return selected ? Color(0.1f, 0.55f, 1.0f, 1.0f) : Color(0.2f, 0.22f, 0.28f, 0.9f);
}

std::shared_ptr<Texture2D> ButtonsIcon(bool selected) {
    IconPainter icon(iconSize);
    // The second arrow mirrors the first about x = 0.5: tips at 0.18 and 0.82, bases at 0.42 and
    // 0.58.
    icon.Disc(middle, 0.48f, PlateOf(selected))
        .Polygon({{0.42f, 0.3f}, {0.18f, 0.5f}, {0.42f, 0.7f}}, white)
        .Polygon({{0.58f, 0.3f}, {0.82f, 0.5f}, {0.58f, 0.7f}}, white);
    return icon.Finish();
}

std::shared_ptr<Texture2D> WheelIcon(bool selected) {
    IconPainter icon(iconSize);
    icon.Disc(middle, 0.48f, PlateOf(selected))
        .Ring(middle, 0.32f, 0.07f, white)
        .Disc(middle, 0.08f, white)
        .Box({0.2f, 0.47f, 0.6f, 0.06f}, white);
    return icon.Finish();
}

// A phone held tilted.
std::shared_ptr<Texture2D> GyroIcon(bool selected) {
    IconPainter icon(iconSize);
    // The smaller quadrilateral comes last, in the plate's colour, and leaves a white outline of
    // the larger one; painted first, it would vanish under the white.
    icon.Disc(middle, 0.48f, PlateOf(selected))
        .Polygon({{0.3f, 0.22f}, {0.22f, 0.66f}, {0.7f, 0.78f}, {0.78f, 0.34f}}, white)
        .Polygon({{0.34f, 0.3f}, {0.28f, 0.62f}, {0.66f, 0.71f}, {0.72f, 0.39f}},
                 PlateOf(selected));
    return icon.Finish();
}

std::shared_ptr<Texture2D> CoinIcon() {
    IconPainter icon(64);
    icon.Disc(middle, 0.48f, Color(0.85f, 0.6f, 0.05f, 1.0f))
        .Disc(middle, 0.38f, Color(1.0f, 0.82f, 0.2f, 1.0f))
        .Box({0.44f, 0.28f, 0.12f, 0.44f}, Color(0.85f, 0.6f, 0.05f, 1.0f));
    return icon.Finish();
}

// A round glow, brightest in the middle.
std::shared_ptr<Texture2D> GlowIcon() {
    IconPainter icon(iconSize);
    // Radii shrink from 0.48 to 0.13 in steps of 0.07, so the rim gets one faint layer and the
    // centre all six.
    for (int ring = 0; ring < 6; ++ring) {
        const float radius = 0.48f - 0.07f * static_cast<float>(ring);
        icon.Disc(middle, radius, Color(1.0f, 0.85f, 0.3f, 0.18f));
    }
    return icon.Finish();
}

std::shared_ptr<Texture2D> RingIcon() {
    IconPainter icon(iconSize);
    icon.Ring(middle, 0.47f, 0.06f, white);
    return icon.Finish();
}

}  // namespace

void RegisterDialogsContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RankSprites::RegisterResources();
    // Look "1" is the selected picture, "2" the unselected one. Each painter keeps its own copy of
    // the flag, so it does not depend on the loop variable.
    for (bool selected : {true, false}) {
        const std::string look = selected ? "1" : "2";
        IconPainter::Register("dialogs/ctrlButton" + look,
                              [selected] { return ButtonsIcon(selected); });
        IconPainter::Register("dialogs/ctrlWheel" + look,
                              [selected] { return WheelIcon(selected); });
        IconPainter::Register("dialogs/ctrlGyro" + look, [selected] { return GyroIcon(selected); });
    }
    IconPainter::Register(CoinBurst::coinPicture, CoinIcon);
    IconPainter::Register("dialogs/glow", GlowIcon);
    IconPainter::Register("dialogs/ring", RingIcon);
    engine::Resources::RegisterPrefab("effects/CoinBurst", CoinBurst::Build);
    engine::Resources::RegisterPrefab("Achievement", Achievement::Build);
    engine::Resources::RegisterPrefab("FreeGetReward", RewardPanelsBuilder::BuildFreeGetReward);
}
