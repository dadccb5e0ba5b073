#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };
enum class TextureDimension { Tex2D, Cube };

// Base of every image a material can sample. The GL back-end keeps one GPU copy per texture and
// uploads again whenever version() changes, so CPU edits show after Apply().
class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() {
        if (destroyHook_) destroyHook_(this);
    }

    virtual TextureDimension dimension() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    int anisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int level) { anisoLevel_ = level; }
    bool mipChain() const { return mipChain_; }

    // Changes when the texture is created, resized, loaded or applied.
    std::uint64_t version() const { return version_; }

    // Told about every texture that goes away, so a GPU copy can be freed with it.
    using DestroyHook = std::function<void(const Texture*)>;
    static void SetDestroyHook(DestroyHook hook) { destroyHook_ = std::move(hook); }

protected:
    void BumpVersion() { version_ = ++versionCounter_; }
    void SetMipChain(bool mipChain) { mipChain_ = mipChain; }

private:
    // Process-wide, so a texture replaced at the same address never repeats a version.
    static inline std::uint64_t versionCounter_ = 0;
    static inline DestroyHook destroyHook_;
    std::string name_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    int anisoLevel_ = 1;
    bool mipChain_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace engine
