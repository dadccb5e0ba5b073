/*
 * Checks a camera's projection, culling, ordering and settings against results worked out by hand.
 * The fixture fixes the screen size first, since the expected pixels depend on it, and its helpers
 * place tagged cameras and boxes through the same public calls a game uses. Projection is tested
 * forwards against known edges and then backwards by a round trip, while culling is asked of the
 * camera through WouldRender, so no picture has to be drawn.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // Gives an aspect ratio of 4:3, which the half widths and pixel positions expected below are
    // built on.
    void SetUp() override { Screen::SetResolution(800, 600); }

    // The camera gets the "MainCamera" tag, so a test that wants one Camera::main() ignores has to
    // change the tag afterwards.
    Camera* MakeCamera(const Vector3& position,
                       const Quaternion& rotation = Quaternion::identity()) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }

    // The renderer needs both a mesh and a material; the layer is what the culling mask and the
    // layer distances are looked up by.
    MeshRenderer* MakeBox(const Vector3& position, int layer) {
        GameObject* go = GameObject::Create("box");
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>(MeshBuilder::Box());
        return go->AddComponent<MeshRenderer>(std::make_shared<Material>());
    }

    Runtime runtime_;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, WorldToScreenPointPutsTheViewEdgesAtTheScreenEdges) {
    Camera* camera = MakeCamera({0, 1, -10});
    // Half of the default 60 degree vertical field of view, at a depth of 10: tan(30°) * 10 is
    // about 5.77 units up and, times 800 / 600, about 7.70 units sideways. Those offsets must land
    // exactly on the screen's edges, with y = 600 at the top.
    const float halfHeight = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
    const float halfWidth = halfHeight * 800.0f / 600.0f;
    ExpectNear(camera->WorldToScreenPoint({0, 1, 0}), {400, 300, 10}, 1e-3f);
    ExpectNear(camera->WorldToScreenPoint({halfWidth, 1, 0}), {800, 300, 10}, 1e-2f);
    ExpectNear(camera->WorldToScreenPoint({-halfWidth, 1 + halfHeight, 0}), {0, 600, 10}, 1e-2f);
    // Behind the camera the depth is negative, so callers can tell it is not on screen.
    EXPECT_LT(camera->WorldToScreenPoint({0, 1, -20}).z, 0.0f);
}

TEST_F(CameraTest, ScreenPointsAndRaysInvertTheProjection) {
    // A turn about all three axes, so a swapped axis or a wrong rotation order cannot cancel out
    // in the round trip.
    Camera* camera = MakeCamera({3, 4, -5}, Quaternion::Euler(20, -35, 5));
    camera->SetFieldOfView(50);
    const Vector3 points[] = {{0, 0, 0}, {2, 1, 3}, {-4, 2, 8}, {1, -1, 20}};
    for (const Vector3& p : points) {
        const Vector3 screen = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f);
        const Ray ray = camera->ScreenPointToRay(screen);
        // The distance along the ray to the spot nearest p. This holds only for a direction of
        // unit length, so the check covers that too.
        const float along = Vector3::Dot(p - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), p, 1e-3f);
        // Rays start on the near plane, not at the camera. A slanted ray reaches that plane after
        // near / cos(angle): with near 0.3 and a ray 25 degrees off the axis, 0.3 / 0.906 is about
        // 0.331.
        EXPECT_NEAR(
            Vector3::Distance(ray.origin, camera->transform()->position()),
            camera->nearClipPlane() / Vector3::Dot(ray.direction, camera->transform()->forward()),
            1e-3f);
    }
}

TEST_F(CameraTest, OrthographicViewSpansTwiceItsSize) {
    Camera* camera = MakeCamera({0, 0, -10});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2);
    // The size is half the view's height, so the top right corner is at x = 2 * 800 / 600, about
    // 2.67, and y = 2. The depth is 5 - (-10) = 15 and does not affect x or y.
    ExpectNear(camera->WorldToScreenPoint({2 * 800.0f / 600.0f, 2, 5}), {800, 600, 15}, 1e-2f);
    const Ray ray = camera->ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.direction, Vector3::forward(), 1e-5f);
    // Orthographic rays are parallel, so the pixel moves the origin instead of the direction:
    // pixel (0, 0) starts at the lower left corner of the near plane.
    ExpectNear(ray.origin, {-2 * 800.0f / 600.0f, -2, -10 + camera->nearClipPlane()}, 1e-3f);
}

TEST_F(CameraTest, LayerDistancesMaskAndViewDecideWhatIsDrawn) {
    Camera* camera = MakeCamera({0, 0, 0});
    // Entries left at zero set no limit of their own; those layers are drawn up to the far plane,
    // as the layer 0 cases show.
    std::array<float, Camera::kLayers> distances{};
    distances[13] = 100;
    distances[14] = 200;
    camera->SetLayerCullDistances(distances);
    // Clears bit 5 and leaves the other layers visible.
    camera->SetCullingMask(~(1 << 5));
    const struct {
        const char* what;
        Vector3 position;
        int layer;
        bool planar, spherical;
    } cases[] = {
        {"small layer, near", {0, 0, 90}, 13, true, true},
        {"small layer, far", {0, 0, 150}, 13, false, false},
        {"medium layer at the same distance", {0, 0, 150}, 14, true, true},
        {"default layer uses the far plane", {0, 0, 990}, 0, true, true},
        {"beyond the far plane", {0, 0, 1100}, 0, false, false},
        {"masked layer", {0, 0, 10}, 5, false, false},
        {"behind the camera", {0, 0, -10}, 0, false, false},
        {"off to the side, planar depth 90, straight distance 103", {50, 0, 90}, 13, true, false},
    };
    // Planar culling compares the depth along the view direction, spherical culling the straight
    // distance. Only the last case tells them apart: its depth of 90 is under the limit of 100,
    // but sqrt(50² + 90²) is about 103.
    for (bool spherical : {false, true}) {
        camera->SetLayerCullSpherical(spherical);
        for (const auto& c : cases) {
            MeshRenderer* box = MakeBox(c.position, c.layer);
            EXPECT_EQ(camera->WouldRender(*box), spherical ? c.spherical : c.planar)
                << c.what << (spherical ? " (spherical)" : " (planar)");
            Object::DestroyImmediate(box->gameObject());
        }
    }
}

TEST_F(CameraTest, InactiveRenderersAndCamerasDrawNothing) {
    Camera* camera = MakeCamera({0, 0, 0});
    MeshRenderer* box = MakeBox({0, 0, 10}, 0);
    EXPECT_TRUE(camera->WouldRender(*box));
    box->SetEnabled(false);
    EXPECT_FALSE(camera->WouldRender(*box));
    // A disabled renderer also leaves the global list, so code that walks the list never meets it.
    EXPECT_TRUE(std::find(Renderer::all().begin(), Renderer::all().end(), box) ==
                Renderer::all().end());
    // Each switch is turned back on before the next goes off, so each refusal has a single cause.
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(camera->WouldRender(*box));
    box->gameObject()->SetActive(true);
    camera->SetEnabled(false);
    EXPECT_FALSE(camera->WouldRender(*box));
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainIsTheTaggedCameraAndAllCamerasFollowDepth) {
    Camera* first = MakeCamera({0, 0, 0});
    first->gameObject()->SetTag("Untagged");
    // The camera made first gets the higher depth, so the order checked below cannot come from
    // creation order.
    first->SetDepth(5);
    Camera* tagged = MakeCamera({0, 0, 0});
    tagged->SetDepth(-1);
    EXPECT_EQ(Camera::main(), tagged);
    const std::vector<Camera*> all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], tagged);
    EXPECT_EQ(all[1], first);
}

TEST_F(CameraTest, BadSettingsAreRefused) {
    Camera* camera = MakeCamera({0, 0, 0});
    camera->SetFieldOfView(0);
    camera->SetFieldOfView(NAN);
    camera->SetNearClipPlane(-1);
    camera->SetOrthographicSize(0);
    // Exact comparison works because refused values leave the defaults untouched; a stored NaN
    // would fail it, as NaN equals nothing.
    EXPECT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_EQ(camera->nearClipPlane(), 0.3f);
    EXPECT_EQ(camera->orthographicSize(), 5.0f);
}

}  // namespace
}  // namespace engine
