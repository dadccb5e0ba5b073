/*
 * Stores a material's colours, floats and textures by property name, with a default for names
 * never set. The shader, colour and float setters check their argument first, and on a bad one
 * they log and return, so the earlier value survives. The shader and the properties are
 * independent: replacing one leaves the others alone.
 */
#include "engine/render/Material.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

Material::Material(std::shared_ptr<const Shader> shader)
    : shader_(shader ? std::move(shader) : Shader::Standard()) {}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
    // renderQueue() dereferences shader_ without a check, so a null must not get past here.
    if (!shader) {
        Debug::LogError("Material '" + name_ + "': no shader given, keeping " + shader_->name());
        return;
    }
    shader_ = std::move(shader);
}

Color Material::GetColor(std::string_view name) const {
    const auto it = colors_.find(name);
    if (it != colors_.end()) return it->second;
    return name == "_Color" ? Color::white() : Color::black();
}

void Material::SetColor(std::string_view name, const Color& color) {
    // One NaN or infinite channel, alpha included, rejects the whole colour. Values below 0 or
    // above 1 pass.
    const bool finite = std::isfinite(color.r) && std::isfinite(color.g) &&
                        std::isfinite(color.b) && std::isfinite(color.a);
    if (!finite) {
        Debug::LogError("Material '" + name_ + "'.SetColor(" + std::string(name) +
                        "): colour is not finite, ignored");
        return;
    }
    colors_.insert_or_assign(std::string(name), color);
}

bool Material::HasColor(std::string_view name) const {
    return colors_.contains(name);
}

float Material::GetFloat(std::string_view name) const {
    const auto it = floats_.find(name);
    // Only HasFloat tells a stored 0 from a name never set.
    return it != floats_.end() ? it->second : 0.0f;
}

bool Material::HasFloat(std::string_view name) const {
    return floats_.contains(name);
}

void Material::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        Debug::LogError("Material '" + name_ + "'.SetFloat(" + std::string(name) +
                        "): value is not finite, ignored");
        return;
    }
    floats_.insert_or_assign(std::string(name), value);
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
    // Static because the method returns a reference, which would dangle on a local.
    static const std::shared_ptr<Texture> kNone;
    const auto it = textures_.find(name);
    return it != textures_.end() ? it->second : kNone;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // A null texture is stored, not erased, and reads back like an unset name.
    textures_.insert_or_assign(std::string(name), std::move(texture));
}

}  // namespace engine
