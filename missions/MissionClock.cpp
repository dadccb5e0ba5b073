/*
 * Shows a mission's time left and adds time to it once a rewarded video pays out.
 */
#include "missions/MissionClock.h"

#include "core/Utils.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "services/Constant.h"
#include "services/RewardedOffer.h"

namespace {

constexpr const char* extraTimeTip = "成功增加时间";

// At t = 10 the step is 15, odd, so white; at t = 9.4 it is 14.1, rounded to 14, so red.
engine::Color Blink(float t) {
    const int k = engine::Mathf::RoundToInt(t * 1.5f);
    return k % 2 != 0 ? engine::Color::white() : engine::Color::red();
}

}  // namespace

void MissionClock::Show(engine::Text* text, float t, bool forceWhite) {
    if (!text) return;
    text->SetText(Utils::FormatSeconds(t));
    const bool blinking = !forceWhite && t <= blinkBelow;
    text->SetColor(blinking ? Blink(t) : engine::Color::white());
}

void MissionClock::Offer(std::function<float*()> clock) {
    RewardedOffer::Request(RewardedOffer::time, [clock = std::move(clock)] {
        float* mytime = clock();
        // Returns before Record, so a mission that is gone leaves no record and no tip.
        if (!mytime) return;
        *mytime += extraTime;
        RewardedOffer::Record(RewardedOffer::time, static_cast<int>(extraTime));
        if (Constant* services = Constant::instance.get()) services->showTip(extraTimeTip);
    });
}
