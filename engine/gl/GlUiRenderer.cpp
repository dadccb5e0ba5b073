/*
 * Turns the UI's quad list into as few draw calls as its order allows. Draw takes the longest run
 * of neighbours that SameBatch accepts, sets texture and scissor from the run's first quad, then
 * streams the whole run. Equal quads further on are not pulled forward, since that would change
 * what overlaps what.
 */
#include "engine/gl/GlUiRenderer.h"

#include <cmath>

#include "engine/gl/GlSurfaceProgram.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// Clip rectangles count only when both quads are clipped; an unclipped quad's rectangle is
// ignored.
bool SameBatch(const UiQuad& a, const UiQuad& b) {
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

}  // namespace

int GlUiRenderer::Draw(const UiDrawList& list, int width, int height) {
    if (list.empty()) return 0;
    // The list is in top-left pixels, y down.
    const Matrix4x4 ortho =
        Matrix4x4::Orthographic(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    int calls = 0;
    size_t begin = 0;
    while (begin < list.size()) {
        size_t end = begin + 1;
        while (end < list.size() && SameBatch(list[begin], list[end])) ++end;
        const UiQuad& first = list[begin];
        surface_.SetOverlay(textures_.Get(first.texture), ortho);
        if (first.clipped) {
            glEnable(GL_SCISSOR_TEST);
            const int x0 = static_cast<int>(std::floor(first.clip.xMin()));
            // The scissor origin is bottom-left while the list counts down from the top: at height
            // 600, a clip ending at y = 150 starts at 450.
            const int y0 = static_cast<int>(std::floor(height - first.clip.yMax()));
            glScissor(x0, y0, static_cast<int>(std::ceil(first.clip.width)),
                      static_cast<int>(std::ceil(first.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        quads_.Clear();
        for (size_t i = begin; i < end; ++i) {
            const UiQuad& q = list[i];
            quads_.Add({Vector3(q.positions[0].x, q.positions[0].y, 0),
                        Vector3(q.positions[1].x, q.positions[1].y, 0),
                        Vector3(q.positions[2].x, q.positions[2].y, 0),
                        Vector3(q.positions[3].x, q.positions[3].y, 0)},
                       q.uvs, q.color);
        }
        quads_.Draw();
        ++calls;
        begin = end;
    }
    // A scissor left on would also cut later clears and blits.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    return calls;
}

}  // namespace engine
