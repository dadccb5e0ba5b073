/*
 * Converts points between world, viewport and screen space, and keeps the list of running cameras
 * that main and allCameras read. pixelRect turns the normalised viewport into target pixels, and
 * the aspect, projection and screen conversions build on it. Matrices are worked out anew on each
 * call, so a new target or screen size counts at once. Drawing is handed to the render back-end
 * and the software rasterizer.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/CullingView.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {
namespace {

bool Positive(float v) {
    // NaN and infinity are both refused; infinity alone would pass the v > 0 test.
    return std::isfinite(v) && v > 0.0f;
}

void Refuse(const char* what, float value) {
    Debug::LogError(std::string("Camera.") + what + ": " + std::to_string(value) + " refused");
}

}  // namespace

Camera::~Camera() {
    // running_ holds raw pointers, so the camera must be gone from it before its memory is.
    // Erasing one that is not listed does nothing.
    std::erase(running_, this);
}

void Camera::OnEnable() {
    // Enabling twice must not list the camera twice, or allCameras would return it twice.
    if (std::find(running_.begin(), running_.end(), this) == running_.end())
        running_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(running_, this);
}

void Camera::SetFieldOfView(float degrees) {
    // A refused value is logged and the old one kept. At 180 degrees the tangent of the half
    // angle, which a perspective projection needs, has no finite value.
    if (!Positive(degrees) || degrees >= 180.0f) return Refuse("fieldOfView", degrees);
    fieldOfView_ = degrees;
}

void Camera::SetNearClipPlane(float metres) {
    if (!Positive(metres)) return Refuse("nearClipPlane", metres);
    nearClipPlane_ = metres;
}

void Camera::SetFarClipPlane(float metres) {
    if (!Positive(metres)) return Refuse("farClipPlane", metres);
    farClipPlane_ = metres;
}

void Camera::SetOrthographicSize(float size) {
    if (!Positive(size)) return Refuse("orthographicSize", size);
    orthographicSize_ = size;
}

void Camera::SetLayerCullDistances(const std::array<float, kLayers>& distances) {
    for (size_t i = 0; i < distances.size(); ++i) {
        // Negative and non-finite distances become 0, which CullDistance reads as "use the far
        // plane".
        layerCullDistances_[i] = std::isfinite(distances[i]) ? std::max(distances[i], 0.0f) : 0.0f;
    }
}

float Camera::CullDistance(int layer) const {
    if (layer < 0 || layer >= kLayers) return farClipPlane_;
    const float d = layerCullDistances_[static_cast<size_t>(layer)];
    // A layer's distance can only shorten the view: with the far plane at 1000, 200 stays 200,
    // while 5000 and 0 both give 1000.
    return d > 0.0f ? std::min(d, farClipPlane_) : farClipPlane_;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture_ ? targetTexture_->width() : Screen::width());
    const float h =
        static_cast<float>(targetTexture_ ? targetTexture_->height() : Screen::height());
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    // The far edges are clamped no lower than the near ones, so the size never turns negative. A
    // rect with x 0.75 and width 0.5 is cut to 0.75..1, a quarter of the target's width.
    const float x1 = std::clamp(rect_.xMax(), x0, 1.0f), y1 = std::clamp(rect_.yMax(), y0, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const {
    // At least 1, even for an empty viewport, whereas pixelRect itself may report a width of 0.
    return std::max(1, Mathf::RoundToInt(pixelRect().width));
}
int Camera::pixelHeight() const {
    return std::max(1, Mathf::RoundToInt(pixelRect().height));
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const Rect r = pixelRect();
    // An empty viewport counts as square, which avoids dividing by zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The object's scale is left out, so scaling it does not stretch the view and view z stays a
    // distance in world units.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float h = orthographicSize_, w = orthographicSize_ * aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane_, farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
    const Matrix4x4 p = projectionMatrix();
    const float x = p.at(0, 0) * view.x + p.at(0, 3);
    const float y = p.at(1, 1) * view.y + p.at(1, 3);
    // A perspective view divides by the depth, an orthographic one does not. The returned z is
    // this view depth, not a clip-space depth.
    const float w = orthographic_ ? 1.0f : view.z;
    // A point level with the camera has no projection, so the viewport's centre at depth 0 stands
    // for it.
    if (w == 0.0f) return {0.5f, 0.5f, 0.0f};
    // Behind a perspective camera the division by a negative depth mirrors x and y, so callers
    // should check that z is positive before using them.
    return {(x / w + 1.0f) * 0.5f, (y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Matrix4x4 p = projectionMatrix();
    const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    const float w = orthographic_ ? 1.0f : viewport.z;
    // Undoes WorldToViewportPoint step by step: viewport x 0.75 is 0.5 in -1..1, multiplied by the
    // depth and divided by the projection's scale. The input z must therefore be a view depth.
    const Vector3 view{(ndcX * w - p.at(0, 3)) / p.at(0, 0), (ndcY * w - p.at(1, 3)) / p.at(1, 1),
                       viewport.z};
    return transform()->position() + transform()->rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // An empty viewport divides by 1 instead of 0.
    const float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return ViewportToWorldPoint({(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The z passed in is ignored. Joining a near-plane and a far-plane point serves both
    // projections: rays spread out in perspective and run parallel in orthographic.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane_});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Rect r = pixelRect();
    const float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return ViewportPointToRay({(screen.x - r.x) / w, (screen.y - r.y) / h, 0.0f});
}

bool Camera::WouldRender(const Renderer& renderer) const {
    if (!isActiveAndEnabled() || !renderer.isActiveAndEnabled()) return false;
    return CullingView(*this).Sees(*renderer.gameObject(), renderer.bounds());
}

// Into a texture the CPU draws as well, GPU or not: a read-back is the CPU's picture
// (RenderTexture::ReadActive), which must hold every draw asked for.
void Camera::Render() {
    // With neither a back-end nor a target texture, the call draws nothing.
    if (RenderBackend* backend = RenderBackend::current()) backend->RenderCamera(*this);
    if (targetTexture_) SoftwareRasterizer::Render(*this, *targetTexture_);
}

Camera* Camera::main() {
    // The list is in the order cameras were enabled, so with several tagged cameras the
    // longest-running one wins, whatever its depth.
    for (Camera* camera : running_) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> sorted = running_;
    // Sorts a copy, leaving the order main relies on as it is; the stable sort keeps cameras of
    // equal depth in that order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return sorted;
}

}  // namespace engine
