/*
 * Draws a terrain's trees from two lists that are refilled on each Draw. Sort measures the
 * distance from the camera to each tree and writes an instance into the near list, the far list or
 * both, with a fade weight for the dissolve. DrawModels and DrawCards then upload their list and
 * draw it with one instanced call, so Sort has to run before them. The constructor ties the
 * instance buffers to the vertex arrays once; later frames only replace the buffers' contents.
 */
#include "engine/gl/GlTreeRenderer.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/math/Mathf.h"
#include "engine/render/Terrain.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr int kSides = 8;
constexpr int kCardWidth = 64, kCardHeight = 128;

// The shared pieces stand before the body because GLSL needs functions and inputs declared before
// they are used.
std::vector<const char*> VertexParts(const char* body) {
    return {glsl::kSunLightFunction, glsl::kTreeInstanceInputs, body};
}

std::vector<const char*> FragmentParts(const char* body) {
    return {glsl::kFogFunction, glsl::kScreenDoorFunction, body};
}

// Nine packed floats; the offsets 0, 3 and 6 in BuildModel count floats in this layout, so the two
// must change together.
struct Vertex {
    float x, y, z, nx, ny, nz, r, g, b;
};

// A ring of `kSides` corners at height y with radius r, for the trunk and the crown's cones.
void Cone(std::vector<Vertex>& v, std::vector<GLuint>& index, float y0, float r0, float y1,
          float r1, Vector3 colour) {
    // The radius lost per unit of height is the upward part of the normal. The top cone goes from
    // 0.38 to 0 over 0.4, giving 0.95 before normalising; the trunk gives about 0.02, almost
    // level. y0 and y1 must differ.
    const float slope = (r0 - r1) / (y1 - y0);
    for (int s = 0; s < kSides; ++s) {
        const float a0 = Mathf::PI * 2.0f * s / kSides, a1 = Mathf::PI * 2.0f * (s + 1) / kSides;
        const float am = 0.5f * (a0 + a1);
        // One normal, taken at the middle angle, serves the whole side and makes it look flat.
        // Neighbouring sides therefore can't share corners: a cone takes 32 vertices and 48
        // indices.
        const Vector3 n = Vector3(std::sin(am), slope, std::cos(am)).normalized();
        // Indices start from the vertices already present, so several cones can go into one mesh.
        const auto base = static_cast<GLuint>(v.size());
        for (const auto& [a, y, r] : {std::tuple(a0, y0, r0), std::tuple(a1, y0, r0),
                                     std::tuple(a1, y1, r1), std::tuple(a0, y1, r1)})
            v.push_back(
                {std::sin(a) * r, y, std::cos(a) * r, n.x, n.y, n.z, colour.x, colour.y, colour.z});
        // Clockwise seen from outside, as the renderer's front faces are.
        index.insert(index.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
}

// A trunk and a crown of leaves on a transparent ground: the far trees' card.
std::shared_ptr<Texture2D> PaintCard() {
    auto card = std::make_shared<Texture2D>(kCardWidth, kCardHeight, TextureFormat::RGBA32, false);
    card->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < kCardHeight; ++y) {
        for (int x = 0; x < kCardWidth; ++x) {
            // Samples at texel centres, in the same ranges as the card's corners: u runs from
            // about -0.49 to 0.49, and v from just above 0 at the foot to just below 1.
            const float u = (x + 0.5f) / kCardWidth - 0.5f, v = (y + 0.5f) / kCardHeight;
            Color c(0, 0, 0, 0);
            if (std::fabs(u) < 0.06f && v < 0.4f) c = Color(0.36f, 0.26f, 0.17f, 1.0f);
            // An ellipse centred at v = 0.62, reaching 0.4 up and down and about 0.45 to each
            // side. On the middle line it starts at v = 0.22 and, being painted second, covers the
            // trunk from there up.
            const float crown = (u * u) / 0.2f + (v - 0.62f) * (v - 0.62f) / 0.16f;
            if (crown < 1.0f) {
                // Leaves brighten with height, from 0.75 at v = 0.3 to about 0.92 at the top.
                const float shade = 0.75f + 0.25f * (v - 0.3f);
                c = Color(0.22f * shade, 0.45f * shade, 0.18f * shade, 1.0f);
            }
            card->SetPixel(x, y, c);
        }
    }
    card->Apply();
    return card;
}

}  // namespace

GlTreeRenderer::GlTreeRenderer(GlTextureCache& textures)
    : textures_(textures),
      models_("trees", VertexParts(glsl::kTreeVertex), FragmentParts(glsl::kTreeFragment)),
      cards_("tree cards", VertexParts(glsl::kTreeCardVertex),
             FragmentParts(glsl::kTreeCardFragment),
             [](GlProgram& program) { program.Set("uCard", 0); }) {
    // Both instance buffers must exist before the Build calls, which record them in the vertex
    // arrays.
    glGenBuffers(1, &modelInstances_);
    glGenBuffers(1, &cardInstances_);
    BuildModel();
    BuildCard();
    cardPicture_ = PaintCard();
}

// The card picture's GL copy belongs to the texture cache, so it isn't deleted here.
GlTreeRenderer::~GlTreeRenderer() {
    glDeleteVertexArrays(1, &modelVao_);
    glDeleteVertexArrays(1, &cardVao_);
    const GLuint buffers[] = {modelVbo_, modelIbo_, cardVbo_, modelInstances_, cardInstances_};
    glDeleteBuffers(5, buffers);
}

