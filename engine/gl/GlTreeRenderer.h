#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/gl/GlSurfaceProgram.h"

namespace engine {

class GlTextureCache;
class Terrain;
class Texture2D;

// Draws a terrain's trees: a tree model within the billboard distance, a flat card that turns
// about its trunk to face the viewer out to the tree distance, and both dissolving into each
// other over the cross-fade length (a screen-door pattern, so nothing needs sorting). One
// instanced draw call for the models and one for the cards.
class GlTreeRenderer {
public:
    explicit GlTreeRenderer(GlTextureCache& textures);
    ~GlTreeRenderer();
    GlTreeRenderer(const GlTreeRenderer&) = delete;
    GlTreeRenderer& operator=(const GlTreeRenderer&) = delete;

    bool valid() const { return models_.valid() && cards_.valid(); }
    // The draw calls it made.
    int Draw(const Terrain& terrain, const GlFrame& frame);

private:
    struct Instance {
        float x, y, z, height;  // the foot, m
        float width, fade, unused0, unused1;
        float r, g, b, a;  // the tint
    };
    void BuildModel();
    void BuildCard();
    void SetInstances(GLuint vao) const;
    void Sort(const Terrain& terrain, const GlFrame& frame);
    int DrawModels(const GlFrame& frame);
    int DrawCards(const GlFrame& frame);

    GlTextureCache& textures_;
    GlProgramVariants models_;
    GlProgramVariants cards_;
    GLuint modelVao_ = 0, modelVbo_ = 0, modelIbo_ = 0;
    GLsizei modelIndices_ = 0;
    GLuint cardVao_ = 0, cardVbo_ = 0;
    GLuint modelInstances_ = 0, cardInstances_ = 0;
    std::shared_ptr<Texture2D> cardPicture_;
    std::vector<Instance> nearTrees_;
    std::vector<Instance> farTrees_;
};

}  // namespace engine
