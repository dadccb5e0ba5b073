/*
 * Draws the HUD's icons as stacks of simple shapes and puts them, with the text styles, into the
 * "MainGui" skin or under resource paths of their own. The icon functions share the plate colours
 * and RoundPlate, and each ends with Finish, which yields the texture. RegisterHudContent ties the
 * makers to their paths. Shapes are painted in the order they are added, so later ones cover
 * earlier ones.
 */
#include "hud/HudContent.h"

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/ui/GUISkin.h"
#include "hud/DashboardPictures.h"
#include "hud/IconPainter.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Texture2D;
using engine::Vector2;

constexpr int iconSize = 128;
constexpr Vector2 middle{0.5f, 0.5f};
const Color plate(0.05f, 0.09f, 0.18f, 0.7f);
const Color pressedPlate(0.2f, 0.3f, 0.5f, 0.85f);
const Color rim(1.0f, 1.0f, 1.0f, 0.85f);
const Color white = Color::white();

// The shared base of the round buttons, returned unfinished so that the caller can add its symbol
// on top. The rim lies inside the disc's edge, from 0.43 to 0.48.
IconPainter RoundPlate(const Color& fill) {
    IconPainter icon(iconSize);
    icon.Disc(middle, 0.48f, fill).Ring(middle, 0.48f, 0.05f, rim);
    return icon;
}

std::shared_ptr<Texture2D> PauseIcon(const Color& fill) {
    IconPainter icon = RoundPlate(fill);
    // Two bars, 0.33 to 0.45 and 0.55 to 0.67, mirrored about the middle with a gap of 0.1.
    icon.Box({0.33f, 0.28f, 0.12f, 0.44f}, white).Box({0.55f, 0.28f, 0.12f, 0.44f}, white);
    return icon.Finish();
}

// A garage: a roof over an open door with a car's nose in it.
std::shared_ptr<Texture2D> GarageIcon(const Color& fill) {
    IconPainter icon = RoundPlate(fill);
    // The walls reach up to 0.56, just past the roof's base at 0.55, so no seam shows. The door is
    // the plate's colour laid over the white walls; with a fill of alpha 0.7 it keeps 30 % of the
    // white. The car must come after the door, or the door would cover it.
    icon.Polygon({{0.2f, 0.55f}, {0.5f, 0.78f}, {0.8f, 0.55f}}, white)
        .Box({0.26f, 0.24f, 0.48f, 0.32f}, white)
        .Box({0.34f, 0.24f, 0.32f, 0.24f}, fill)
        .Box({0.37f, 0.27f, 0.26f, 0.1f}, white);
    return icon.Finish();
}

// The lights button: a siren dome, dark when off, red and blue when on.
std::shared_ptr<Texture2D> SirenIcon(bool on) {
    IconPainter icon = RoundPlate(on ? Color(0.12f, 0.05f, 0.2f, 0.8f) : plate);
    const Color left = on ? Color(1.0f, 0.15f, 0.1f, 1.0f) : Color(0.55f, 0.55f, 0.6f, 1.0f);
    const Color right = on ? Color(0.15f, 0.4f, 1.0f, 1.0f) : Color(0.45f, 0.45f, 0.5f, 1.0f);
    // The halves share the edge x = 0.5, which at 128 texels falls exactly between columns 63 and
    // 64, so neither half bleeds into the other.
    icon.Polygon({{0.28f, 0.34f}, {0.28f, 0.52f}, {0.36f, 0.66f}, {0.5f, 0.7f}, {0.5f, 0.34f}},
                 left)
        .Polygon({{0.5f, 0.34f}, {0.5f, 0.7f}, {0.64f, 0.66f}, {0.72f, 0.52f}, {0.72f, 0.34f}},
                 right)
        .Box({0.22f, 0.26f, 0.56f, 0.08f}, white);
    if (on) {
        // The glow covers 0.37 to 0.4 from the middle, clear of the plate's rim, which starts at
        // 0.43.
        icon.Ring(middle, 0.4f, 0.03f, Color(1.0f, 0.9f, 0.3f, 0.9f));
    }
    return icon.Finish();
}

std::shared_ptr<Texture2D> MissionsIcon() {
    IconPainter icon(iconSize);
    // The second box is a bright line along the top edge, as y grows upwards.
    icon.Box({0.02f, 0.02f, 0.96f, 0.96f}, plate).Box({0.02f, 0.92f, 0.96f, 0.06f}, rim);
    return icon.Finish();
}

// A pad frame: a rounded translucent plate with two arrows along its long axis.
std::shared_ptr<Texture2D> PadIcon(bool vertical) {
    IconPainter icon(iconSize);
    icon.Box({0.06f, 0.06f, 0.88f, 0.88f}, Color(1.0f, 1.0f, 1.0f, 0.55f));
    if (vertical) {
        // The arrows mirror each other about 0.5. They are opaque white on white at 0.55, so
        // opacity alone sets them off. The horizontal pair below is the same shape with x and y
        // swapped.
        icon.Polygon({{0.3f, 0.6f}, {0.5f, 0.85f}, {0.7f, 0.6f}}, white)
            .Polygon({{0.3f, 0.4f}, {0.5f, 0.15f}, {0.7f, 0.4f}}, white);
    } else {
        icon.Polygon({{0.4f, 0.3f}, {0.15f, 0.5f}, {0.4f, 0.7f}}, white)
            .Polygon({{0.6f, 0.3f}, {0.85f, 0.5f}, {0.6f, 0.7f}}, white);
    }
    return icon.Finish();
}

