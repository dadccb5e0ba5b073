/*
 * Runs three HUD widgets through simulated time: a toast that hides itself, a blinking warning
 * colour and a map that grows out of its button. Each helper builds a small object tree by hand;
 * the tests then call the widget and step the fixture's runtime, because timers and tweens advance
 * with it. The map numbers are pixels of the fixture's 1280 x 720 screen and change with that
 * resolution.
 */
#include "HudFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "hud/Clignote.h"
#include "hud/MapGui.h"
#include "hud/Toast.h"
#include "vehicle/GuiButtonRect.h"

using engine::Color;
using engine::GameObject;

class HudWidgetsTest : public HudTest {
protected:
    Toast* MakeToast() {
        GameObject* toast = GameObject::Create("Toast");
        GameObject::Create("Line", toast->transform())->AddComponent<engine::Text>();
        return toast->AddComponent<Toast>();
    }
};

TEST_F(HudWidgetsTest, ToastShowsForFourSecondsAndANewMessageStartsOver) {
    Toast* toast = MakeToast();
    EXPECT_EQ(Config::myToast.get(), toast);
    EXPECT_FALSE(toast->gameObject()->activeSelf()) << "hidden until there is something to say";

    toast->showToast("first");
    runtime.RunFor(3.0);
    toast->showToast("second");
    EXPECT_EQ(toast->toastText->text(), "second");
    // This is 6.5 s after the first message, whose own timer would have hidden the toast at 4 s;
    // the next 0.6 s makes 4.1 s since the second.
    runtime.RunFor(3.5);
    EXPECT_TRUE(toast->gameObject()->activeSelf()) << "the second message has its own four seconds";
    runtime.RunFor(0.6);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(HudWidgetsTest, WarningBlinksOneSecondColouredAndSixTenthsWhite) {
    GameObject* zone = GameObject::Create("EndZone");
    auto* renderer = zone->AddComponent<engine::MeshRenderer>();
    auto* blink = zone->AddComponent<Clignote>();
    blink->colorWarn = Color(1.0f, 0.0f, 0.0f, 1.0f);
    auto colour = [&] { return renderer->material()->color(); };

    runtime.Frame(0.05f);  // Start: the first blink
    struct Case {
        double at;  // seconds after the first blink
        Color expected;
    };
    // A cycle lasts 1.0 + 0.6 = 1.6 s: coloured until 1.0, white until 1.6, coloured until 2.6,
    // white until 3.2, then coloured again. The samples keep at least 0.1 s away from a change.
    const Case timeline[] = {{0.5, blink->colorWarn},
                             {1.3, Color::white()},
                             {1.8, blink->colorWarn},
                             {2.9, Color::white()},
                             {3.3, blink->colorWarn}};
    double now = 0.0;
    for (const Case& c : timeline) {
        runtime.RunFor(c.at - now);
        now = c.at;
        EXPECT_EQ(colour(), c.expected) << "at " << c.at << " s";
    }

    blink->setWarning(false);
    EXPECT_EQ(colour(), Color::white());
    runtime.RunFor(3.0);
    EXPECT_EQ(colour(), Color::white()) << "the pending step ends the chain";
    blink->setWarning(true);
    const Color restarted = colour();
    // 1.05 s is past the coloured second but short of the full 1.6 s cycle, so the colour must
    // differ from the one at the restart.
    runtime.RunFor(1.05);
    EXPECT_NE(colour(), restarted) << "blinking again";
}

class MapGuiTest : public HudWidgetsTest {
protected:
    MapGui* MakeMap(float side) {
        GameObject* button = GameObject::Create("MapButton");
        button->AddComponent<GuiButtonRect>()->myRect =
            engine::Rect(1280.0f - side, 720.0f - side, side, side);
        MapGui* map = button->AddComponent<MapGui>();
        // The button's rectangle has to be set before this call, which derives the map sizes from
        // it; the first test reads them without running a frame.
        map->StartMe();
        return map;
    }
};

TEST_F(MapGuiTest, WholeMapIsCappedByTheScreenHeightAndKeepsTheTopRightCorner) {
    MapGui* map = MakeMap(300.0f);
    // 3.3 x 300 = 990 is more than the screen height, hence 720. The player marker is a tenth of
    // the small map and centred on it: 980 + 150 - 15 = 1115 and 150 - 15 = 135.
    EXPECT_FLOAT_EQ(map->wWholeMap, 720.0f) << "not 3.3 x 300";
    EXPECT_EQ(map->rectMap, engine::Rect(980.0f, 0.0f, 300.0f, 300.0f));
    EXPECT_EQ(map->rectMiniPlayer, engine::Rect(1115.0f, 135.0f, 30.0f, 30.0f));
    struct Case {
        float world;
        float pixel;
    };
    // World 0 is the middle of the map and 1700 m its edge, so the pixel is 360 + world x 360 /
    // 1700; 850 m gives 540.
    for (const Case& c :
         {Case{0.0f, 360.0f}, Case{1700.0f, 720.0f}, Case{-1700.0f, 0.0f}, Case{850.0f, 540.0f}}) {
        EXPECT_FLOAT_EQ(map->ProjectionMap(c.world), c.pixel) << c.world << " m";
    }

    MapGui* small = MakeMap(100.0f);
    EXPECT_FLOAT_EQ(small->wWholeMap, 330.0f);
}

TEST_F(MapGuiTest, OpensAndClosesInATenthOfASecond) {
    MapGui* map = MakeMap(200.0f);
    map->wholemapShow();
    runtime.Frame(0.05f);
    EXPECT_EQ(map->Step, MapGui::stepOpening);
    // Half of the tenth of a second has passed: halfway from 200 to 3.3 x 200 = 660 is 430, with
    // the right edge still at 1280.
    EXPECT_NEAR(map->currentW, 200.0f + 0.5f * (660.0f - 200.0f), 0.01f);
    EXPECT_FLOAT_EQ(map->rectMap.x + map->rectMap.width, 1280.0f);

    map->wholemapHide();  // closing halfway starts from the size reached
    EXPECT_FLOAT_EQ(map->wFrom, 430.0f);
    runtime.Frame(0.05f);
    runtime.Frame(0.06f);
    EXPECT_EQ(map->Step, MapGui::stepSmall);
    EXPECT_FLOAT_EQ(map->currentW, 200.0f);

    map->wholemapShow();
    runtime.RunFor(0.2);
    EXPECT_EQ(map->Step, MapGui::stepOpen);
    EXPECT_FLOAT_EQ(map->currentW, 660.0f);
    EXPECT_EQ(map->rectMap, engine::Rect(620.0f, 0.0f, 660.0f, 660.0f));
}

TEST_F(MapGuiTest, InactiveDuringAMission) {
    MapGui* map = MakeMap(200.0f);
    map->isActive = false;
    map->wholemapShow();
    runtime.RunFor(0.2);
    EXPECT_EQ(map->Step, MapGui::stepSmall);
    EXPECT_FLOAT_EQ(map->currentW, 200.0f);
}
