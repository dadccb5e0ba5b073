/*
 * Raises count each frame, capped at 1, and paints it as black's alpha.
 */
#include "core/FadeIn.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void FadeIn::Update() {
    if (count >= 1.0f) return;
    count = std::min(1.0f, count + speed * engine::Time::deltaTime());
    if (img) img->SetColor(engine::Color(0.0f, 0.0f, 0.0f, count));
}
