#include "core/CoreContent.h"

#include <memory>
#include <string>

#include "core/DontDestroy.h"
#include "core/Health.h"
#include "core/StartUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void AddStartUp() {
    auto* startUp = engine::GameObject::Create("StartUp")->AddComponent<StartUp>();
    startUp->FromInGame = false;
}

// Every scene asks the channel through these two; the channel services own their resources.
void AddChannelServices() {
    engine::Resources::Instantiate("Constant");
    engine::Resources::Instantiate("RewardNode");
    engine::Resources::Instantiate("NotificationBanner");
}

engine::RectTransform* Stretch(engine::GameObject* object) {
    auto* rect = engine::RectTransform::Of(object);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

engine::GameObject* CreateCanvas() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800.0f, 480.0f};
    return canvas;
}

engine::GameObject* CreateAdvisoryPanel(engine::Transform* canvas) {
    engine::GameObject* panel = engine::GameObject::Create("health", canvas);
    Stretch(panel);
    panel->AddComponent<engine::Image>()->SetColor(engine::Color(0.93f, 0.93f, 0.93f, 1.0f));
    engine::GameObject* agency = engine::GameObject::Create("Agency", panel->transform());
    auto* rect = engine::RectTransform::Of(agency);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 60.0f});
    rect->SetAnchoredPosition({0.0f, 60.0f});
    auto* text = agency->AddComponent<engine::Text>();
    text->SetColor(engine::Color::black());
    text->SetFontSize(20);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    return panel;
}

void BuildHealth(engine::Scene&) {
    AddStartUp();
    AddChannelServices();
    engine::GameObject* canvas = CreateCanvas();
    auto* splash = engine::GameObject::Create("Health")->AddComponent<Health>();
    splash->health = CreateAdvisoryPanel(canvas->transform());
    splash->NextScene = "Menu";
}

// The click sound, analytics, cross-promotion and advert services live for the whole process;
// their inner working is outside the game.
void RegisterServiceObject(const std::string& name) {
    engine::Resources::RegisterPrefab(name, [name] {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<DontDestroy>();
        return object;
    });
}

// The HUD's styles come with the HUD; until its content registers the real skin, an empty one
// keeps every immediate-mode control drawable with the built-in styles.
void RegisterSkinPlaceholder() {
    if (engine::Resources::HasAsset("MainGui")) return;
    engine::Resources::RegisterAsset<engine::GUISkin>(
        "MainGui", [] { return std::make_shared<engine::GUISkin>(); });
}

}  // namespace

void RegisterCoreContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::SceneManager::RegisterScene("health", BuildHealth);
    for (const char* name : StartUp::serviceObjects) RegisterServiceObject(name);
    RegisterSkinPlaceholder();
}
