/*
 * Keeps a table from shader names to feature sets, which callers share as read-only objects. The
 * table is built at the first call of Find, Register or Standard, whichever comes first, and later
 * registrations go into the same table.
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/core/Debug.h"

namespace engine {
namespace {

using Table = std::map<std::string, std::shared_ptr<const Shader>, std::less<>>;

// Fields not set here keep the ShaderFeatures defaults.
ShaderFeatures Transparent(bool lit, BlendMode blend = BlendMode::Alpha) {
    ShaderFeatures f;
    f.lit = lit;
    f.blend = blend;
    f.renderQueue = 3000;
    return f;
}

Table& Shaders() {
    // A function-local static is built at first use, so even a call during another file's static
    // initialisation finds the table filled.
    static Table table = [] {
        Table t;
        auto add = [&t](const char* name, ShaderFeatures f) {
            t[name] = std::make_shared<Shader>(name, f);
        };
        ShaderFeatures unlit;
        unlit.lit = false;
        ShaderFeatures reflective;
        reflective.reflective = true;
        ShaderFeatures glass = Transparent(true);
        glass.reflective = true;
        ShaderFeatures sprite = Transparent(false);
        sprite.vertexColors = true;
        sprite.cullBack = false;
        sprite.fog = false;
        // Copied after sprite's flags are set, so it has fog off too; additive starts afresh and
        // keeps the default fog setting.
        ShaderFeatures particles = sprite;
        ShaderFeatures additive = Transparent(false, BlendMode::Additive);
        additive.vertexColors = true;
        additive.cullBack = false;
        add("Standard", {});
        add("Mobile/Diffuse", {});
        add("Legacy Shaders/Diffuse", {});
        add("Unlit/Texture", unlit);
        add("Unlit/Color", unlit);
        add("Unlit/Transparent", Transparent(false));
        add("Transparent/Diffuse", Transparent(true));
        add("Legacy Shaders/Reflective/Diffuse", reflective);
        // Tinted see-through glass with the "_Cube" reflection.
        add("Brevandor/DiffuseTransparentColouredCubemap (Mobile Optimized)", glass);
        add("Sprites/Default", sprite);
        add("Particles/Alpha Blended", particles);
        add("Particles/Additive", additive);
        return t;
    }();
    return table;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    const Table& table = Shaders();
    // The table's std::less<> lets a string_view be looked up without building a string.
    const auto it = table.find(name);
    if (it != table.end()) return it->second;
    Debug::LogError("Shader.Find: no shader named '" + std::string(name) + "'");
    return nullptr;
}

std::shared_ptr<const Shader> Shader::Register(std::string name, ShaderFeatures features) {
    auto shader = std::make_shared<const Shader>(name, features);
    // The name is moved only now, after the shader was built from it. An existing entry is
    // replaced, but pointers handed out earlier keep the old shader alive.
    Shaders()[std::move(name)] = shader;
    return shader;
}

std::shared_ptr<const Shader> Shader::Standard() {
    // Needs no check for a miss: the table is built with this name, and Register can replace an
    // entry but not remove one.
    return Shaders().find("Standard")->second;
}

}  // namespace engine
