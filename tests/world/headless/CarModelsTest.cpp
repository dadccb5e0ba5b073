/*
 * Checks the generated car, tyre and prop meshes and the object trees built from them, without
 * drawing anything. Cars are numbered from 1 to kCount, while tyres and civilian styles count from
 * 0. The tests compare what the builders return with the catalogue's designs and with what other
 * code relies on: child names, wheel order, texture layout and outward faces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarBodyMesh.h"
#include "world/CarCatalog.h"
#include "world/CarModels.h"
#include "world/PropMeshes.h"
#include "world/TireModels.h"

namespace {

using engine::Vector3;

class CarModelsTest : public ::testing::Test {
protected:
    // Builds the whole tree inside one ConstructionScope, which closes on return, so callers
    // receive a finished car. The car stays in runtime_ until it is destroyed.
    city::CarParts Build(int n) {
        engine::ConstructionScope scope;
        return city::CarModels::Build(n);
    }
    engine::Runtime runtime_;
};

TEST_F(CarModelsTest, HierarchyTheDrivingCodeFinds) {
    for (int n = 1; n <= city::CarModels::kCount; ++n) {
        SCOPED_TRACE("car " + std::to_string(n));
        const city::CarParts car = Build(n);
        EXPECT_EQ(car.root->name(), "Car" + std::to_string(n));
        ASSERT_EQ(car.root->transform()->Find("Body"), car.body->transform());
        ASSERT_EQ(car.bodyRenderer->sharedMaterials().size(), 4u);
        const auto& paint = car.bodyRenderer->sharedMaterials()[car.bodyMaterialIndex];
        EXPECT_NE(paint->mainTexture(), nullptr);
        EXPECT_NE(paint->GetTexture("_Cube"), nullptr);
        for (int w = 0; w < 4; ++w) {
            engine::Transform* wheel = car.wheels[w];
            ASSERT_EQ(car.root->transform()->Find(city::CarModels::kWheelNames[w]), wheel);
            // Height and scale both equal the radius, so a tyre modelled with radius 1 just
            // touches the root's y = 0.
            EXPECT_NEAR(wheel->localPosition().y, car.wheelRadius, 1e-4f);
            EXPECT_NEAR(wheel->localScale().x, car.wheelRadius, 1e-4f)
                << "the wheel carries the radius";
            ASSERT_GE(wheel->childCount(), 1);
            EXPECT_NE(wheel->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>(),
                      nullptr);
            const bool right = wheel->localPosition().x > 0.0f;
            // Wheel order: odd indices are on the right, and 0 comes ahead of 2, so the front pair
            // is first.
            EXPECT_EQ(right, w % 2 == 1);
            // The mirroring is on the tyre child, which leaves the wheel's own scale free to carry
            // the radius.
            EXPECT_EQ(wheel->GetChild(0)->localScale().x < 0.0f, right)
                << "right tyres are mirrored";
        }
        EXPECT_GT(car.wheels[0]->localPosition().z, car.wheels[2]->localPosition().z)
            << "front ahead of rear";
        ASSERT_EQ(static_cast<int>(car.lightBars.size()), car.design->lightBars);
        for (const city::CarLightBar& bar : car.lightBars) {
            for (engine::Transform* lens :
                 {bar.red, bar.red2, bar.white, bar.white2, bar.blue, bar.blue2}) {
                ASSERT_NE(lens, nullptr);
                EXPECT_EQ(lens->parent(), bar.root->transform());
            }
            // A negative product means the two lenses lie on opposite sides of the bar's centre.
            EXPECT_LT(bar.red->localPosition().x * bar.blue->localPosition().x, 0.0f)
                << "red and blue apart";
            EXPECT_NEAR(bar.root->transform()->localPosition().y, car.design->height, 1e-4f)
                << "on the roof";
        }
        // Removed at once, because no frame runs in this loop to complete a deferred destroy.
        engine::Object::DestroyImmediate(car.root);
    }
}

TEST_F(CarModelsTest, TenDistinctCars) {
    std::set<std::tuple<int, int, int, int, float, float, float>> seen;
    for (int n = 1; n <= city::CarModels::kCount; ++n) {
        const city::CarDesign& s = city::CarCatalog::Design(n);
        const Vector3 size = city::CarModels::BodyMesh(n)->bounds().size();
        // Multiplying by 20 and truncating sorts sizes into 5 cm steps: 1.84 m gives 36 and 1.86 m
        // gives 37. Two cars count as the same only if shape, all three steps and the paint colour
        // agree.
        seen.insert({static_cast<int>(s.shape), static_cast<int>(size.x * 20),
                     static_cast<int>(size.y * 20), static_cast<int>(size.z * 20), s.body.r,
                     s.body.g, s.body.b});
        EXPECT_NEAR(size.z, s.length, 0.03f);  // the lamps stand a centimetre proud
        EXPECT_NEAR(size.x, s.width, 0.01f);
    }
    EXPECT_EQ(seen.size(), 10u);
}

// The painting tool paints by texture coordinate: the body must use the whole texture, keep
// each side to its own half, and every face must look outwards.
TEST_F(CarModelsTest, BodyUnwrapAndFacesForPainting) {
    for (int n = 1; n <= city::CarModels::kCount; ++n) {
        SCOPED_TRACE("car " + std::to_string(n));
        const auto mesh = city::CarModels::BodyMesh(n);
        const auto& v = mesh->vertices();
        const auto& uv = mesh->uv();
        const auto& normals = mesh->normals();
        ASSERT_EQ(uv.size(), v.size());
        float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
        // Walks the paint triangles' indices, so only vertices used by painted faces count; a
        // shared vertex comes up more than once, which does no harm to a minimum or maximum.
        for (std::uint32_t i : mesh->GetTriangles(city::CarBodyMesh::kPaint)) {
            ASSERT_GE(uv[i].x, 0.0f);
            ASSERT_LE(uv[i].x, 1.0f);
            ASSERT_GE(uv[i].y, 0.0f);
            ASSERT_LE(uv[i].y, 1.0f);
            uMin = std::min(uMin, uv[i].x), uMax = std::max(uMax, uv[i].x);
            vMin = std::min(vMin, uv[i].y), vMax = std::max(vMax, uv[i].y);
            // Only faces that look almost straight sideways are held to a half: the right side (x
            // > 0) above 0.5, the left at or below it.
            if (std::fabs(normals[i].x) > 0.9f) {
                EXPECT_EQ(v[i].x > 0.0f, uv[i].y > 0.5f);
            }
        }
        const auto surface = city::CarModels::PaintableSurface(n);
        EXPECT_TRUE(surface->Validate("car"));
        // The surface must have exactly the paint triangles; glass or trim in it, or a missing
        // panel, would change the count.
        EXPECT_EQ(surface->triangleCount() * 3,
                  static_cast<int>(mesh->GetTriangles(city::CarBodyMesh::kPaint).size()));
        EXPECT_LT(uMin, 0.05f);
        EXPECT_GT(uMax, 0.95f);
        EXPECT_LT(vMin, 0.05f);
        EXPECT_GT(vMax, 0.95f);
        const Vector3 centre = mesh->bounds().center;
        // Every submesh is checked here, not just the paint.
        for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
            const auto& t = mesh->GetTriangles(sub);
            for (size_t k = 0; k + 2 < t.size(); k += 3) {
                // The cross product of two edges points to the side the winding faces, so it must
                // lie on the same side as the stored normal.
                const Vector3 wound = Vector3::Cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]);
                EXPECT_GT(Vector3::Dot(wound, normals[t[k]]), 0.0f) << "winding and normal agree";
                const Vector3 mid = (v[t[k]] + v[t[k + 1]] + v[t[k + 2]]) / 3.0f;
                // The line from the body's centre to the middle of the face must not run against
                // the winding's direction; zero is allowed for faces seen edge-on from the centre.
                EXPECT_GE(Vector3::Dot(wound, mid - centre), 0.0f) << "faces look outwards";
            }
        }
    }
}

TEST_F(CarModelsTest, OutOfRangeNumbersFallBackWithALogLine) {
    int warnings = 0;
    const auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view) {
        // The comparison adds 1 for a warning and 0 for other levels.
        warnings += level == engine::LogLevel::Warning;
    });
    const city::CarParts car = Build(11);
    // Car 11 is one past the last and gets design 1; tyre -1 below gets the very mesh of tyre 0,
    // as the pointers are compared.
    EXPECT_EQ(car.design->number, 1);
    EXPECT_EQ(city::TireModels::Mesh(-1), city::TireModels::Mesh(0));
    engine::Debug::SetSink(previous);
    // At least one warning for each of the two bad numbers.
    EXPECT_GE(warnings, 2);
}

TEST_F(CarModelsTest, TyresDifferAndParkedCarsCarryTheirWheels) {
    std::set<int> vertexCounts;
    for (int n = 0; n < city::TireModels::kCount; ++n)
        vertexCounts.insert(city::TireModels::Mesh(n)->vertexCount());
    EXPECT_GE(vertexCounts.size(), 4u);
    for (int style = 0; style < city::CarModels::kCount; ++style) {
        const auto mesh = city::CarModels::CivilianMesh(style);
        // Four submeshes beyond the body's own: a parked car is a single mesh with its wheels
        // built in.
        EXPECT_EQ(mesh->subMeshCount(), city::CarBodyMesh::kSubMeshCount + 4);
        EXPECT_LT(mesh->bounds().min().y, 0.01f) << "the tyres reach the ground";
    }
}

TEST(PropMeshesTest, PropsStandOnTheirOriginAtTheirSize) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::Mesh> mesh;
        Vector3 size;
    };
    // The ring's 4.0 is the radius to the middle of its band, so the outside measures 2 × 4.0 +
    // 0.4 = 8.4.
    const Case cases[] = {
        {"cone", city::PropMeshes::Cone(0.75f), {0.3f, 0.75f, 0.3f}},
        {"ring", city::PropMeshes::Ring(4.0f, 0.4f), {8.4f, 8.4f, 0.4f}},
        {"grass", city::PropMeshes::GrassStrip({3.0f, 24.0f}), {3.0f, 0.05f, 24.0f}}};
    for (const Case& c : cases) {
        const engine::Bounds b = c.mesh->bounds();
        // The lowest point is at the origin, so a prop can be placed at ground height without an
        // offset; the ring stands on its rim.
        EXPECT_NEAR(b.min().y, 0.0f, 0.01f) << c.name;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(b.size()[axis], c.size[axis], 0.05f) << c.name << " " << axis;
    }
}

}  // namespace
