/*
 * Checks that setting a world position and rotation in one call gives the same local values as two
 * separate calls, and that the move is reported properly. A twin under the same parent supplies
 * the expected values, while version numbers and the list of moved transforms show what was
 * noticed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// A car under a turned, scaled container, with a part of its own; the physics watches both.
class TransformTest : public ::testing::Test {
protected:
    Runtime runtime;
    Transform* container = GameObject::Create("Container")->transform();
    Transform* car = GameObject::Create("Car", container)->transform();
    Transform* part = GameObject::Create("Part", car)->transform();

    TransformTest() {
        container->SetPosition({100, 2, -40});
        container->SetRotation(Quaternion::Euler(10, 35, -5));
        container->SetLocalScale({2, 2, 2});
        part->SetLocalPosition({0, 0.5f, 1.5f});
        car->Watch(true);
        part->Watch(true);
        std::vector<Transform*> discard;
        // Setting up moves the transforms as well. Taking the list here empties it, so a test sees
        // only the moves it makes itself.
        Transform::TakeMoved(discard);
    }
};

TEST_F(TransformTest, PositionAndRotationTogetherLandWhereSettingEachInTurnDoes) {
    const Vector3 position{107.25f, 3.5f, -31.0f};
    const Quaternion rotation = Quaternion::Euler(3, 200, 1);
    // The twin is not watched, so its own moves stay out of the list compared below.
    GameObject* twin = GameObject::Create("Twin", container);
    twin->transform()->SetPosition(position);
    twin->transform()->SetRotation(rotation);
    const std::uint64_t carBefore = car->version(), partBefore = part->version();

    car->SetPositionAndRotation(position, rotation);

    EXPECT_EQ(car->localPosition(), twin->transform()->localPosition());
    EXPECT_EQ(car->localRotation(), twin->transform()->localRotation());
    EXPECT_EQ(car->position(), twin->transform()->position());
    EXPECT_NE(car->version(), carBefore);
    EXPECT_NE(part->version(), partBefore) << "the part moved with the car";
    std::vector<Transform*> moved;
    Transform::TakeMoved(moved);
    // The car comes before its part, and neither is repeated although both position and rotation
    // changed.
    EXPECT_EQ(moved, (std::vector<Transform*>{car, part})) << "each watched transform once";
}

}  // namespace
}  // namespace engine
