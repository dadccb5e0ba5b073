/*
 * Keeps the window's size, position and fullscreen state in the preferences and puts them back
 * into the graphics options.
 */
#include "app/WindowMemory.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

std::string Key(const char* name) {
    return std::string(PlayerPrefs::windowPrefix) + name;
}

}  // namespace

void WindowMemory::Recall(engine::GraphicsOptions& options) {
    // Remember writes all five keys together, so the width stands for the whole set; without it
    // the options stay as they came.
    if (!PlayerPrefs::HasKey(Key("width"))) return;
    options.width = PlayerPrefs::GetInt(Key("width"), options.width);
    options.height = PlayerPrefs::GetInt(Key("height"), options.height);
    options.x = PlayerPrefs::GetInt(Key("x"));
    options.y = PlayerPrefs::GetInt(Key("y"));
    // The stored x and y now give the position, so centring is turned off.
    options.centred = false;
    options.fullscreen = PlayerPrefs::GetInt(Key("fullscreen")) != 0;
}

void WindowMemory::Remember(const engine::WindowPlacement& windowed, bool fullscreen) {
    PlayerPrefs::SetInt(Key("width"), windowed.width);
    PlayerPrefs::SetInt(Key("height"), windowed.height);
    PlayerPrefs::SetInt(Key("x"), windowed.x);
    PlayerPrefs::SetInt(Key("y"), windowed.y);
    PlayerPrefs::SetInt(Key("fullscreen"), fullscreen ? 1 : 0);
    PlayerPrefs::Save();
}
