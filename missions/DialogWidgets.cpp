/*
 * Makes the widgets that the dialog builders put together. Node and Stretched create an object
 * with its rectangle, the first placed from the parent's centre and the second filling the parent.
 * Panel, Picture and Field add one graphic to a Node, and Label, Button and Slider are composed
 * from those. Captions carry a key in a LocalizationText instead of a fixed string. Nothing is
 * remembered between calls, so a caller keeps the returned pointer for whatever it wants to change
 * later.
 */
#include "missions/DialogWidgets.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/LocalizationText.h"

using engine::GameObject;
using engine::Vector2;

const engine::Color DialogWidgets::panelColor(0.04f, 0.07f, 0.16f, 0.92f);
const engine::Color DialogWidgets::buttonColor(0.12f, 0.32f, 0.75f, 1.0f);
const engine::Color DialogWidgets::accentColor(1.0f, 0.78f, 0.1f, 1.0f);

GameObject* DialogWidgets::Node(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* node = GameObject::Create(name, parent ? parent->transform() : nullptr);
    engine::RectTransform* rect = engine::RectTransform::Of(node);
    // Both anchors meet at the parent's centre, so the position is an offset from there and the
    // size delta is the full size, whatever the parent measures.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return node;
}

GameObject* DialogWidgets::ScaledCanvas(GameObject* parent, const char* name, int sortingOrder) {
    GameObject* canvas = GameObject::Create(name, parent ? parent->transform() : nullptr);
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // Sizes are given for the reference screen and scaled to the real one: at 1600 x 960 one unit
    // covers two pixels.
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800.0f, 480.0f};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    return canvas;
}

GameObject* DialogWidgets::Stretched(GameObject* parent, const char* name) {
    GameObject* node = GameObject::Create(name, parent ? parent->transform() : nullptr);
    engine::RectTransform* rect = engine::RectTransform::Of(node);
    // The anchors sit on opposite corners, so a size delta of zero means exactly the parent's
    // size, and the node follows when the parent is resized.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return node;
}

engine::Image* DialogWidgets::Panel(GameObject* parent, const char* name, Vector2 at, Vector2 size,
                                    const engine::Color& color) {
    // The raycast setting is left alone here, unlike in Picture and Field. A plate that should let
    // presses through has to be switched off by the caller, as the hint's plate is.
    auto* image = Node(parent, name, at, size)->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Image* DialogWidgets::Picture(GameObject* parent, const char* name, Vector2 at,
                                      Vector2 size, std::shared_ptr<engine::Sprite> sprite) {
    auto* image = Node(parent, name, at, size)->AddComponent<engine::Image>();
    // The sprite may be null, which is also the default; the caller can set one later on the
    // returned image.
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* DialogWidgets::Field(GameObject* parent, const char* name, Vector2 at, Vector2 size,
                                   int fontSize, engine::TextAnchor alignment) {
    auto* text = Node(parent, name, at, size)->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    return text;
}

engine::Text* DialogWidgets::Label(GameObject* parent, const char* name, Vector2 at, Vector2 size,
                                   int fontSize, const std::string& key) {
    engine::Text* text = Field(parent, name, at, size, fontSize);
    // The text stays unset here, since the words depend on the language and come by way of the
    // key.
    text->gameObject()->AddComponent<LocalizationText>()->key = key;
    return text;
}

engine::Button* DialogWidgets::Button(GameObject* parent, const char* name, Vector2 at,
                                      Vector2 size, const std::string& key,
                                      std::function<void()> onClick) {
    engine::Image* plate = Panel(parent, name, at, size, buttonColor);
    GameObject* object = plate->gameObject();
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(plate);
    // An empty std::function must not be added as a listener, because calling one throws.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    if (!key.empty()) {
        GameObject* caption = Stretched(object, "Text");
        auto* text = caption->AddComponent<engine::Text>();
        // Sized to the plate's height, and small enough for a long word on a narrow plate.
        const int largest = static_cast<int>(size.y * 0.45f);
        // The starting size is the smaller of the two limits. A 120 x 50 plate gives 22 by height
        // and 15 by width, so the text starts at 15 and may grow to 22; at 300 x 50 the width
        // allows 39, so both limits are 22.
        const int smallest = std::min(largest, static_cast<int>(size.x * 0.13f));
        text->SetFontSize(smallest);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetFontStyle(engine::FontStyle::Bold);
        // The caption covers the whole plate and would otherwise catch the presses meant for it.
        text->SetRaycastTarget(false);
        auto* localized = caption->AddComponent<LocalizationText>();
        localized->key = key;
        // Passes on the plate's width and both limits, so the size can be fitted to the word of
        // the current language.
        localized->fit = {size.x, smallest, largest};
    }
    return button;
}

engine::AudioSource* DialogWidgets::Sound(GameObject* owner,
                                          std::shared_ptr<engine::AudioClip> clip) {
    auto* source = owner->AddComponent<engine::AudioSource>();
    source->SetClip(std::move(clip));
    // The source stays silent until some code calls Play, so building a dialog makes no noise.
    source->SetPlayOnAwake(false);
    return source;
}

void DialogWidgets::PinAt(engine::GameObject* object, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size) {
    if (!object) return;
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    rect->SetAnchors(anchor, anchor);
    // With the pivot in the lower left corner, position is where that corner goes. Anchor {1, 0},
    // position {-200, 20} and size {180, 60} cover the strip from 200 to 20 left of the parent's
    // right edge, between 20 and 80 above its bottom.
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    object->SetActive(true);
}

engine::Slider* DialogWidgets::Slider(GameObject* parent, const char* name, Vector2 at,
                                      Vector2 size) {
    engine::Image* track = Panel(parent, name, at, size, engine::Color(0.25f, 0.27f, 0.35f, 1.0f));
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->SetTargetGraphic(track);
    engine::Image* fill = Panel(track->gameObject(), "Fill", {}, {}, buttonColor);
    // The fill and the handle take no raycasts, so a press on either reaches the track, which
    // carries the Slider.
    fill->SetRaycastTarget(false);
    engine::RectTransform::Of(fill->gameObject())->SetSizeDelta({0.0f, 0.0f});
    slider->SetFillRect(engine::RectTransform::Of(fill->gameObject()));
    // The handle stands 12 units taller than the track: a track 20 high gets a handle of 32, which
    // sticks out 6 above and 6 below.
    engine::Image* handle =
        Panel(track->gameObject(), "Handle", {}, {18.0f, size.y + 12.0f}, engine::Color::white());
    handle->SetRaycastTarget(false);
    slider->SetHandleRect(engine::RectTransform::Of(handle->gameObject()));
    return slider;
}

std::shared_ptr<engine::Sprite> DialogWidgets::SpriteOf(const std::string& path) {
    std::shared_ptr<engine::Texture2D> texture = engine::Resources::Load<engine::Texture2D>(path);
    // A missing texture gives null instead of a sprite made from nothing, and Picture accepts that
    // null.
    return texture ? engine::Sprite::Create(texture) : nullptr;
}
