/*
 * Swaps the main texture on a car's renderers: the body and tyre presets both end in Paint, which
 * passes over a missing renderer, texture or material, so a partly wired car changes where it can.
 */
#include "garage/CarColorChange.h"

#include "engine/render/Material.h"

void CarColorChange::Paint(engine::Renderer* renderer,
                           const std::shared_ptr<engine::Texture>& texture) {
    if (!renderer || !texture) return;
    if (std::shared_ptr<engine::Material> material = renderer->material())
        material->SetMainTexture(texture);
}

void CarColorChange::Body(const std::shared_ptr<engine::Texture>& texture) {
    Paint(Car.get(), texture);
}

void CarColorChange::Tires(const std::shared_ptr<engine::Texture>& texture) {
    for (auto* tire : {TireFL.get(), TireFR.get(), TireRL.get(), TireRR.get()})
        Paint(tire, texture);
}
