/*
 * Checks two moving markers by stepping frames: the arrow that points to a suspect outside the
 * view, and the rings that fall through a beacon's band. Both are built inside a ConstructionScope
 * so that they are fully set up before waking, and positions are read only after frames have run.
 * Where movement is gradual, the checks allow a tolerance.
 */
#include <gtest/gtest.h>

#include "DispatchFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "missions/ArrestBeacon.h"
#include "missions/Beacon.h"
#include "missions/BeaconRing.h"

// The camera at the origin looks along +z on a 1280 x 720 screen.
TEST_F(DispatchTest, SuspectArrowHidesOnScreenAndGoesToTheEdgeThatPointsToTheSuspect) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::GameObject* target = engine::GameObject::Create("Marker");
    ArrestBeacon* arrow = nullptr;
    {
        engine::ConstructionScope scope;
        arrow = CallPanelBuilder::BuildArrestBeacon();
    }
    arrow->gameObject()->SetActive(true);
    auto* image = arrow->GetComponent<engine::Image>();
    // The arrow's position is its centre, so it stays half its size inside the screen: half at the
    // left edge and 1280 - half at the right.
    const float half = ArrestBeacon::indicatorSize * 0.5f;
    struct Case {
        const char* name;
        engine::Vector3 at;
        int status;
        float x;  // where the arrow sits, when shown
    };
    // Dividing by a negative depth mirrors a point behind the camera: -10 / -50 = +0.2 lands in
    // the right half although the suspect is to the left. The arrow has to follow the true side,
    // not the projected one.
    const Case cases[] = {
        {"in front, on screen", {0, 0, 50}, ArrestBeacon::statusHidden, 0},
        {"in front, off the left edge", {-200, 0, 50}, ArrestBeacon::statusLeft, half},
        {"in front, off the right edge", {200, 0, 50}, ArrestBeacon::statusRight, 1280 - half},
        {"behind, projected into the right half", {-10, 0, -50}, ArrestBeacon::statusLeft, half},
        {"behind, projected into the left half",
         {10, 0, -50},
         ArrestBeacon::statusRight,
         1280 - half},
    };
    for (const Case& c : cases) {
        target->transform()->SetPosition(c.at);
        arrow->InitSetTarget(target->transform());
        runtime.Frame();
        EXPECT_EQ(arrow->alertStatus, c.status) << c.name;
        EXPECT_EQ(image->enabled(), c.status != ArrestBeacon::statusHidden) << c.name;
        // A hidden arrow has no edge to sit on, so its position and sprite are not compared.
        if (c.status == ArrestBeacon::statusHidden) continue;
        EXPECT_FLOAT_EQ(arrow->currentUiPos.x, c.x) << c.name;
        EXPECT_EQ(image->sprite(), arrow->alertSpriteStatus[c.status]) << c.name;
    }
    // Off screen, the arrow settles towards mid-height.
    arrow->currentUiPos.y = 0.0f;
    // The last row's target is still set, behind and to the right, so the arrow stays in use while
    // its height moves from 0 to within 5 of 360, half of the 720 screen height.
    RunFor(3.0f);
    EXPECT_NEAR(arrow->currentUiPos.y, 360.0f, 5.0f);
}

TEST_F(DispatchTest, BeaconRingsFallThroughTheirBandAndStartAgainAtTheTop) {
    Beacon* beacon = nullptr;
    engine::GameObject* ring = nullptr;
    {
        engine::ConstructionScope scope;
        engine::GameObject* marker = engine::GameObject::Create("Goal");
        beacon = marker->AddComponent<Beacon>();
        beacon->minY = 40.0f;
        beacon->maxY = 50.0f;
        beacon->Speed = 5.0f;
        ring = engine::GameObject::Create("Ring", marker->transform());
        // Starts 1 m above the bottom of the band, so at 5 m/s it leaves the band after about 0.2
        // s and the test stays short.
        ring->transform()->SetPosition({3.0f, 41.0f, 7.0f});
        ring->AddComponent<BeaconRing>();
    }
    runtime.Frame();
    // The ring is not handed to the beacon by the test; being its child is enough for it to be
    // listed after the first frame.
    ASSERT_EQ(beacon->allRing.size(), 1u);
    RunFor(0.1f);
    // Measured after the start-up frames, so the later comparison does not depend on how far the
    // ring fell during them.
    const float before = ring->transform()->position().y;
    EXPECT_LT(before, 41.0f);
    RunFor(0.3f);
    // Fell 1.5 m more: below the band by about 0.5 m, so moved up by the band's 10 m.
    EXPECT_NEAR(ring->transform()->position().y, before - 1.5f + 10.0f, 0.05f);
    EXPECT_EQ(ring->transform()->position().x, 3.0f);
}
