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
    // The most samples the back-end draws with, -1 for no limit of its own: a software
    // rasteriser takes none, as 4x costs it three to four times the raster time of a frame.
    static void SetAntiAliasingLimit(int samples) {
        antiAliasingLimit_ = samples;
        ++generation_;
    }
    // The multisampling the screen is drawn with: the setting within the back-end's limit.
    static int antiAliasingInUse() {
        if (antiAliasingLimit_ < 0 || antiAliasing_ <= antiAliasingLimit_) return antiAliasing_;
        return antiAliasingLimit_ > 1 ? antiAliasingLimit_ : 0;
    }
    // Changes with every setting, so the renderer knows to re-apply them.
    static int generation() { return generation_; }

private:
    static inline AnisotropicFiltering anisotropic_ = AnisotropicFiltering::Enable;
    static inline int antiAliasing_ = 4;
    static inline int antiAliasingLimit_ = -1;
    static inline int generation_ = 0;
};

}  // namespace engine
