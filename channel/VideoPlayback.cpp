#include "channel/VideoPlayback.h"

#include <cmath>
#include <string>

#include "channel/ChannelSdk.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace channel {

namespace {

// Reads as null after the view is destroyed, which makes playing() false and lets Play build a new
// card.
engine::Ref<VideoPlayback>& Current() {
    static engine::Ref<VideoPlayback> current;
    return current;
}

engine::GameObject* Box(engine::Transform* parent, const char* name, engine::Vector2 at,
                        engine::Vector2 size, const engine::Color& color) {
    engine::GameObject* box = engine::GameObject::Create(name, parent);
    auto* rect = engine::RectTransform::Of(box);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    box->AddComponent<engine::Image>()->SetColor(color);
    return box;
}

engine::Text* Caption(engine::GameObject* box, int size) {
    engine::GameObject* label = engine::GameObject::Create("Text", box->transform());
    auto* rect = engine::RectTransform::Of(label);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The caption covers its whole box, so it is left out of hit testing and a tap on the X lands
    // on the button's image.
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

// The backdrop covers the whole screen, so no tap reaches the game under the video.
VideoPlayback* VideoPlayback::CreateCard() {
    engine::GameObject* root = engine::GameObject::Create("ChannelVideo");
    engine::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800.0f, 480.0f};
    auto* view = root->AddComponent<VideoPlayback>();
    // Show finds the card as child 0 of the root, so it must stay the first child created. The
    // component is on the root, which stays active while the card is hidden.
    engine::GameObject* card = engine::GameObject::Create("VideoCard", root->transform());
    auto* cover = engine::RectTransform::Of(card);
    cover->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    cover->SetSizeDelta({0.0f, 0.0f});
    card->AddComponent<engine::Image>()->SetColor(engine::Color(0.02f, 0.02f, 0.05f, 0.92f));
    engine::GameObject* title =
        Box(card->transform(), "VideoTitle", {0.0f, 60.0f}, {460.0f, 60.0f}, engine::Color::clear());
    Caption(title, 30)->SetText("Rewarded video");
    engine::GameObject* time =
        Box(card->transform(), "VideoCountdown", {0.0f, -10.0f}, {300.0f, 60.0f}, engine::Color::clear());
    view->countdown_ = Caption(time, 40);
    engine::GameObject* close = Box(card->transform(), "VideoClose", {350.0f, 200.0f}, {60.0f, 44.0f},
                                    engine::Color(0.3f, 0.3f, 0.35f, 1.0f));
    auto* button = close->AddComponent<engine::Button>();
    button->SetTargetGraphic(close->GetComponent<engine::Image>());
    // Close is static and looks up the current view itself, so the listener holds no pointer to
    // this one.
    button->onClick.AddListener([] { Close(); });
    Caption(close, 22)->SetText("X");
    return view;
}

void VideoPlayback::Play(float seconds) {
    if (!engine::Runtime::Current()) {
        engine::Debug::LogWarning("channel: no runtime to play a video in");
        return;
    }
    if (!Current()) Current() = CreateCard();
    // A replaced video sends no report of its own: a 2 s video started at 10 and another at 11 end
    // together at 13, with one report.
    Current()->endTime_ = engine::Time::unscaledTimeAsDouble() + seconds;
    Current()->playing_ = true;
    Current()->Show(true);
}

bool VideoPlayback::playing() {
    return Current() && Current()->playing_;
}

void VideoPlayback::Close() {
    // A close with nothing playing is ignored, so it cannot report a video that has already ended.
    if (!playing()) return;
    // The state is settled before the receiver runs, because the receiver may start another video;
    // clearing the flag or hiding the card afterwards would undo that new one.
    Current()->playing_ = false;
    Current()->Show(false);
    engine::Debug::Log("channel: video closed before its end");
    ChannelSdk::VideoClosed();
}

void VideoPlayback::Show(bool shown) {
    transform()->GetChild(0)->gameObject()->SetActive(shown);
    // Input is held and released together with the card, so each way of ending a video has to pass
    // through here.
    engine::Input::SetHeld(shown);
}

void VideoPlayback::Update() {
    if (!playing_) return;
    const double left = endTime_ - engine::Time::unscaledTimeAsDouble();
    if (left > 0.0) {
        // Rounding up shows 1.2 s left as 2 and 0.1 s as 1, so the countdown does not show 0 while
        // the video is still running.
        countdown_->SetText(std::to_string(static_cast<int>(std::ceil(left))));
        return;
    }
    // Same order as in Close: the reward receiver may call Play again from inside the report.
    playing_ = false;
    Show(false);
    ChannelSdk::VideoWatched();
}

}  // namespace channel