// Per-instance attributes 4 to 6 from the bound instance buffer.
void GlTreeRenderer::SetInstances(GLuint vao) const {
    // Expects the instance buffer to be bound to GL_ARRAY_BUFFER, since glVertexAttribPointer
    // records that binding, and leaves `vao` bound. An Instance is 48 bytes, read as three groups
    // of four floats at bytes 0, 16 and 32; reordering its fields changes what the shaders
    // receive.
    glBindVertexArray(vao);
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(i * 4 * sizeof(float)));
        // A divisor of 1 moves on once per tree rather than once per vertex.
        glVertexAttribDivisor(4 + i, 1);
    }
}

// One metre tall and one across: the instance scales it.
void GlTreeRenderer::BuildModel() {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    const Vector3 bark(0.36f, 0.26f, 0.17f), leaves(0.22f, 0.45f, 0.18f);
    // The parts overlap in height, 0.3 to 0.45 and 0.6 to 0.75, so no gap shows between them. The
    // widest radius, 0.5, makes the model one across.
    Cone(vertices, indices, 0.0f, 0.05f, 0.45f, 0.04f, bark);
    Cone(vertices, indices, 0.3f, 0.5f, 0.75f, 0.28f, leaves);
    Cone(vertices, indices, 0.6f, 0.38f, 1.0f, 0.0f, leaves * 1.1f);
    modelIndices_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &modelVao_);
    glGenBuffers(1, &modelVbo_);
    glGenBuffers(1, &modelIbo_);
    glBindVertexArray(modelVao_);
    glBindBuffer(GL_ARRAY_BUFFER, modelVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    const struct {
        GLuint location;
        int offset;
    } attributes[] = {{0, 0}, {1, 3}, {3, 6}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(a.offset * sizeof(float)));
    }
    // The index buffer binding is stored in the vertex array, so modelVao_ must still be bound
    // here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, modelIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, modelInstances_);
    SetInstances(modelVao_);
    glBindVertexArray(0);
}

// The card's corners as (across, up), -0.5..0.5 and 0..1.
void GlTreeRenderer::BuildCard() {
    // The corners go round the edge in order, as the four-vertex triangle fan in DrawCards needs.
    const float corners[] = {-0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, -0.5f, 1.0f};
    glGenVertexArrays(1, &cardVao_);
    glGenBuffers(1, &cardVbo_);
    glBindVertexArray(cardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, cardVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, cardInstances_);
    SetInstances(cardVao_);
    glBindVertexArray(0);
}

// Models up to the billboard distance, cards from there to the tree distance, both over the
// cross-fade length beyond the billboard distance.
void GlTreeRenderer::Sort(const Terrain& terrain, const GlFrame& frame) {
    nearTrees_.clear();
    farTrees_.clear();
    const Vector3 origin = terrain.GetPosition();
    const float billboard = terrain.treeBillboardDistance();
    // The floor keeps the division below valid when the cross-fade length is zero; the change then
    // happens within a millimetre.
    const float fade = std::max(terrain.treeCrossFadeLength(), 0.001f);
    const float far = terrain.treeDistance();
    for (const TreeInstance& tree : terrain.terrainData()->treeInstances()) {
        const Vector3 foot = origin + tree.position;
        const float d = Vector3::Distance(foot, frame.cameraPosition);
        if (d >= far) continue;
        Instance instance{foot.x, foot.y, foot.z,       tree.height,  tree.width,   1.0f,
                          0,      0,      tree.color.r, tree.color.g, tree.color.b, 1.0f};
        // With a billboard distance of 50 and a fade of 10, a tree at 54 has t = 0.4 and goes into
        // both lists, the model at 0.6 and the card at 0.4. Up to 50 it is a model only, from 60 a
        // card only.
        const float t = Mathf::Clamp01((d - billboard) / fade);
        if (t < 1.0f) {
            instance.fade = 1.0f - t;
            nearTrees_.push_back(instance);
        }
        if (t > 0.0f) {
            instance.fade = t;
            farTrees_.push_back(instance);
        }
    }
}

int GlTreeRenderer::DrawModels(const GlFrame& frame) {
    if (nearTrees_.empty()) return 0;
    models_.Use(frame.fog, frame);
    glBindBuffer(GL_ARRAY_BUFFER, modelInstances_);
    // Replacing the whole store lets the driver hand out fresh memory while the GPU still reads
    // the previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nearTrees_.size() * sizeof(Instance)),
                 nearTrees_.data(), GL_STREAM_DRAW);
    glBindVertexArray(modelVao_);
    glDrawElementsInstanced(GL_TRIANGLES, modelIndices_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(nearTrees_.size()));
    glBindVertexArray(0);
    return 1;
}

int GlTreeRenderer::DrawCards(const GlFrame& frame) {
    if (farTrees_.empty()) return 0;
    cards_.Use(frame.fog, frame);
    // Unit 0 is the one uCard was set to. It is selected before Get, which may itself bind
    // textures on the active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(cardPicture_.get()));
    glBindBuffer(GL_ARRAY_BUFFER, cardInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(farTrees_.size() * sizeof(Instance)),
                 farTrees_.data(), GL_STREAM_DRAW);
    // The card is a single flat sheet, so it is drawn whichever way its corners wind; culling is
    // turned on again afterwards, as Draw had set it.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(cardVao_);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(farTrees_.size()));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    return 1;
}

int GlTreeRenderer::Draw(const Terrain& terrain, const GlFrame& frame) {
    if (!terrain.terrainData() || terrain.terrainData()->treeInstances().empty()) return 0;
    Sort(terrain, frame);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    return DrawModels(frame) + DrawCards(frame);
}

}  // namespace engine
