/*
 * Fades a mask over the screen in a coroutine. Show and Hide both go through Stop first, so one
 * routine at most is live; each routine opens with Begin, which sets the alpha before the mask
 * appears, and closes with End, which hides it and calls back.
 */
#include "minigame/TransitionItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"

using engine::Tween;

void TransitionItem::Show(std::function<void()> call_Middle, std::function<void()> call_Complete) {
    Stop();
    running_ = true;
    routine_ = StartCoroutine(ShowRoutine(std::move(call_Middle), std::move(call_Complete)));
}

void TransitionItem::Hide(std::function<void()> callback) {
    Stop();
    running_ = true;
    routine_ = StartCoroutine(HideRoutine(std::move(callback)));
}

// Does not touch the mask: a fade cut short leaves it as it is, and the next Begin sets its alpha
// again.
void TransitionItem::Stop() {
    if (routine_) StopCoroutine(routine_);
    routine_ = 0;
    running_ = false;
}

void TransitionItem::Begin(float alpha) {
    if (!mask) return;
    mask->SetAlpha(alpha);
    mask->gameObject()->SetActive(true);
}

// The sequence counts as over before its callback runs, so the callback may start the next one.
void TransitionItem::End(const std::function<void()>& callback) {
    running_ = false;
    routine_ = 0;
    if (mask) mask->gameObject()->SetActive(false);
    if (callback) callback();
}

engine::Coroutine TransitionItem::ShowRoutine(std::function<void()> middle,
                                              std::function<void()> complete) {
    Begin(0.0f);
    co_await Tween::FadeAlpha(mask, 1.0f, fadeTime);
    // Runs under a fully opaque mask, about 0.35 s in; `complete` follows after 0.2 s of hold and
    // another 0.35 s.
    if (middle) middle();
    co_await engine::WaitForSeconds{holdTime};
    co_await Tween::FadeAlpha(mask, 0.0f, fadeTime);
    End(complete);
}

engine::Coroutine TransitionItem::HideRoutine(std::function<void()> callback) {
    Begin(1.0f);
    co_await engine::WaitForSeconds{holdTime};
    co_await Tween::FadeAlpha(mask, 0.0f, fadeTime);
    End(callback);
}
