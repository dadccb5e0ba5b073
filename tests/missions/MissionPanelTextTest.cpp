/*
 * Lays out the objective text of the calls with the engine's own text generator and checks the
 * wrapping. A helper puts a string into a field and measures each resulting line from the placed
 * glyphs. The test builds the five mission panels on controllers that stay asleep, maps each
 * mission type to its objective field, then runs the default and the CN text of each call through
 * the field of its type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"
#include "missions/ArrestationMain.h"
#include "missions/CallBook.h"
#include "missions/CheckMain.h"
#include "missions/FollowCar.h"
#include "missions/GoAMain.h"
#include "missions/MissionPanelBuilder.h"
#include "missions/ReachSpeed.h"

namespace {

using MissionType = Config::MissionType;

// The width of each line of `text` laid out in `field`, from its glyphs' places.
std::vector<float> LineWidths(engine::Text* field, const std::string& text) {
    // The text has to be set before the layout is read, and it stays set afterwards, so the caller
    // can read the same layout for its height check.
    field->SetText(text);
    const engine::TextLayout& layout = field->layout();
    // The bounds start inverted so that the first glyph of a line replaces both. A line that gets
    // no glyph keeps them and comes out with a large negative width.
    std::vector<float> left(layout.lineCount, 1e9f), right(layout.lineCount, -1e9f);
    // The max keeps an empty layout with zero lines from dividing by zero.
    const float lineHeight = layout.size.y / static_cast<float>(std::max(1, layout.lineCount));
    for (const engine::PlacedGlyph& glyph : layout.glyphs) {
        const float middle = 0.5f * (glyph.corners[0].y + glyph.corners[2].y) - layout.glyphs[0].corners[0].y;
        const int line = std::clamp(static_cast<int>(middle / lineHeight), 0, layout.lineCount - 1);
        left[line] = std::min(left[line], glyph.corners[0].x);
        right[line] = std::max(right[line], glyph.corners[1].x);
    }
    std::vector<float> widths;
    for (int i = 0; i < layout.lineCount; ++i) widths.push_back(right[i] - left[i]);
    return widths;
}

}  // namespace

// Every call's objective in both languages fits its panel's field on two lines at most, and a
// wrapped one leaves no stub of a word or two alone on its last line.
TEST_F(MissionTest, EveryObjectiveFitsItsFieldWithoutAWordLeftAloneOnItsLastLine) {
    // The controllers only hold the fields: on an object that never wakes.
    engine::GameObject* holder = engine::GameObject::Create("Controllers");
    // This comes before the components are added, since on an active object they would start to
    // run.
    holder->SetActive(false);
    engine::GameObject* mission = engine::GameObject::Create("Mission");
    std::map<MissionType, engine::Text*> fields;
    {
        engine::ConstructionScope scope;
        auto* arrest = holder->AddComponent<ArrestationMain>();
        auto* goal = holder->AddComponent<GoAMain>();
        auto* course = holder->AddComponent<CheckMain>();
        auto* speed = holder->AddComponent<ReachSpeed>();
        auto* escort = holder->AddComponent<FollowCar>();
        MissionPanelBuilder::Arrest(mission, *arrest);
        MissionPanelBuilder::Goal(mission, *goal);
        MissionPanelBuilder::Course(mission, *course);
        MissionPanelBuilder::Speed(mission, *speed);
        MissionPanelBuilder::Escort(mission, *escort);
        // The fields are read after the builders have run, because the builders are what fills
        // them in.
        fields = {{MissionType::Arrest, arrest->ArrestObjectif.get()},
                  {MissionType::GoA, goal->GoaObjectif.get()},
                  {MissionType::Checkpoint, course->CheckObjectif.get()},
                  {MissionType::ReachSpeed, speed->SpeedObjectif.get()},
                  {MissionType::Escort, escort->EscortObjectif.get()}};
    }
    runtime.Frame();  // the canvases take the screen's scale
    int checked = 0;
    for (const OneTypeMission& group : CallBook::Groups(TestCity())) {
        for (const auto& call : group.allSubMission) {
            // A call whose type is not in the map makes at() throw, so a new mission type has to
            // be added above.
            engine::Text* field = fields.at(call->Type);
            ASSERT_NE(field, nullptr);
            for (const std::string& text : {call->DefaultObjectif, call->DefaultObjectifCN}) {
                const std::vector<float> widths = LineWidths(field, text);
                EXPECT_LE(widths.size(), 2u) << text;
                EXPECT_LE(field->layout().size.y, field->rectTransform()->rect().height) << text;
                if (widths.size() == 2) EXPECT_GT(widths[1], widths[0] / 3.0f) << text;
                ++checked;
            }
        }
    }
    // Guards against passing on an empty call book. Each call adds two checks, so at least eleven
    // calls are needed.
    EXPECT_GT(checked, 20);
}
