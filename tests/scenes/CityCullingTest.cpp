/*
 * Boots the game into the city and compares what is switched on or off there with distances
 * measured by the test itself. The marker types are measured from the main camera, the detail
 * groups from the car, since the two follow different viewers. The refresh trace is read last and
 * ties the result to a forced first pass that hid something.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "quality/DistanceObject.h"
#include "quality/DistanceObjectMini.h"
#include "quality/DistanceObjectMission.h"
#include "quality/DistanceObjectTrack.h"
#include "quality/ManageObjectDetail.h"
#include "tests/support/GameSession.h"

using engine::GameObject;

namespace {

// Objects this far inside or outside their limit are past any doubt about the moment of the
// last refresh (the camera swings round at the start).
constexpr float margin = 40.0f;

template <class Marker>
void ExpectCulledAround(const engine::Vector3& viewer, float limit) {
    int checked = 0;
    // The true argument brings in inactive objects; without them the far check below would have
    // nothing to look at.
    for (const Marker* marker : GameObject::FindObjectsOfType<Marker>(true)) {
        const float d = Utils::DistanceFast(marker->transform()->position(), viewer);
        // With a limit of 800 an object under 760 must be active and one over 840 inactive;
        // between the two it is counted but not judged.
        if (d < limit - margin) {
            EXPECT_TRUE(marker->gameObject()->activeSelf()) << d;
        }
        if (d > limit + margin) {
            EXPECT_FALSE(marker->gameObject()->activeSelf()) << d;
        }
        ++checked;
    }
    // A search that found no marker would otherwise pass without checking anything.
    EXPECT_GT(checked, 0);
}

}  // namespace

class CityCullingTest : public ::testing::Test, protected GameSession {
protected:
    CityCullingTest() : GameSession(9) {}
};

TEST_F(CityCullingTest, TheCityShowsItsFurnitureAroundTheCameraAndItsParksAroundTheCar) {
    Boot(3.0);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "FreeFlight");
    // The preset's layer distances, set after the chase camera's own.
    const auto* camera = Object("Main Camera")->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(camera->CullDistance(13), 140.0f);
    EXPECT_FLOAT_EQ(camera->CullDistance(15), 500.0f);
    const engine::Vector3 eye = Object("Main Camera")->transform()->position();
    const float distance = Config::ObjectDistance;
    ExpectCulledAround<DistanceObject>(eye, distance);
    ExpectCulledAround<DistanceObjectMini>(eye, distance / 3.0f);
    ExpectCulledAround<DistanceObjectMission>(eye, distance);
    ExpectCulledAround<DistanceObjectTrack>(eye, 800.0f);
    const engine::Vector3 car = Object("Player")->transform()->position();
    int groups = 0;
    for (const ManageObjectDetail* group :
         GameObject::FindObjectsOfType<ManageObjectDetail>(true)) {
        const float d = Utils::DistanceFast(group->transform()->position(), car);
        // Groups get no margin: the flag must match the strict comparison exactly, with the limit
        // scaled by the group's own multiplier.
        EXPECT_EQ(group->isActive, d < distance * group->DistanceMult) << d;
        ++groups;
    }
    EXPECT_GT(groups, 0);
    const auto refreshes = TraceLines("refresh");
    ASSERT_GE(refreshes.size(), 2u);
    EXPECT_NE(refreshes.front().find("\"forced\":true"), std::string::npos) << refreshes.front();
    // The searched text begins at the key, so a count of 10 does not match it but a count of 0
    // does.
    EXPECT_EQ(refreshes.front().find("\"hidden\":0"), std::string::npos) << refreshes.front();
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}
