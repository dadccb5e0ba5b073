/*
 * Places marked objects at chosen distances, runs a refresh and checks which of them are still
 * active. ManageObject switches single markers by their distance from "Main Camera", while
 * ManageObjectDetail switches the objects it lists by its distance from "Player". Both act on
 * frames in which Config::refreshObjectQuality is up. Marker distances are the sum of the x and z
 * offsets, not the straight line. The tests create the markers first and the manager after them,
 * then look at activeSelf once Refresh has run.
 */
#include <gtest/gtest.h>

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "quality/DistanceObject.h"
#include "quality/DistanceObjectMini.h"
#include "quality/DistanceObjectMission.h"
#include "quality/DistanceObjectTrack.h"
#include "quality/ManageObject.h"
#include "quality/ManageObjectDetail.h"
#include "tests/core/CoreFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The camera at the origin, the preset's activation distance 500 m, free driving.
class CullingTest : public CoreTest {
protected:
    CullingTest() {
        Config::ObjectDistance = 500.0f;
        Config::refreshObjectQuality = false;
        camera = GameObject::Create("Main Camera");
    }

    template <class Marker>
    GameObject* Marked(const char* name, Vector3 at) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(at);
        object->AddComponent<Marker>();
        return object;
    }
    ManageObject* Manager() { return GameObject::Create("ManageObject")->AddComponent<ManageObject>(); }
    // One refresh frame, then an ordinary one.
    void Refresh() {
        // The flag is raised for one frame and lowered by hand, so a call gives one pass. After
        // moving an object or the viewer, a test has to call this again before the change shows.
        Config::refreshObjectQuality = true;
        runtime.Frame();
        Config::refreshObjectQuality = false;
        runtime.Frame();
    }
    static bool On(const GameObject* object) { return object->activeSelf(); }

    GameObject* camera;
};

TEST_F(CullingTest, MarkersFollowTheirDistancesFromTheCamera) {
    // By summed offsets this is 300 + 250 = 550, beyond the 500 allowed, although the straight
    // line is only about 390.
    GameObject* far = Marked<DistanceObject>("Far", {300.0f, 0.0f, 250.0f});      // 550
    GameObject* near = Marked<DistanceObject>("Near", {300.0f, 0.0f, 150.0f});    // 450
    GameObject* mini = Marked<DistanceObjectMini>("Mini", {100.0f, 0.0f, 70.0f});  // 170 > 166.7
    // x and z add up to 166, just under 500 / 3. Counting the height of 50 as well would give 216
    // and hide it.
    GameObject* miniIn = Marked<DistanceObjectMini>("MiniIn", {100.0f, 50.0f, 66.0f});
    // The limit of this marker lies between 799 and 801, well beyond the 500 of the plain one.
    GameObject* track = Marked<DistanceObjectTrack>("Track", {500.0f, 0.0f, 299.0f});  // 799
    GameObject* trackOut = Marked<DistanceObjectTrack>("TrackOut", {500.0f, 0.0f, 301.0f});
    near->SetActive(false);  // hidden ones are managed too
    Manager();
    runtime.Frame();
    EXPECT_TRUE(On(far));  // nothing happens between refreshes
    Refresh();
    EXPECT_FALSE(On(far));
    EXPECT_TRUE(On(near));
    EXPECT_FALSE(On(mini));
    EXPECT_TRUE(On(miniIn));
    EXPECT_TRUE(On(track));
    EXPECT_FALSE(On(trackOut));
}

TEST_F(CullingTest, MissionMarkersKeepTheirStateDuringAMission) {
    GameObject* course = Marked<DistanceObjectMission>("Course", {100.0f, 0.0f, 0.0f});
    GameObject* house = Marked<DistanceObject>("House", {100.0f, 0.0f, 0.0f});
    Manager();
    Config::MissionStep = Config::mstepInGame;
    // Both objects are now 1900 m from the camera, so only the running mission can keep Course
    // active.
    camera->transform()->SetPosition({2000.0f, 0.0f, 0.0f});
    Refresh();
    EXPECT_TRUE(On(course));
    EXPECT_FALSE(On(house));
    Config::MissionStep = Config::mstepNone;
    Refresh();
    EXPECT_FALSE(On(course));
}

TEST_F(CullingTest, MarkersGoByTheCameraAndGroupsByTheCar) {
    GameObject* car = GameObject::Create("Player");
    // The two viewpoints are set far apart: House and Block are both 10 m from the camera and 2990
    // m from the car. The opposite results show which of the two each kind measures from.
    car->transform()->SetPosition({3000.0f, 0.0f, 0.0f});
    GameObject* house = Marked<DistanceObject>("House", {10.0f, 0.0f, 0.0f});
    GameObject* root = GameObject::Create("Block");
    root->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* bench = GameObject::Create("Bench", root->transform());
    root->AddComponent<ManageObjectDetail>()->allActive = {bench};
    Manager();
    Refresh();
    EXPECT_TRUE(On(house));
    EXPECT_FALSE(On(bench));
}

TEST_F(CullingTest, AGroupOfTwiceTheDistanceStaysUpToButNotIncluding1000) {
    GameObject* car = GameObject::Create("Player");
    GameObject* root = GameObject::Create("Block");
    GameObject* bench = GameObject::Create("Bench", root->transform());
    auto* group = root->AddComponent<ManageObjectDetail>();
    // 500 times 2 gives the limit of 1000. No ManageObject is created here, so the group answers
    // to the flag by itself.
    group->DistanceMult = 2.0f;
    group->allActive = {bench};
    runtime.Frame();
    // The order of the rows matters: the group goes off at 1000, has to come back at 999, stays on
    // at 600 and goes off again at 1000.5. That covers both directions and a refresh that changes
    // nothing.
    const struct {
        float x;
        bool shown;
    } steps[] = {{999.0f, true}, {1000.0f, false}, {999.0f, true}, {600.0f, true}, {1000.5f, false}};
    for (const auto& step : steps) {
        car->transform()->SetPosition({step.x, 0.0f, 0.0f});
        runtime.Frame();
        Refresh();
        EXPECT_EQ(On(bench), step.shown) << step.x;
        EXPECT_EQ(group->isActive, step.shown) << step.x;
    }
}

TEST_F(CullingTest, DestroyedMarkersAreSkippedAndAMissingCameraIsSoughtAgain) {
    GameObject::Destroy(camera);
    runtime.Frame();
    GameObject* gone = Marked<DistanceObject>("Gone", {600.0f, 0.0f, 0.0f});
    GameObject* kept = Marked<DistanceObject>("Kept", {600.0f, 0.0f, 0.0f});
    Manager();
    Refresh();
    EXPECT_TRUE(On(kept));  // no viewer: the pass is skipped
    // Gone is destroyed after the manager has been through a refresh, so the next pass must get
    // past an object that no longer exists. Kept, at the same place, shows that it does.
    GameObject::Destroy(gone);
    GameObject::Create("Main Camera");
    Refresh();
    EXPECT_FALSE(On(kept));
    EXPECT_EQ(log.problems(), 0) << log.text();
}

}  // namespace
