#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A glow drawn on screen over a bright point (the light bars' lamps). Brightness scales its
// size and strength; 0 shows nothing. It is hidden when scene geometry covers the point.
class LensFlare : public Component {
public:
    ~LensFlare() override;

    float brightness() const { return brightness_; }
    void SetBrightness(float brightness);
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // How fast the glow fades in or out when it becomes visible or hidden, in whole fades per
    // second; 0 is instant.
    float fadeSpeed() const { return fadeSpeed_; }
    void SetFadeSpeed(float speed) { fadeSpeed_ = speed > 0.0f ? speed : 0.0f; }
    // The glow's picture; a soft disc unless set.
    const std::shared_ptr<Texture2D>& flare() const { return flare_; }
    void SetFlare(std::shared_ptr<Texture2D> flare) { flare_ = std::move(flare); }

    static const std::vector<LensFlare*>& running() { return running_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<LensFlare*> running_;
    float brightness_ = 1.0f;
    Color color_ = Color::white();
    float fadeSpeed_ = 3.0f;
    std::shared_ptr<Texture2D> flare_;
};

}  // namespace engine
