/*
 * Shows one line of text at a time on a canvas that is built by the first Show and reused by later
 * ones. Show sets the text, activates the box and moves the hide time; Update hides the box once
 * the unscaled clock reaches that time. The component sits on the canvas object above the box, so
 * hiding the box does not stop its own updates.
 */
#include "channel/ToastView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace channel {

namespace {

// The reference reads as null once the view is destroyed, so the next Show builds a new one.
engine::Ref<ToastView>& Current() {
    static engine::Ref<ToastView> current;
    return current;
}

// Above every canvas of the game.
constexpr int sortingOrder = 30000;

engine::Text* CreateLabel(engine::Transform* canvas) {
    engine::GameObject* box = engine::GameObject::Create("Toast", canvas);
    auto* rect = engine::RectTransform::Of(box);
    // With both anchors at the bottom centre, the size delta is the box's full size and the
    // position is an offset from the bottom edge, in units of the 800 x 480 reference.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetSizeDelta({520.0f, 44.0f});
    rect->SetAnchoredPosition({0.0f, 70.0f});
    box->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 0.85f));
    engine::GameObject* label = engine::GameObject::Create("Label", box->transform());
    auto* labelRect = engine::RectTransform::Of(label);
    // Stretched anchors with a zero size delta make the label fill the box.
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect->SetSizeDelta({0.0f, 0.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(20);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

}  // namespace

ToastView* ToastView::CreateView() {
    engine::GameObject* canvas = engine::GameObject::Create("ChannelToast");
    engine::SceneManager::DontDestroyOnLoad(canvas);
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800.0f, 480.0f};
    auto* view = canvas->AddComponent<ToastView>();
    view->text_ = CreateLabel(canvas->transform());
    return view;
}

void ToastView::Show(const std::string& text) {
    if (!engine::Runtime::Current()) return;
    if (!Current()) Current() = CreateView();
    Current()->text_->SetText(text);
    // The text's parent is the box, so background and label appear and vanish together.
    Current()->text_->transform()->parent()->gameObject()->SetActive(true);
    // Each call restarts the wait: a toast shown at 10.0 and another at 11.5 leave the box up
    // until 13.5.
    Current()->hideTime_ = engine::Time::unscaledTimeAsDouble() + seconds;
}

std::string ToastView::shown() {
    if (!Current()) return {};
    const engine::Text* text = Current()->text_;
    // The label keeps its last string after hiding, so the active state decides whether anything
    // is shown.
    return text->gameObject()->activeInHierarchy() ? text->text() : std::string();
}

void ToastView::Update() {
    if (engine::Time::unscaledTimeAsDouble() < hideTime_) return;
    text_->transform()->parent()->gameObject()->SetActive(false);
}

}  // namespace channel
