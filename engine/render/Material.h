#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface looks: a shader and named properties. The back-end reads "_Color",
// "_MainTex" (with its tiling and offset), "_EmissionColor" (light bars glow without light),
// "_Cube" with "_Reflectivity" (car bodies), and "_Cutoff"; other names are kept for game code.
// Transparency comes from the shader's blend mode and the colour's and texture's alpha.
class Material {
public:
    // A null shader means "Standard".
    explicit Material(std::shared_ptr<const Shader> shader = nullptr);
    // A copy with its own properties, as a renderer's per-object material.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    // A null shader is refused with a log line; the material keeps its shader.
    void SetShader(std::shared_ptr<const Shader> shader);

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }
    const std::shared_ptr<Texture>& mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture("_MainTex", std::move(texture));
    }
    const Vector2& mainTextureScale() const { return mainTextureScale_; }
    void SetMainTextureScale(const Vector2& scale) { mainTextureScale_ = scale; }
    const Vector2& mainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(const Vector2& offset) { mainTextureOffset_ = offset; }

    // Unset colours read white for "_Color" and black otherwise; unset floats read 0, unset
    // textures null.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    bool HasColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // The shader's queue unless set; 3000 and above draw after the opaque geometry.
    int renderQueue() const {
        return renderQueue_ >= 0 ? renderQueue_ : shader_->features().renderQueue;
    }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

private:
    template <class T>
    using Properties = std::map<std::string, T, std::less<>>;

    std::string name_;
    std::shared_ptr<const Shader> shader_;
    Properties<Color> colors_;
    Properties<float> floats_;
    Properties<std::shared_ptr<Texture>> textures_;
    Vector2 mainTextureScale_{1.0f, 1.0f};
    Vector2 mainTextureOffset_{0.0f, 0.0f};
    int renderQueue_ = -1;
};

}  // namespace engine
