/*
 * Paints the mini-game's pictures in code and hands them out as sprites. Register files a paint
 * function under each path, and the sprite methods load the texture by that same path and wrap it
 * with a pivot that suits its use. Register therefore has to run before the first sprite is asked
 * for, and a name must be spelt alike on both sides. The paint functions draw in fractions of a
 * square, with x to the right and y upwards, so the shapes do not depend on the texel count. Later
 * shapes cover earlier ones.
 */
#include "minigame/MiniGameArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "hud/IconPainter.h"
#include "minigame/Sword.h"

using engine::Color;
using engine::Rect;
using engine::Sprite;
using engine::Texture2D;
using engine::Vector2;

namespace {

const Color steel(0.78f, 0.82f, 0.88f, 1.0f);
const Color darkSteel(0.35f, 0.38f, 0.45f, 1.0f);
const Color gold(0.95f, 0.75f, 0.2f, 1.0f);
const Color red(0.85f, 0.15f, 0.1f, 1.0f);
const Color dragonGreen(0.2f, 0.55f, 0.25f, 1.0f);

// Registration and loading both go through this prefix, which keeps their paths equal.
std::string Path(const std::string& name) {
    return "minigame/" + name;
}

std::shared_ptr<Texture2D> Load(const std::string& name) {
    return engine::Resources::Load<Texture2D>(Path(name));
}

// The whole texture as one sprite; its size in the world is the renderer's texels per unit.
std::shared_ptr<Sprite> Whole(const std::string& name, Vector2 pivot = {0.5f, 0.5f}) {
    std::shared_ptr<Texture2D> texture = Load(name);
    // A picture that cannot be loaded gives a null sprite, which callers have to expect.
    if (!texture) return nullptr;
    return Sprite::Create(texture, {0.0f, 0.0f, float(texture->width()), float(texture->height())},
                          pivot);
}

int Texels(float units) {
    // Rounds to the nearest texel, so a float product such as 95.9999 gives 96 and not 95.
    return static_cast<int>(std::lround(units * MiniGameArt::pixelsPerUnit));
}

std::shared_ptr<Texture2D> PaintKnight(float legShift, bool air) {
    IconPainter p(Texels(MiniGameArt::knightHeight));
    // The knight fills the middle of a square as wide as he is tall; legs, body, helmet, visor.
    const float l = 0.5f - legShift, r = 0.5f + legShift;
    p.Box({l - 0.14f, 0.0f, 0.1f, air ? 0.22f : 0.3f}, darkSteel);
    p.Box({r + 0.04f, 0.0f, 0.1f, air ? 0.22f : 0.3f}, darkSteel);
    p.Box({0.22f, 0.26f, 0.56f, 0.42f}, steel);
    p.Box({0.22f, 0.42f, 0.56f, 0.06f}, red);
    p.Disc({0.5f, 0.8f}, 0.19f, steel);
    // The visor runs from the middle to the right, so the unflipped knight faces right.
    p.Box({0.5f, 0.76f, 0.2f, 0.06f}, darkSteel);
    p.Polygon({{0.45f, 0.96f}, {0.55f, 0.96f}, {0.5f, 1.0f}}, red);
    return p.Finish();
}

// The blade's half width and the guard's, in world units.
constexpr float bladeHalfWidth = 0.06f;
constexpr float guardHalfWidth = 0.15f;

std::shared_ptr<Texture2D> PaintSword(int length) {
    // The square's side in world units. Texture size and proportions both follow from it, so it
    // must agree with the blade computed in Swords.
    const float blade = MiniGameArt::bladeLength * Sword::ColliderScale(length);
    IconPainter p(Texels(blade));
    // Square as long as the blade; hilt at the bottom, the blade narrowing to its point.
    const float w = bladeHalfWidth / blade, g = guardHalfWidth / blade, tip = 0.2f / blade;
    p.Box({0.5f - g, 0.0f, g * 2.0f, 0.08f / blade}, gold);
    p.Polygon({{0.5f - w, 0.08f / blade}, {0.5f + w, 0.08f / blade}, {0.5f + w, 1.0f - tip},
               {0.5f, 1.0f}, {0.5f - w, 1.0f - tip}},
              steel);
    return p.Finish();
}

// Mood 0 has half-closed lids, mood 2 has red irises and slanted brows, and other values give
// plain open eyes.
std::shared_ptr<Texture2D> PaintEyes(int mood) {
    IconPainter p(64);
    const Color iris = mood == 2 ? red : gold;
    for (float x : {0.3f, 0.7f}) {
        p.Disc({x, 0.5f}, 0.16f, Color::white());
        // The lid covers the white's upper half, reaching 0.68 where the white ends at 0.66. The
        // iris is drawn after it and so stays on top.
        if (mood == 0) p.Box({x - 0.17f, 0.5f, 0.34f, 0.18f}, dragonGreen);
        p.Disc({x, 0.47f}, 0.08f, iris);
    }
    if (mood == 2) {
        p.Polygon({{0.12f, 0.74f}, {0.45f, 0.62f}, {0.45f, 0.7f}}, Color::black());
        p.Polygon({{0.88f, 0.74f}, {0.55f, 0.62f}, {0.55f, 0.7f}}, Color::black());
    }
    return p.Finish();
}

std::shared_ptr<Texture2D> PaintDragon() {
    IconPainter p(240);
    // Faces left, towards the knight coming in.
    p.Polygon({{0.1f, 0.6f}, {0.35f, 0.8f}, {0.55f, 0.75f}, {0.75f, 0.95f}, {0.7f, 0.6f},
               {0.95f, 0.4f}, {0.9f, 0.1f}, {0.6f, 0.0f}, {0.35f, 0.05f}, {0.3f, 0.45f},
               {0.08f, 0.45f}},
              dragonGreen);
    p.Polygon({{0.55f, 0.75f}, {0.65f, 1.0f}, {0.7f, 0.72f}}, Color(0.12f, 0.4f, 0.18f, 1.0f));
    p.Polygon({{0.08f, 0.45f}, {0.2f, 0.42f}, {0.14f, 0.38f}}, Color::white());
    return p.Finish();
}

std::shared_ptr<Texture2D> PaintFire(float flicker) {
    IconPainter p(96);
    p.Polygon({{1.0f, 0.35f}, {0.0f, 0.1f + flicker}, {0.2f, 0.5f}, {0.0f, 0.9f - flicker},
               {1.0f, 0.65f}},
              Color(1.0f, 0.45f, 0.05f, 0.95f));
    p.Polygon({{1.0f, 0.42f}, {0.3f, 0.3f + flicker}, {0.4f, 0.5f}, {0.3f, 0.7f - flicker},
               {1.0f, 0.58f}},
              Color(1.0f, 0.9f, 0.3f, 1.0f));
    return p.Finish();
}

std::shared_ptr<Texture2D> PaintSpark(float turn) {
    IconPainter p(32);
    // turn shortens the star and does not rotate it: 0.12 brings 0.5 down to 0.38, so the two
    // frames differ in size.
    p.Star({0.5f, 0.5f}, 0.5f - turn, 0.15f, Color(1.0f, 0.95f, 0.4f, 1.0f));
    return p.Finish();
}

std::shared_ptr<Texture2D> PaintFlag() {
    IconPainter p(80);
    p.Box({0.1f, 0.0f, 0.06f, 1.0f}, darkSteel);
    p.Polygon({{0.16f, 0.95f}, {0.8f, 0.82f}, {0.16f, 0.68f}}, red);
    return p.Finish();
}

std::shared_ptr<Texture2D> PaintGlow() {
    IconPainter p(64);
    p.Ring({0.5f, 0.5f}, 0.45f, 0.08f, gold);
    p.Star({0.5f, 0.5f}, 0.3f, 0.12f, Color(1.0f, 0.95f, 0.5f, 1.0f));
    return p.Finish();
}

std::shared_ptr<Texture2D> PaintStone() {
    IconPainter p(32);
    // Fills the square to its edges, so stones laid side by side show no gap.
    p.Box({0.0f, 0.0f, 1.0f, 1.0f}, Color(0.45f, 0.4f, 0.36f, 1.0f));
    p.Box({0.0f, 0.0f, 1.0f, 0.06f}, Color(0.3f, 0.27f, 0.24f, 1.0f));
    p.Box({0.0f, 0.94f, 1.0f, 0.06f}, Color(0.55f, 0.7f, 0.3f, 1.0f));
    p.Box({0.0f, 0.5f, 1.0f, 0.03f}, Color(0.3f, 0.27f, 0.24f, 1.0f));
    return p.Finish();
}

std::shared_ptr<Texture2D> PaintSmith() {
    IconPainter p(64);
    p.Box({0.3f, 0.0f, 0.4f, 0.6f}, Color(0.45f, 0.28f, 0.15f, 1.0f));
    p.Disc({0.5f, 0.72f}, 0.16f, Color(0.93f, 0.75f, 0.6f, 1.0f));
    p.Box({0.32f, 0.56f, 0.36f, 0.08f}, Color(0.3f, 0.2f, 0.12f, 1.0f));
    p.Box({0.05f, 0.35f, 0.06f, 0.4f}, darkSteel);
    // Centred on the shaft: 0.0 + 0.08 and 0.05 + 0.03 both give 0.08.
    p.Box({0.0f, 0.7f, 0.16f, 0.12f}, darkSteel);
    return p.Finish();
}

std::shared_ptr<Texture2D> PaintArrow(const std::string& which) {
    IconPainter p(64);
    p.Disc({0.5f, 0.5f}, 0.48f, Color(0.1f, 0.12f, 0.2f, 0.6f));
    if (which == "left" || which == "right") {
        const float s = which == "left" ? -1.0f : 1.0f;
        // s mirrors the triangle about the middle: the tip is at 0.78 for right and at 0.22 for
        // left.
        p.Polygon({{0.5f + 0.28f * s, 0.5f}, {0.5f - 0.18f * s, 0.78f}, {0.5f - 0.18f * s, 0.22f}},
                  Color::white());
        return p.Finish();
    }
    // A turning arrow: a ring open at the top, its head on the side it turns towards.
    const float s = which == "clockwise" ? 1.0f : -1.0f;
    p.Ring({0.5f, 0.5f}, 0.28f, 0.09f, Color::white());
    // Painted over the ring to open it at the top. The head then goes into the gap, centred at
    // 0.78, which is the ring's middle plus its radius of 0.28.
    p.Box({0.5f - 0.1f, 0.6f, 0.2f, 0.25f}, Color(0.1f, 0.12f, 0.2f, 1.0f));
    p.Polygon({{0.5f - 0.1f * s, 0.94f}, {0.5f - 0.1f * s, 0.62f}, {0.5f + 0.16f * s, 0.78f}},
              Color::white());
    return p.Finish();
}

}  // namespace

