/*
 * Checks that recorded input survives being written and read back: ToJson turns an event into a
 * line, Merge joins two lines, and FromJson returns the events or fills in a reason. The last test
 * does the same for Base64 data and UTC dates.
 */
#include "app/RecordedInput.h"

#include <gtest/gtest.h>

#include "app/Base64.h"
#include "engine/core/DateTime.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace {

using engine::InputEvent;
using Kind = InputEvent::Kind;

// Floats are compared without a tolerance, so a value that lost even its last bit in the text
// fails.
bool Same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.code == b.code && a.down == b.down &&
           a.position.x == b.position.x && a.position.y == b.position.y && a.value == b.value;
}

// Every kind of device input survives its line exactly, floats to the last bit.
TEST(RecordedInputTest, EveryInputComesBackFromItsLine) {
    const engine::Vector2 pointer{640.25f, 359.125f};
    const InputEvent cases[] = {
        {.kind = Kind::Key, .code = static_cast<int>(engine::KeyCode::UpArrow), .down = true},
        {.kind = Kind::Key, .code = static_cast<int>(engine::KeyCode::Space), .down = false},
        {.kind = Kind::TouchBegin, .code = 2, .position = {0.1f, 719.9f}},
        {.kind = Kind::TouchMove, .code = 2, .position = {3.3333333f, 5.0f}},
        {.kind = Kind::TouchEnd, .code = 2, .position = {4.0f, 5.0f}},
        {.kind = Kind::TouchCancel, .code = 3},
        {.kind = Kind::PadConnected, .down = true},
        {.kind = Kind::PadButton, .code = static_cast<int>(engine::GamepadButton::DPadLeft), .down = true},
        {.kind = Kind::PadAxis, .code = static_cast<int>(engine::GamepadAxis::LeftTrigger), .value = 0.7071068f},
        {.kind = Kind::Focus, .down = false},
        {.kind = Kind::MouseMove, .position = pointer},
    };
    for (const InputEvent& e : cases) {
        // dump() and parse() take the line through real text, so number formatting is tested too
        // and not just the object in memory.
        const auto line = RecordedInput::Json::parse(RecordedInput::ToJson(e, 1.5, pointer).dump());
        std::string error;
        const auto back = RecordedInput::FromJson(line, error);
        ASSERT_TRUE(back) << line.dump() << ": " << error;
        ASSERT_EQ(back->size(), 1u) << line.dump();
        EXPECT_TRUE(Same(back->front(), e)) << line.dump();
    }
}

// A button line, like a scripted pointer action, moves the pointer to its point first.
TEST(RecordedInputTest, AButtonLineMovesThePointerThenPresses) {
    auto move = RecordedInput::ToJson({.kind = Kind::MouseMove, .position = {10, 20}}, 1, {10, 20});
    const auto press = RecordedInput::ToJson({.kind = Kind::MouseButton, .code = 1, .down = true}, 1,
                                             {10, 20});
    // Merge adds the press to `move` itself, so the line read back next holds both actions.
    ASSERT_TRUE(RecordedInput::Merge(move, press));
    std::string error;
    const auto events = RecordedInput::FromJson(move, error);
    // An ASSERT, so the test stops before it indexes a list that is missing or too short.
    ASSERT_TRUE(events && events->size() == 2) << move.dump();
    EXPECT_TRUE(Same((*events)[0], {.kind = Kind::MouseMove, .position = {10, 20}}));
    EXPECT_TRUE(Same((*events)[1], {.kind = Kind::MouseButton, .code = 1, .down = true}));
}

TEST(RecordedInputTest, LinesTheGameDoesNotKnowAreRefusedWithAReason) {
    // Each line breaks one rule: an unknown key name, a key without `down`, a point with one
    // coordinate, an axis without a value, a fractional finger, an unknown action.
    for (const char* text : {R"({"t":1,"key":"Hyper","down":true})", R"({"t":1,"key":"W"})",
                             R"({"t":1,"down":[1]})", R"({"t":1,"axis":"LeftX"})",
                             R"({"t":1,"finger":1.5,"down":[1,2]})", R"({"t":1,"wave":true})"}) {
        std::string error;
        EXPECT_FALSE(RecordedInput::FromJson(RecordedInput::Json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(RecordedInputTest, DataFilesAndDatesRoundTrip) {
    // Lengths 0 to 3 cover the padding cases: "a" ends in two equals signs, "ab" in one, "abc" in
    // none. The last string is given its length of 9 because the null byte inside would otherwise
    // cut it to 3.
    for (std::string bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                              std::string("\xff\xd8\xff\x00\x10JFIF", 9)}) {
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    }
    // Base64 comes in groups of four characters, so three are refused, and padding may stand only
    // at the end.
    EXPECT_FALSE(Base64::Decode("abc"));
    EXPECT_FALSE(Base64::Decode("a=bc"));
    for (const char* date : {"1970-01-01T00:00:00Z", "2024-02-29T23:59:59Z", "2026-12-25T18:49:15Z"})
        EXPECT_EQ(engine::DateTime::FormatUtc(*engine::DateTime::ParseUtc(date)), date);
}

}  // namespace
