#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextOptions.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

// The building blocks of the city's dialogs. Positions are the widget's centre relative to the
// centre of its parent, sizes in virtual screen units (the dialog canvas's units).
class DialogWidgets {
public:
    DialogWidgets() = delete;

    static const engine::Color panelColor;
    static const engine::Color buttonColor;
    static const engine::Color accentColor;

    static engine::GameObject* Node(engine::GameObject* parent, const char* name,
                                    engine::Vector2 at, engine::Vector2 size);
    // A canvas laid out in the virtual 800 x 480 screen, so that text sizes follow the device;
    // `parent` may be null.
    static engine::GameObject* ScaledCanvas(engine::GameObject* parent, const char* name,
                                            int sortingOrder);
    // Covers the whole parent.
    static engine::GameObject* Stretched(engine::GameObject* parent, const char* name);
    static engine::Image* Panel(engine::GameObject* parent, const char* name, engine::Vector2 at,
                                engine::Vector2 size, const engine::Color& color = panelColor);
    static engine::Image* Picture(engine::GameObject* parent, const char* name, engine::Vector2 at,
                                  engine::Vector2 size,
                                  std::shared_ptr<engine::Sprite> sprite = nullptr);
    // A text the code fills in.
    static engine::Text* Field(engine::GameObject* parent, const char* name, engine::Vector2 at,
                               engine::Vector2 size, int fontSize,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A fixed caption: the text of `key` in the language table "My/lang".
    static engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 at,
                               engine::Vector2 size, int fontSize, const std::string& key);
    // A pressable plate with the caption of `key` in the language table (none for an empty
    // key); `onClick` may be empty when the caller binds the button itself.
    static engine::Button* Button(engine::GameObject* parent, const char* name, engine::Vector2 at,
                                  engine::Vector2 size, const std::string& key,
                                  std::function<void()> onClick);
    // A horizontal slider: a track, its fill and a handle.
    static engine::Slider* Slider(engine::GameObject* parent, const char* name, engine::Vector2 at,
                                  engine::Vector2 size);
    // The picture of a texture resource; null, with the resource's log line, when missing.
    static std::shared_ptr<engine::Sprite> SpriteOf(const std::string& path);
    // Pins `object` by its lower left corner to one anchor point of its parent, `position` away
    // from it, and shows it; nothing when `object` is null.
    static void PinAt(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 position,
                      engine::Vector2 size);
    static engine::AudioSource* Sound(engine::GameObject* owner,
                                      std::shared_ptr<engine::AudioClip> clip);
};