void MiniGameArt::Register() {
    IconPainter::Register(Path("knight_idle"), [] { return PaintKnight(0.0f, false); });
    IconPainter::Register(Path("knight_walk0"), [] { return PaintKnight(0.08f, false); });
    IconPainter::Register(Path("knight_walk1"), [] { return PaintKnight(-0.04f, false); });
    IconPainter::Register(Path("knight_air"), [] { return PaintKnight(0.1f, true); });
    // Swords are numbered from 1, like the lengths Sword works with, and eyes from 0, like the
    // moods. The number is captured by value, so a painter can run after the loop has ended.
    for (int i = 1; i <= swordCount; ++i)
        IconPainter::Register(Path("sword" + std::to_string(i)), [i] { return PaintSword(i); });
    for (int i = 0; i < eyeCount; ++i)
        IconPainter::Register(Path("eyes" + std::to_string(i)), [i] { return PaintEyes(i); });
    IconPainter::Register(Path("dragon"), PaintDragon);
    IconPainter::Register(Path("fire0"), [] { return PaintFire(0.0f); });
    IconPainter::Register(Path("fire1"), [] { return PaintFire(0.08f); });
    IconPainter::Register(Path("spark0"), [] { return PaintSpark(0.0f); });
    IconPainter::Register(Path("spark1"), [] { return PaintSpark(0.12f); });
    IconPainter::Register(Path("flag"), PaintFlag);
    IconPainter::Register(Path("glow"), PaintGlow);
    IconPainter::Register(Path("stone"), PaintStone);
    IconPainter::Register(Path("smith"), PaintSmith);
    // The capture makes a string of its own from the pointer, so the painter does not depend on
    // the loop variable.
    for (const char* which : {"left", "right", "anticlockwise", "clockwise"})
        IconPainter::Register(Path(std::string("arrow_") + which),
                              [which = std::string(which)] { return PaintArrow(which); });
}

