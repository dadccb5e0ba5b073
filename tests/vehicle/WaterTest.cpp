/*
 * Checks what happens to a car that enters water: deep water fails the drive, shallow water only
 * makes the wheels spray, and a tunnel volume keeps deep water from counting. Water and tunnels
 * are trigger boxes, and MoveCar sets the car down inside or outside them and runs two frames so
 * that the overlaps are noticed. The tests then read gravity, the failure text, the spray flags
 * and the volumes' collider counts. Config::Step matters as much as position, so each test sets it
 * before the move or frame it is meant to affect.
 */
#include <string>

#include "VehicleFixture.h"
#include "vehicle/WaterExcept.h"
#include "vehicle/WaterTop.h"

namespace {

using engine::Vector3;

class WaterTest : public VehicleTest {
protected:
    // A trigger box `size` metres large with its bottom at ground level, centred at `x`, `z`.
    static engine::GameObject* Volume(const std::string& name, float x, float z,
                                      const Vector3& size, engine::Transform* parent = nullptr) {
        engine::GameObject* volume = engine::GameObject::Create(name, parent);
        // The position is in world space even when there is a parent, so a tunnel under the water
        // object still lands at the given `x` and `z`. Half the height lifts the box onto the
        // ground: 3 m gives a centre at 1.5.
        volume->transform()->SetPosition({x, size.y / 2, z});
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return volume;
    }

    // Deep water 30 m ahead of the car, with a tunnel volume over its first part when asked.
    WaterTop* River(bool tunnel) {
        // The water covers z 30 to 50 and the tunnel z 25 to 55, which leaves 5 m of tunnel before
        // the water. A car at z 27 reaches from 24.8 to 29.2, so it touches the tunnel but not yet
        // the water.
        engine::GameObject* water = Volume("Water", 0, 40, {20, 3, 20});
        WaterTop* top = water->AddComponent<WaterTop>();
        if (tunnel)
            Volume("Tunnel", 0, 40, {20, 3, 30}, water->transform())->AddComponent<WaterExcept>();
        return top;
    }

    // Puts the car at `z` on the ground and lets the physics see it there.
    void MoveCar(engine::GameObject* car, float z) {
        car->transform()->SetPosition({0, 0.3f, z});
        // Speed from an earlier fall or move must not carry the car away from its new place.
        Body(car)->SetVelocity(Vector3::zero());
        // Uses the current runtime because the deep-water test builds a scene of its own for each
        // case.
        engine::Runtime::Current()->RunFrames(2);
    }
};

TEST_F(WaterTest, DeepWaterFailsTheDriveOnlyWhileDrivingAndOutsideTunnels) {
    struct Case {
        int step;
        bool tunnel;
        bool fails;
    };
    const Case cases[] = {
        {Config::stepInGameButNotReady, false, true}, {Config::stepInGame, false, true},
        {Config::stepLoadingMission, false, false},   {Config::stepFinFailed, false, false},
        {Config::stepInGameButNotReady, true, false}, {Config::stepInGame, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Step " << c.step << (c.tunnel ? " in the tunnel" : ""));
        Config::Reset();
        engine::Runtime scene;
        Ground();
        WaterTop* water = River(c.tunnel);
        engine::GameObject* car = PlayerCar();
        scene.Frame();
        // Through the tunnel's mouth first, as a car drives in.
        if (c.tunnel) MoveCar(car, 27.0f);
        // Set just before the car enters the water, after the start-up frame and the stop at the
        // tunnel's mouth, so that this step applies on entry.
        Config::Step = c.step;
        MoveCar(car, 40.0f);
        // Switched-off gravity is the sign of a failed drive.
        EXPECT_EQ(!Body(car)->useGravity(), c.fails);
        EXPECT_EQ(Config::failedExplication, c.fails ? CarPhysics::waterFailureText : "");
        const Ombre* ombre = car->GetComponent<Ombre>();
        const bool spraying = c.fails;
        EXPECT_EQ(ombre->activeWaterSlipL, spraying);
        EXPECT_EQ(ombre->activeWaterSlipR, spraying);
        // The car has a single left sensor, so the count is 1 at most.
        EXPECT_EQ(water->nbColL, spraying ? 1 : 0);
    }
}

TEST_F(WaterTest, ShallowWaterSpraysWhileTheWheelsAreInIt) {
    Ground();
    // The water is only 0.3 m deep, while the roof sensor of a car placed at 0.3 m starts at 1.5
    // m.
    engine::GameObject* shallow = Volume("Ford", 0, 40, {20, 0.3f, 20});
    WaterTop* water = shallow->AddComponent<WaterTop>();
    engine::GameObject* car = PlayerCar();
    runtime.Frame();
    Config::Step = Config::stepInGameButNotReady;
    const Ombre* ombre = car->GetComponent<Ombre>();
    const engine::AudioSource* sound =
        car->transform()->Find("SlipWater")->gameObject()->GetComponent<engine::AudioSource>();

    MoveCar(car, 40.0f);
    EXPECT_TRUE(Body(car)->useGravity()) << "the roof stays dry";
    EXPECT_TRUE(ombre->activeWaterSlipL);
    EXPECT_TRUE(ombre->activeWaterSlipR);
    EXPECT_TRUE(ombre->waterSlipL->emissionEnabled());
    EXPECT_TRUE(sound->isPlaying());

    // The loss dialog silences the spray even with the wheels still wet.
    Config::Step = Config::stepFinFailed;
    runtime.Frame();
    EXPECT_FALSE(ombre->activeWaterSlipL);
    EXPECT_FALSE(sound->isPlaying());

    // Back to a driving step, so that the spray being off below comes from leaving the water and
    // not from the loss dialog.
    Config::Step = Config::stepInGameButNotReady;
    MoveCar(car, 0.0f);
    EXPECT_EQ(water->nbColL, 0);
    EXPECT_EQ(water->nbColR, 0);
    EXPECT_FALSE(ombre->waterSlipR->emissionEnabled());
}

TEST_F(WaterTest, TunnelCountsEveryColliderOfTheCar) {
    engine::GameObject* tunnel = Volume("Tunnel", 0, 0, {20, 3, 20});
    WaterExcept* except = tunnel->AddComponent<WaterExcept>();
    Ground();
    // The tunnel ends at z 10, so a car at 40 starts well outside and the count begins at 0.
    engine::GameObject* car = PlayerCar({0, 0.3f, 40});
    runtime.Frame();
    MoveCar(car, 0.0f);
    EXPECT_TRUE(except->exceptWater);
    EXPECT_GT(except->nbCol, 1) << "the shell and the sensors each count";
    MoveCar(car, 40.0f);
    EXPECT_FALSE(except->exceptWater);
    // Each collider that was counted on the way in must be taken off again on the way out.
    EXPECT_EQ(except->nbCol, 0);
}

}  // namespace
