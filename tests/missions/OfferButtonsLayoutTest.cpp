/*
 * Builds the city HUD, the reward offers and the arrest panel at several desktop resolutions and
 * checks that none of the offer buttons covers something else. The screen size and scale are set
 * first, then the widgets are built, all four offers are switched on and one frame runs before any
 * rectangle is read. Each offer is tested against the screen edges, three fixed obstacles and the
 * other offers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "core/ScreenScale.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "hud/CityHudBuilder.h"
#include "missions/ArrestBeacon.h"
#include "missions/ArrestationMain.h"
#include "missions/MissionPanelBuilder.h"
#include "vehicle/GuiButtonRect.h"

namespace {

// One resolution in pixels, the parameter of the suite.
struct Screen {
    int width, height;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one from x 0
// to 10 and one from x 10 to 20 give false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Describe(const engine::Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Desktop screens, where the minimap takes its small size.
class OfferButtonsLayoutTest : public DispatchTest, public ::testing::WithParamInterface<Screen> {};

}  // namespace

// Screen rectangles with the origin at the bottom left, as the widgets report theirs.
TEST_P(OfferButtonsLayoutTest, OffersStayClearOfTheSuspectArrowTheMinimapAndTheMissionPanel) {
    const auto [w, h] = GetParam();
    // The resolution and the scale come before Build, so everything below is made for the screen
    // under test.
    engine::Screen::SetResolution(w, h);
    ScreenScale::Apply(w, h, 96.0f);
    Build({}, {});
    engine::GameObject* holder = engine::GameObject::Create("Controllers");
    // Keeps the arrest controller asleep; it is there to receive the panel's fields.
    holder->SetActive(false);
    engine::GameObject* panel = nullptr;
    {
        engine::ConstructionScope scope;
        CityHudBuilder::Build(nullptr);
        CallPanelBuilder::BuildRewardButtons(*manager);
        auto* arrest = holder->AddComponent<ArrestationMain>();
        panel = MissionPanelBuilder::Arrest(engine::GameObject::Create("Mission"), *arrest);
    }
    std::vector<engine::GameObject*> offers = {manager->CoinButton.get(), manager->SpeedButton.get(),
                                               manager->CarButton.get(),
                                               manager->GetTimeButton.get()};
    // All the offers are shown together, so that they can also be compared with one another.
    for (engine::GameObject* offer : offers) offer->SetActive(true);
    runtime.Frame();

    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float arrow = ArrestBeacon::indicatorSize;
    // The arrow's place is computed instead of read from a widget: flush with the right edge and
    // centred in height. At 1280x720 with size s it starts at x = 1280 - s and y = 360 - s / 2.
    const std::vector<std::pair<std::string, engine::Rect>> others = {
        {"the arrow at the right edge", {W - arrow, 0.5f * H - 0.5f * arrow, arrow, arrow}},
        {"the minimap", engine::GameObject::Find("MapButton")->GetComponent<GuiButtonRect>()->myRect},
        {"the mission panel",
         engine::RectTransform::Of(panel->transform()->Find("Panel")->gameObject())->screenRect()},
    };
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const engine::Rect r = engine::RectTransform::Of(offers[i])->screenRect();
        const std::string name = offers[i]->name() + " at " + Describe(r);
        // The bounds are inclusive, so a button may touch the edge of the screen.
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= W && r.y + r.height <= H)
            << name;
        for (const auto& [what, rect] : others)
            EXPECT_FALSE(Overlap(r, rect)) << name << " covers " << what << " " << Describe(rect);
        // Comparing with earlier offers alone takes each pair once, six pairs for four buttons.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(r, engine::RectTransform::Of(offers[j])->screenRect()))
                << name << " and " << offers[j]->name();
    }
}

// The shapes range from 4:3 (1600x1200) to about 21:9 (2560x1080), since a layout that fits a wide
// screen can collide on a narrow one.
INSTANTIATE_TEST_SUITE_P(Desktop, OfferButtonsLayoutTest,
                         ::testing::Values(Screen{1280, 720}, Screen{1366, 768}, Screen{1920, 1080},
                                           Screen{1600, 1200}, Screen{2560, 1080}));
