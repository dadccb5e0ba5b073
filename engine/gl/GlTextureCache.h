#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gl/GlRenderTarget.h"

namespace engine {

class Cubemap;
class RenderTexture;
class Texture;
class Texture2D;

// GPU copies of CPU textures, uploaded again when a texture's version changes, and the
// framebuffers behind render textures. Entries go when their texture is destroyed.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture to sample for `texture` (2D or cube); a white texture for null.
    GLuint Get(const Texture* texture);
    GLuint white() const { return white_; }
    // The framebuffer of a render texture, made (or remade at a new size) on demand.
    GlRenderTarget& Target(const RenderTexture& texture);
    void Forget(const Texture* texture);

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        int qualityGeneration = -1;
    };
    void Upload(const Texture2D& texture, Entry& entry);
    void Upload(const Cubemap& texture, Entry& entry);
    void ApplySampling(GLenum target, const Texture& texture) const;

    std::unordered_map<const Texture*, Entry> entries_;
    std::unordered_map<const Texture*, std::unique_ptr<GlRenderTarget>> targets_;
    GLuint white_ = 0;
    float maxAnisotropy_ = 1.0f;
};

}  // namespace engine