// The pose is one of the endings used in Register: idle, walk0, walk1 or air.
std::shared_ptr<Sprite> MiniGameArt::Knight(const std::string& pose) {
    return Whole("knight_" + pose);
}

// Each blade is cut out of its square as a narrow strip; the pivot puts the hilt on the hinge
// once the sword places the picture at its length's height.
std::vector<std::shared_ptr<Sprite>> MiniGameArt::Swords() {
    std::vector<std::shared_ptr<Sprite>> swords;
    for (int length = 1; length <= swordCount; ++length) {
        std::shared_ptr<Texture2D> texture = Load("sword" + std::to_string(length));
        // With every texture present, length n is at index n - 1. One that is missing is left out,
        // and the swords after it move down a place.
        if (!texture) continue;
        const float size = float(texture->width());
        // As wide as the guard, the sword's widest part, and rounded up so that its edge is not
        // cut off: 19.2 texels would become 20.
        const float strip = std::ceil(guardHalfWidth * 2.0f * pixelsPerUnit);
        const float blade = bladeLength * Sword::ColliderScale(length);
        // The pivot is a fraction of the sprite's height, so the height in world units is divided
        // by the blade: 0.6 on a 1.2 unit blade gives 0.5.
        const float pivotY = Sword::SpriteHeight(length) / blade;
        // Takes the strip from the middle of the square: for a size of 100 and a strip of 20 it
        // starts at 40.
        swords.push_back(
            Sprite::Create(texture, {(size - strip) * 0.5f, 0.0f, strip, size}, {0.5f, pivotY}));
    }
    return swords;
}

