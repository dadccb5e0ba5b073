#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point };

// A light. The renderer lights the scene with the brightest running directional light (it
// shines along its transform's forward axis) and ambient light from RenderSettings.
class Light : public Component {
public:
    ~Light() override;

    LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity > 0.0f ? intensity : 0.0f; }
    float range() const { return range_; }
    void SetRange(float metres) { range_ = metres > 0.0f ? metres : 0.0f; }

    // The directional light the renderer uses, or null.
    static Light* sun();
    static const std::vector<Light*>& running() { return running_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> running_;
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
};

}  // namespace engine
