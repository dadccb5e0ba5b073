/*
 * Turns engine textures into GL texture names, keeping one entry per texture address. Get uploads
 * pixels when an entry is new or its stored version differs from the texture's, and otherwise
 * returns the stored name, at most refreshing its sampling. Render textures take another path: Get
 * passes them to Target, which keeps a framebuffer instead of a pixel copy. Both maps use raw
 * pointers as keys, so Forget must run when a texture dies, or a new texture at the same address
 * would find the old entry. The GL context has to be current throughout, the destructor included.
 */
#include "engine/gl/GlTextureCache.h"

#include <algorithm>

#include "engine/render/Cubemap.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The 1x1 white texture has no mip levels, and GL's default minifying filter would treat it as
// incomplete, hence the explicit GL_NEAREST. Without the anisotropy extension maxAnisotropy_ stays
// at 1 and ApplySampling leaves that setting alone.
GlTextureCache::GlTextureCache() {
    const Color32 white(255, 255, 255, 255);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    }
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

void GlTextureCache::Forget(const Texture* texture) {
    const auto it = entries_.find(texture);
    if (it != entries_.end()) {
        glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
    }
    targets_.erase(texture);
}

GlRenderTarget& GlTextureCache::Target(const RenderTexture& texture) {
    // A first lookup creates an empty pointer, which the test below catches along with a changed
    // size. Remaking destroys the old target, so a reference returned earlier must not be kept
    // across a resize.
    auto& target = targets_[&texture];
    if (!target || target->width() != texture.width() || target->height() != texture.height()) {
        target = std::make_unique<GlRenderTarget>(texture.width(), texture.height(), 0);
    }
    return *target;
}

GLuint GlTextureCache::Get(const Texture* texture) {
    if (!texture) return white_;
    if (const auto* rt = dynamic_cast<const RenderTexture*>(texture))
        return Target(*rt).colorTexture();
    Entry& entry = entries_[texture];
    // The id test matters for a new entry: its version starts at 0 and could equal the texture's
    // own before anything was uploaded.
    if (entry.id != 0 && entry.version == texture->version()) {
        // A quality change affects only sampling parameters, so they are set again without sending
        // the pixels.
        if (entry.qualityGeneration != RenderQuality::generation()) {
            const GLenum target = texture->dimension() == TextureDimension::Cube
                                      ? GL_TEXTURE_CUBE_MAP
                                      : GL_TEXTURE_2D;
            glBindTexture(target, entry.id);
            ApplySampling(target, *texture);
            entry.qualityGeneration = RenderQuality::generation();
        }
        return entry.id;
    }
    if (const auto* tex2d = dynamic_cast<const Texture2D*>(texture)) {
        Upload(*tex2d, entry);
    } else if (const auto* cube = dynamic_cast<const Cubemap*>(texture)) {
        Upload(*cube, entry);
    }
    // The version is stored even when Upload turned back at an unreadable texture. An older GL
    // copy then stays in use; without one the id remains 0, white is returned and the next Get
    // tries again.
    entry.version = texture->version();
    entry.qualityGeneration = RenderQuality::generation();
    return entry.id ? entry.id : white_;
}

// Sets parameters on whatever is bound to `target`, so the caller binds first.
void GlTextureCache::ApplySampling(GLenum target, const Texture& texture) const {
    const bool mips = texture.mipChain();
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    switch (texture.filterMode()) {
        case FilterMode::Point:
            minFilter = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            magFilter = GL_NEAREST;
            break;
        case FilterMode::Bilinear:
            minFilter = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
            break;
        case FilterMode::Trilinear:
            minFilter = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
            break;
    }
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat && target == GL_TEXTURE_2D
                           ? GL_REPEAT
                           : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
    if (maxAnisotropy_ > 1.0f) {
        float level = static_cast<float>(texture.anisoLevel());
        switch (RenderQuality::anisotropicFiltering()) {
            case AnisotropicFiltering::Disable:
                level = 1.0f;
                break;
            case AnisotropicFiltering::Enable:
                break;
            case AnisotropicFiltering::ForceEnable:
                // With a texture level of 2 and a driver limit of 16 this gives 9; with a limit of
                // 8 the clamp below brings it down to 8.
                level = std::max(level, 9.0f);
                break;
        }
        glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        std::clamp(level, 1.0f, maxAnisotropy_));
    }
}

void GlTextureCache::Upload(const Texture2D& texture, Entry& entry) {
    if (!texture.isReadable()) return;  // its pixels went to a copy that is gone
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const void* data = texture.GetPixels32().data();
    // Equal size reuses the existing storage; a new entry is 0 by 0 and so takes the allocating
    // branch.
    if (entry.width == texture.width() && entry.height == texture.height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, data);
        entry.width = texture.width();
        entry.height = texture.height();
    }
    ApplySampling(GL_TEXTURE_2D, texture);
    // The smaller levels are derived from level 0, so they are rebuilt after each upload of it.
    if (texture.mipChain()) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTextureCache::Upload(const Cubemap& texture, Entry& entry) {
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The face number is added to the +X target, so CubemapFace has to follow GL's order: +X, -X,
    // +Y, -Y, +Z, -Z.
    for (int f = 0; f < 6; ++f) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, texture.width(),
                     texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.facePixels(static_cast<CubemapFace>(f)).data());
    }
    ApplySampling(GL_TEXTURE_CUBE_MAP, texture);
}

}  // namespace engine
