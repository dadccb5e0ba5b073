#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderTexture;
class Renderer;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class RenderingPath { VertexLit, Forward };

// A view into the scene. Everything here is plain math that works headless: projection,
// world-to-screen and back, and the per-layer culling decisions a renderer applies. Screen
// points are pixels with the origin at the lower left; z is the distance in front of the camera.
class Camera : public Component {
public:
    static constexpr int kLayers = 32;

    ~Camera() override;

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float metres);
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float metres);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height
    void SetOrthographicSize(float size);
    // Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    // Whether objects on `layer` (0..31) are in the culling mask.
    bool SeesLayer(int layer) const { return (cullingMask_ & (1 << layer)) != 0; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    // Normalised viewport on the target (0..1, origin lower left).
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    RenderingPath renderingPath() const { return renderingPath_; }
    void SetRenderingPath(RenderingPath path) { renderingPath_ = path; }

    // Draw into this texture instead of the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) {
        targetTexture_ = std::move(target);
    }

    // Per-layer draw distances in metres; 0 means the far plane. Spherical culling measures the
    // straight distance to the object, otherwise the depth along the view direction.
    const std::array<float, kLayers>& layerCullDistances() const { return layerCullDistances_; }
    void SetLayerCullDistances(const std::array<float, kLayers>& distances);
    bool layerCullSpherical() const { return layerCullSpherical_; }
    void SetLayerCullSpherical(bool spherical) { layerCullSpherical_ = spherical; }
    // The distance beyond which objects of `layer` are not drawn.
    float CullDistance(int layer) const;

    // Width over height; follows the target unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.0f; }
    // The viewport in target pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to view space (left-handed, looking along +z) and view to GL clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Whether this camera would draw `renderer` now: enabled and running, in the culling mask,
    // within its layer's distance and inside the view.
    bool WouldRender(const Renderer& renderer) const;

    // Draws this camera now, even when it is disabled: through the GL back-end when there is
    // one, and into its target texture on the CPU as well, where read-backs come from. Running
    // cameras with a target also draw every frame on their own (on the GPU only).
    void Render();

    // The first running camera tagged "MainCamera", or null.
    static Camera* main();
    // Running cameras in depth order (then the order they started).
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> running_;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    int cullingMask_ = ~0;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
    Rect rect_{0, 0, 1, 1};
    RenderingPath renderingPath_ = RenderingPath::Forward;
    std::shared_ptr<RenderTexture> targetTexture_;
    std::array<float, kLayers> layerCullDistances_{};
    bool layerCullSpherical_ = false;
    float aspectOverride_ = 0.0f;
};

}  // namespace engine
