/*
 * Builds the menu's channel buttons from one constant table: Build walks the rows in order, makes
 * each button on the given page and attaches a ButtonMgr under the row's name. Position, size and
 * caption are changed in the table alone.
 */
#include "garage/ChannelButtonsBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "missions/DialogWidgets.h"
#include "services/ButtonMgr.h"

namespace {

using BTN = ButtonMgr::BTN;
using W = DialogWidgets;

struct Place {
    BTN name;
    const char* object;
    // Must not be null, since Build reads its first character; a picture row gives an empty
    // string.
    const char* caption;  // a key of the language table; none for a picture
    // Larger y is higher: exit, at the bottom, has -224.
    engine::Vector2 at;
    engine::Vector2 size;
};

constexpr engine::Vector2 captioned{92.0f, 32.0f};
constexpr engine::Vector2 picture{56.0f, 56.0f};

// More games and privacy sit a row lower, clear of the title, which is wider in English.
constexpr Place places[] = {
    {BTN::REWARD, "btChannelReward", "channel.reward", {-230.0f, 205.0f}, captioned},
    {BTN::MOREGAME, "btMoreGame", "channel.moregame", {-133.0f, 155.0f}, captioned},
    {BTN::YINSI, "btPrivacy", "channel.privacy", {133.0f, 155.0f}, captioned},
    {BTN::KEFU, "btService", "channel.service", {230.0f, 205.0f}, captioned},
    {BTN::LANG, "btLanguage", "channel.lang", {-230.0f, 165.0f}, captioned},
    {BTN::INSTALL, "btInstall", "channel.install", {230.0f, 165.0f}, captioned},
    {BTN::EXIT, "btExit", "channel.exit", {360.0f, -224.0f}, {84.0f, 28.0f}},
    {BTN::AGE, "AgeBadge", "", {355.0f, 198.0f}, picture},
    {BTN::NATIVEICON, "NativeIcon", "", {355.0f, 135.0f}, picture},
};

}  // namespace

void ChannelButtonsBuilder::Build(engine::GameObject* page) {
    for (const Place& place : places) {
        engine::Button* button =
            W::Button(page, place.object, place.at, place.size, place.caption, {});
        // The empty caption alone marks a picture row; white is the neutral tint, which leaves the
        // picture's own colours.
        if (!*place.caption) button->targetGraphic()->SetColor(engine::Color::white());
        ButtonMgr::Attach(button, place.name);
    }
}
