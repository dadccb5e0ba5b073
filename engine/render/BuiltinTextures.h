#pragma once

#include <memory>

#include "engine/render/Texture2D.h"

namespace engine {

// Small textures the renderer draws with when content gives none.
class BuiltinTextures {
public:
    static std::shared_ptr<Texture2D> white();
    // White with a round, soft-edged alpha: particles and flare glows.
    static std::shared_ptr<Texture2D> softDisc();
};

}  // namespace engine
