#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
}
class CheckMain;

// A checkpoint ring of a course, one link of a chain: only the active ring counts the player
// car, so the rings are passed in chain order. Active, it shows `color1`; otherwise `color2`,
// hidden once passed.
class CheckWarn : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> thisRenderer;
    std::shared_ptr<engine::Material> childRenderer;  // of the child "torusgrand", if any
    engine::Ref<CheckMain> myCheckmain;
    engine::Ref<CheckWarn> nextCheck;      // none after the last
    engine::Ref<CheckWarn> previousCheck;  // scene data; the course does not read it
    engine::Color color1{0.0f, 222.0f / 255.0f, 33.0f / 255.0f, 130.0f / 255.0f};
    engine::Color color2{0.6f, 0.6f, 0.6f, 0.35f};
    bool isActive = false;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void startClignote();
    void stopClignote(bool desactive);

private:
    void Paint(const engine::Color& color);
};