std::vector<std::shared_ptr<Sprite>> MiniGameArt::Eyes() {
    std::vector<std::shared_ptr<Sprite>> eyes;
    // A missing texture leaves a null entry here, unlike in Swords, so the index remains the mood.
    for (int i = 0; i < eyeCount; ++i) eyes.push_back(Whole("eyes" + std::to_string(i)));
    return eyes;
}

std::shared_ptr<Sprite> MiniGameArt::Dragon() {
    // The pivot is at the middle of the lower edge, so the dragon's position is the point it
    // stands on.
    return Whole("dragon", {0.5f, 0.0f});
}

std::shared_ptr<Sprite> MiniGameArt::Fire(int frame) {
    // The pivot is at the root of the flame, in the middle of the right edge, so the fire
    // stretches left from its position.
    return Whole("fire" + std::to_string(frame), {1.0f, 0.5f});
}

std::shared_ptr<Sprite> MiniGameArt::Spark(int frame) {
    return Whole("spark" + std::to_string(frame));
}

std::shared_ptr<Sprite> MiniGameArt::Flag() {
    // 0.13 is the middle of the pole, 0.1 plus half its width of 0.06, so the flag's position is
    // the foot of the pole.
    return Whole("flag", {0.13f, 0.0f});
}

std::shared_ptr<Sprite> MiniGameArt::Glow() {
    return Whole("glow");
}

std::shared_ptr<Sprite> MiniGameArt::Stone() {
    return Whole("stone");
}

std::shared_ptr<Sprite> MiniGameArt::Smith() {
    // Stands on its position, as the dragon does.
    return Whole("smith", {0.5f, 0.0f});
}

std::shared_ptr<Sprite> MiniGameArt::Arrow(const std::string& which) {
    // Takes the four names listed in Register, which MainUIBuilder passes for its hold buttons.
    return Whole("arrow_" + which);
}
