/*
 * Lays out the missions' HUD panels and hands their live parts to the mission controllers. Each
 * builder makes a canvas, hangs a plate from its top edge, fills the plate with rows and stores
 * the texts, bars and arrows in the controller's fields. Row positions are offsets from the middle
 * of the plate, so a change to a plate's height or to one row means checking its neighbours. Apart
 * from the speed badge, the texts are left for others to fill in.
 */
#include "missions/MissionPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/ArrestationMain.h"
#include "missions/CheckMain.h"
#include "missions/DialogWidgets.h"
#include "missions/FollowCar.h"
#include "missions/GoAMain.h"
#include "missions/ReachSpeed.h"
#include "missions/MissionIcons.h"

namespace {

using engine::GameObject;

const engine::Color barBack{0.15f, 0.15f, 0.2f, 0.9f};
const engine::Color barFill{1.0f, 0.3f, 0.15f, 1.0f};

const engine::Color gaugeFill{0.1f, 0.85f, 0.3f, 1.0f};
const engine::Color gaugeWarn{1.0f, 0.3f, 0.15f, 1.0f};

// A gauge: its track, and a marker the mission slides along it.
struct Gauge {
    engine::RectTransform* track;
    engine::RectTransform* marker;
};

// The marker starts at the middle of the track, since both are placed at the same point. It is 18
// high on a track of 8, so it sticks out by 5 above and below. Both come back as RectTransforms,
// the part that holds the position and width a slide needs.
Gauge MakeGauge(GameObject* panel, engine::Vector2 at, float width, const engine::Color& end) {
    engine::Image* track = DialogWidgets::Panel(panel, "Track", at, {width, 8.0f}, barBack);
    engine::Image* marker = DialogWidgets::Panel(panel, "Marker", at, {10.0f, 18.0f}, end);
    return {engine::RectTransform::Of(track->gameObject()),
            engine::RectTransform::Of(marker->gameObject())};
}

// An objective that takes two lines breaks them evenly, leaving no word alone on the second.
engine::Text* Objective(GameObject* panel, engine::Vector2 at, engine::Vector2 size, int fontSize) {
    engine::Text* text = DialogWidgets::Field(panel, "Objective", at, size, fontSize);
    text->SetBalancedWrap(true);
    return text;
}

// The head row of a timed mission's panel: a large counter at the left (the clock, or the
// escort's distance) and the objective beside it.
struct Header {
    engine::Text* counter;
    engine::Text* objective;
};

// Both fields share y, so the row moves as one. The objective is centred at 40 and 200 wide, so it
// ends at 140, inside the 150 that half of a 300 wide plate offers.
Header MakeHeader(GameObject* panel, const char* counter, float y, int counterSize,
                  int objectiveSize) {
    return {DialogWidgets::Field(panel, counter, {-95.0f, y}, {100.0f, 36.0f}, counterSize),
            Objective(panel, {40.0f, y}, {200.0f, 36.0f}, objectiveSize)};
}

// The accented line under the objective: the suspect's profile, the distance, the speed.
engine::Text* Detail(GameObject* panel, const char* name, float y, float height, int size) {
    engine::Text* text = DialogWidgets::Field(panel, name, {40.0f, y}, {200.0f, height}, size);
    text->SetColor(DialogWidgets::accentColor);
    return text;
}

// Hands back the arrow's RectTransform rather than its Image, since turning it is a matter of the
// transform. The sprite itself is shared between the panels.
engine::RectTransform* Radar(GameObject* panel, engine::Vector2 at) {
    engine::Image* radar =
        DialogWidgets::Picture(panel, "Radar", at, {24.0f, 24.0f}, MissionIcons::RadarArrow());
    return engine::RectTransform::Of(radar->gameObject());
}

}  // namespace

GameObject* MissionPanelBuilder::Canvas(GameObject* mission, const char* name) {
    return DialogWidgets::ScaledCanvas(mission, name, sortingOrder);
}

GameObject* MissionPanelBuilder::TopPanel(GameObject* canvas, engine::Vector2 size) {
    engine::Image* panel = DialogWidgets::Panel(canvas, "Panel", {0.0f, 0.0f}, size);
    engine::RectTransform* rect = engine::RectTransform::Of(panel->gameObject());
    // Both anchors at the top middle of the canvas keep the plate at the upper edge whatever the
    // screen's size; the position below is measured from that point.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // This places the plate's middle, so half its height is added to the gap of 10: a plate 92
    // high goes to -10 - 46 = -56, which leaves its upper edge at -10.
    rect->SetAnchoredPosition({0.0f, -10.0f - 0.5f * size.y});
    // The plate is for display, so it must not take the pointer from what lies beneath it.
    panel->SetRaycastTarget(false);
    return panel->gameObject();
}