std::shared_ptr<Texture2D> SteeringWheelIcon() {
    // Twice the side of the other button icons: 256 texels.
    IconPainter icon(iconSize * 2);
    const Color grip(0.15f, 0.15f, 0.17f, 1.0f);
    // The rim covers 0.38 to 0.48 from the middle, and the spokes start at 0.1 from the edge so
    // that their ends run under it. The colour is opaque, so the overlaps do not show. The red
    // mark spans the rim's thickness at the top, 0.88 to 0.98, and must be painted last.
    icon.Ring(middle, 0.48f, 0.1f, grip)
        .Disc(middle, 0.12f, grip)
        .Box({0.1f, 0.46f, 0.8f, 0.08f}, grip)
        .Box({0.46f, 0.1f, 0.08f, 0.4f}, grip)
        .Box({0.47f, 0.88f, 0.06f, 0.1f}, Color(0.9f, 0.2f, 0.1f, 1.0f));
    return icon.Finish();
}

std::shared_ptr<Texture2D> PlayerMarker() {
    IconPainter icon(64);
    // An arrowhead pointing up: the third point, at 0.4, is the notch between the two tails at
    // 0.24.
    icon.Disc(middle, 0.46f, Color(0.1f, 0.3f, 0.9f, 0.9f))
        .Polygon({{0.5f, 0.88f}, {0.78f, 0.24f}, {0.5f, 0.4f}, {0.22f, 0.24f}}, white);
    return icon.Finish();
}

std::shared_ptr<Texture2D> LevelMarker() {
    IconPainter icon(64);
    icon.Disc(middle, 0.46f, Color(1.0f, 0.55f, 0.05f, 1.0f)).Disc(middle, 0.2f, white);
    return icon.Finish();
}

std::shared_ptr<Texture2D> StarMarker(bool available) {
    IconPainter icon(64);
    // Gold when available, otherwise a translucent grey of the same shape.
    icon.Star(middle, 0.48f, 0.2f,
              available ? Color(1.0f, 0.85f, 0.1f, 1.0f) : Color(0.5f, 0.5f, 0.5f, 0.7f));
    return icon.Finish();
}

engine::GUIStyle Label(const char* name, engine::TextAnchor alignment,
                       engine::FontStyle fontStyle) {
    engine::GUIStyle style(name);
    style.alignment = alignment;
    style.fontStyle = fontStyle;
    style.normal.textColor = white;
    return style;
}

// Sets the backgrounds alone; a button that shows text needs its colours and alignment set by the
// caller, as "MissionsBT" does.
engine::GUIStyle IconButton(const char* name, std::shared_ptr<Texture2D> normal,
                            std::shared_ptr<Texture2D> pressed) {
    engine::GUIStyle style(name);
    style.normal.background = std::move(normal);
    style.active.background = std::move(pressed);
    return style;
}

// Font sizes fitted to the screen are set by the dashboard at run time.
std::shared_ptr<engine::GUISkin> MainGui() {
    auto skin = std::make_shared<engine::GUISkin>();
    skin->AddStyle(IconButton("PauseBT", PauseIcon(plate), PauseIcon(pressedPlate)));
    skin->AddStyle(IconButton("GarageBT", GarageIcon(plate), GarageIcon(pressedPlate)));
    // Both states get the same picture, so pressing does not change the background.
    engine::GUIStyle missions = IconButton("MissionsBT", MissionsIcon(), MissionsIcon());
    missions.alignment = engine::TextAnchor::MiddleCenter;
    // Both states are set, so the caption keeps its colour while the button is pressed.
    missions.normal.textColor = missions.active.textColor = white;
    skin->AddStyle(missions);
    skin->AddStyle(
        Label("GameLabelSpeed", engine::TextAnchor::MiddleLeft, engine::FontStyle::Bold));
    skin->AddStyle(
        Label("GameLabelDist", engine::TextAnchor::MiddleLeft, engine::FontStyle::Normal));
    engine::GUIStyle mission =
        Label("GameLabelMission", engine::TextAnchor::UpperCenter, engine::FontStyle::Bold);
    // Wrapping is turned on for this label alone; the others leave the style's default.
    mission.wordWrap = true;
    skin->AddStyle(mission);
    // The menu's credits; their sizes follow the screen.
    skin->AddStyle(Label("CreditTitre", engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold));
    skin->AddStyle(Label("CreditText", engine::TextAnchor::MiddleCenter, engine::FontStyle::Normal));
    return skin;
}

}  // namespace

void RegisterHudContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Resources::RegisterAsset<engine::GUISkin>("MainGui", MainGui);
    DashboardPictures::RegisterResources();
    // The lambdas fix the flag, since Register takes a maker without arguments.
    IconPainter::Register("img/break0", [] { return SirenIcon(false); });
    IconPainter::Register("img/break1", [] { return SirenIcon(true); });
    IconPainter::Register("hud/padVertical", [] { return PadIcon(true); });
    IconPainter::Register("hud/padHorizontal", [] { return PadIcon(false); });
    IconPainter::Register("hud/steeringWheel", SteeringWheelIcon);
    IconPainter::Register("hud/mapPlayer", PlayerMarker);
    IconPainter::Register("hud/mapLevel", LevelMarker);
    IconPainter::Register("hud/starOn", [] { return StarMarker(true); });
    IconPainter::Register("hud/starOff", [] { return StarMarker(false); });
}
