#pragma once

#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "services/NotificationSchedule.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Shows each due notification once, at the top of the screen in whatever scene is up, as the
// device's notification would: its icon, title and text, for a few seconds. One instance lives
// for the whole process; it looks at the schedule once a second of unscaled time, and at once
// when it starts, so a notification that fell due while the game was closed shows too.
class NotificationBanner : public engine::Behaviour {
public:
    static constexpr float lookSeconds = 1.0f;
    static constexpr float showSeconds = 5.0f;

    static inline engine::Ref<NotificationBanner> Instance;

    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> text;

    static constexpr int sortingOrder = 28000;  // over the game, under the video and the toast

    // The resource "NotificationBanner": its own canvas, the banner hidden.
    static engine::GameObject* Build();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Look();
    void ShowNext();

    std::deque<NotificationSchedule::Entry> waiting_;
    double nextLook_ = 0.0;
    double hideAt_ = 0.0;
    bool showing_ = false;
};