GameObject* MissionPanelBuilder::Arrest(GameObject* mission, ArrestationMain& arrest) {
    GameObject* canvas = Canvas(mission, "ArrestUI");
    GameObject* panel = TopPanel(canvas, {300.0f, 92.0f});
    arrest.MissionUI = canvas;
    const Header header = MakeHeader(panel, "Timeleft", 22.0f, 28, 15);
    arrest.ArrestTimeleft = header.counter;
    arrest.ArrestObjectif = header.objective;
    arrest.ArrestProfile = Detail(panel, "Profile", -6.0f, 22.0f, 14);
    // Back and fill have the same place and size, so that the back shows just where the fill has
    // not reached. Change one and the other must follow.
    DialogWidgets::Panel(panel, "DamageBack", {0.0f, -32.0f}, {270.0f, 12.0f}, barBack);
    engine::Image* bar =
        DialogWidgets::Panel(panel, "Damage", {0.0f, -32.0f}, {270.0f, 12.0f}, barFill);
    // The fill amount has an effect only on an image of the Filled type. At 0 the bar starts out
    // empty.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    arrest.ArrestProgress = bar;
    arrest.ArrestRadar = Radar(panel, {-95.0f, -12.0f});
    return canvas;
}

GameObject* MissionPanelBuilder::Goal(GameObject* mission, GoAMain& goal) {
    GameObject* canvas = Canvas(mission, "GoaUI");
    GameObject* panel = TopPanel(canvas, {300.0f, 72.0f});
    goal.GoaUI = canvas;
    const Header header = MakeHeader(panel, "Timeleft", 12.0f, 28, 15);
    goal.GoaTimeleft = header.counter;
    goal.GoaObjectif = header.objective;
    goal.GoaDistance = Detail(panel, "Distance", -18.0f, 24.0f, 18);
    goal.GoaRadar = Radar(panel, {-95.0f, -20.0f});
    return canvas;
}

GameObject* MissionPanelBuilder::Course(GameObject* mission, CheckMain& course) {
    GameObject* canvas = Canvas(mission, "CheckpointUI");
    GameObject* panel = TopPanel(canvas, {300.0f, 48.0f});
    course.CheckpointUI = canvas;
    course.CheckObjectif = Objective(panel, {20.0f, 0.0f}, {240.0f, 40.0f}, 15);
    // With no counter in this panel the arrow takes the left end: it spans -137 to -113, and the
    // objective starts at 20 - 120 = -100, which leaves a gap of 13.
    course.CheckRadar = Radar(panel, {-125.0f, 0.0f});
    return canvas;
}

GameObject* MissionPanelBuilder::Speed(GameObject* mission, ReachSpeed& run) {
    GameObject* canvas = Canvas(mission, "ReachSpeedUI");
    GameObject* panel = TopPanel(canvas, {300.0f, 92.0f});
    run.ReachSpeedUI = canvas;
    const Header header = MakeHeader(panel, "Timeleft", 22.0f, 28, 14);
    run.SpeedTimeleft = header.counter;
    run.SpeedObjectif = header.objective;
    run.SpeedSpeed = Detail(panel, "Speed", -6.0f, 22.0f, 18);
    const Gauge gauge = MakeGauge(panel, {0.0f, -32.0f}, 270.0f, gaugeFill);
    run.SpeedClampIndicateur = gauge.track;
    run.SpeedIndicateur = gauge.marker;
    // Hung on the canvas and not on the plate, so its offset does not depend on the plate's place
    // or height.
    engine::Text* badge = DialogWidgets::Field(canvas, "kmh250", {0.0f, 40.0f}, {300.0f, 60.0f}, 40);
    badge->SetText("250 km/h !");
    badge->SetColor(gaugeFill);
    badge->SetFontStyle(engine::FontStyle::Bold);
    // Hidden until it is switched on through run, which therefore gets the GameObject and not the
    // Text: being active belongs to the object.
    badge->gameObject()->SetActive(false);
    run.kmh250 = badge->gameObject();
    return canvas;
}

GameObject* MissionPanelBuilder::Escort(GameObject* mission, FollowCar& escort) {
    GameObject* canvas = Canvas(mission, "EscortUI");
    GameObject* panel = TopPanel(canvas, {300.0f, 72.0f});
    escort.EscortUI = canvas;
    // The large counter is the distance here, not a clock, so there is no detail line and a plate
    // of 72 is enough: the gauge at -22 with its 18 high marker ends at -31, above the plate's
    // lower edge at -36.
    const Header header = MakeHeader(panel, "Distance", 12.0f, 26, 15);
    escort.EscortDistance = header.counter;
    escort.EscortObjectif = header.objective;
    const Gauge gauge = MakeGauge(panel, {0.0f, -22.0f}, 270.0f, gaugeWarn);
    escort.EscortClampIndicateur = gauge.track;
    escort.EscortIndicateur = gauge.marker;
    return canvas;
}
