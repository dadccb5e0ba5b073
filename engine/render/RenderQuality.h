#pragma once

namespace engine {

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

// Renderer-wide quality switches the graphics presets set (the preset level itself is
// QualitySettings in the core).
class RenderQuality {
public:
    static AnisotropicFiltering anisotropicFiltering() { return anisotropic_; }
    static void SetAnisotropicFiltering(AnisotropicFiltering mode) {
        anisotropic_ = mode;
        ++generation_;
    }
    // Multisampling of the screen: 0 or 1 for none, else 2, 4 or 8 samples.
    static int antiAliasing() { return antiAliasing_; }
    static void SetAntiAliasing(int samples) {
        antiAliasing_ = samples > 1 ? samples : 0;
        ++generation_;
    }
    // Changes with every setting, so the renderer knows to re-apply them.
    static int generation() { return generation_; }

private:
    static inline AnisotropicFiltering anisotropic_ = AnisotropicFiltering::Enable;
    static inline int antiAliasing_ = 4;
    static inline int generation_ = 0;
};

}  // namespace engine
