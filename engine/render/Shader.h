#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

// What a material's shader does. The GL back-end has one program that honours these switches,
// so a "shader" is a named set of them; scene data refers to shaders by name.
struct ShaderFeatures {
    bool lit = true;  // directional light and ambient; otherwise colour × texture only
    BlendMode blend = BlendMode::Opaque;
    bool reflective = false;    // adds the "_Cube" reflection, strength "_Reflectivity"
    bool vertexColors = false;  // multiplies by the mesh's vertex colours
    bool cullBack = true;       // false draws both sides
    bool fog = true;
    // Draw order: 2000 opaque, 3000 transparent; lower first.
    int renderQueue = 2000;
    // A backdrop (a sky box): drawn at the far plane after the opaque geometry and the terrains,
    // only where they left the view empty, and never in front of anything.
    bool background = false;
};

class Shader {
public:
    Shader(std::string name, ShaderFeatures features)
        : name_(std::move(name)), features_(features) {}

    const std::string& name() const { return name_; }
    const ShaderFeatures& features() const { return features_; }

    // A registered shader by name, or null with one log line. Built in: "Standard",
    // "Mobile/Diffuse", "Legacy Shaders/Diffuse", "Unlit/Texture", "Unlit/Color",
    // "Unlit/Transparent", "Transparent/Diffuse", "Legacy Shaders/Reflective/Diffuse",
    // "Brevandor/DiffuseTransparentColouredCubemap (Mobile Optimized)",
    // "Sprites/Default", "Particles/Alpha Blended", "Particles/Additive".
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Adds or replaces a shader, so content code can name its own variants.
    static std::shared_ptr<const Shader> Register(std::string name, ShaderFeatures features);
    static std::shared_ptr<const Shader> Standard();

private:
    std::string name_;
    ShaderFeatures features_;
};

}  // namespace engine
