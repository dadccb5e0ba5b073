/*
 * Follows the player's round trip between the city, the garage and the menu, with one save carried
 * through the whole run. Play and Back both lead through the Menu scene, but Play shows just the
 * loading panel while Back opens the menu itself. After each trip the car standing in the city is
 * compared with the one chosen in the garage.
 */
#include <gtest/gtest.h>

#include <string>

#include "GarageFixture.h"
#include "vehicle/CarInfoInGame.h"

namespace {

class GarageExitTest : public GarageFixture {
protected:
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    static std::string CityCar() {
        // Empty when there is no Player object or it has no car info, so a comparison fails
        // cleanly instead of reading a null pointer.
        engine::GameObject* car = Object("Player");
        auto* info = car ? car->GetComponent<CarInfoInGame>() : nullptr;
        return info ? info->ID : std::string();
    }
    bool RunUntilScene(const std::string& name) {
        return RunUntil([&] { return Scene() == name; }, 5.0);
    }
    // The menu's loading panel, once the held city is ready: Go lets it in.
    bool GoIntoTheCity() {
        // The order matters: Go is pressed once it is visible, and the scene is waited for after
        // that press has succeeded.
        return RunUntil([] { return Shown("BtGo"); }, 5.0) && Press("BtGo") &&
               RunUntilScene("FreeFlight");
    }
};

TEST_F(GarageExitTest, TheCityButtonsOpenTheGarageAndItsExitsComeBackWithTheChosenCar) {
    PrefKeys::coins.Set(5000);
    Boot(2.0);
    ASSERT_EQ(Scene(), "FreeFlight");
    ASSERT_TRUE(ui->PressGuiButtonByStyle("GarageBT"));
    ASSERT_TRUE(RunUntilScene("Garage"));
    runtime.RunFor(0.2);
    ASSERT_TRUE(Press("btNext"));
    // The swap takes about 0.15 s, and arrows are ignored until it ends.
    runtime.RunFor(0.2);
    ASSERT_TRUE(Press("btUNLOCK"));
    ASSERT_TRUE(Press("btPLAY"));
    ASSERT_TRUE(RunUntilScene("Menu"));
    EXPECT_FALSE(Shown("uiMenu")) << "Play goes through the menu's loading panel only";
    ASSERT_TRUE(GoIntoTheCity());
    runtime.RunFor(0.5);
    EXPECT_EQ(CityCar(), "car2");

    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.RunFor(0.1);
    ASSERT_TRUE(Press("PauseGarage"));
    ASSERT_TRUE(RunUntilScene("Garage"));
    runtime.RunFor(0.2);
    ASSERT_TRUE(Press("btPrev"));
    runtime.RunFor(0.2);
    ASSERT_TRUE(Press("btBack"));
    ASSERT_TRUE(RunUntilScene("Menu"));
    ASSERT_TRUE(RunUntil([] { return Shown("btPlay"); }, 2.0)) << "back opens the menu";
    ASSERT_TRUE(Press("btPlay"));
    ASSERT_TRUE(GoIntoTheCity());
    runtime.RunFor(0.5);
    EXPECT_EQ(CityCar(), "car1");
    // 5000 less the 3000 spent on car 2. Going back to car 1 costs nothing and refunds nothing.
    EXPECT_EQ(PrefKeys::coins.Get(), 2000);
}

}  // namespace
