/*
 * Checks how markup is split into styled runs and how UTF-8 text is counted, cut and decoded. A
 * table drives one parameterised test: each input is parsed with a base style of size 14, then
 * compared run by run with the expected text and style. Separate tests cover what the table leaves
 * out, such as the base alpha, parsing with markup switched off, tag stripping and colour names.
 * The tests share only constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// One run the parser should return. The text is UTF-8 so that cases can be plain literals; the
// test encodes the run's code points before comparing.
struct Expected {
    std::string text;
    Color color;
    int size;
    bool bold;
};

struct ParseCase {
    const char* name;
    std::string input;
    std::vector<Expected> runs;
};

// The table test sets only the size of its base style, so cases expecting this colour also require
// a default TextStyle to be white.
const Color kBase = Color::white();
const Color kLime = Color::FromBytes(0, 255, 0);
const Color kOrange = Color::FromBytes(255, 165, 0);

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure, so it
// must stay in the namespace of ParseCase.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
    TextStyle base;
    base.size = 14;
    const std::vector<TextRun> runs = RichText::Parse(GetParam().input, base);
    // Stops on a wrong count, because the loop indexes both lists with the same i.
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Expected& e = GetParam().runs[i];
        EXPECT_EQ(Utf8::Encode(runs[i].text), e.text) << "run " << i;
        EXPECT_EQ(runs[i].style.color, e.color) << "run " << i;
        EXPECT_EQ(runs[i].style.size, e.size) << "run " << i;
        EXPECT_EQ(runs[i].style.bold, e.bold) << "run " << i;
    }
}

// A tag that is unknown, has a bad value or lacks its partner joins the text around it, so the two
// bad size tags give one run. Nested styles add up: "c" keeps the bold and the red with alpha 0x80
// = 128, and takes size 30 from the innermost tag. Case names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        ParseCase{"RewardLine",
                  "REWARD : <color=lime>900</color>",
                  {{"REWARD : ", kBase, 14, false}, {"900", kLime, 14, false}}},
        ParseCase{
            "ChineseWithColour",
            "你<color=orange>太慢了</color>...",
            {{"你", kBase, 14, false}, {"太慢了", kOrange, 14, false}, {"...", kBase, 14, false}}},
        ParseCase{"SizeTag",
                  "ACCEPT <size=20>(16)</size>",
                  {{"ACCEPT ", kBase, 14, false}, {"(16)", kBase, 20, false}}},
        ParseCase{"HexAndNesting",
                  "<b>a<color=#ff000080>b<size=30>c</size></color></b>",
                  {{"a", kBase, 14, true},
                   {"b", Color::FromBytes(255, 0, 0, 128), 14, true},
                   {"c", Color::FromBytes(255, 0, 0, 128), 30, true}}},
        ParseCase{"QuotedValueAndCase", "<COLOR=\"Lime\">x</color>", {{"x", kLime, 14, false}}},
        ParseCase{"UnknownTagIsText", "<blink>x</blink>", {{"<blink>x</blink>", kBase, 14, false}}},
        ParseCase{"BadColourIsText",
                  "<color=banana>x</color>",
                  {{"<color=banana>x</color>", kBase, 14, false}}},
        ParseCase{"BadSizeIsText",
                  "<size=-3>x</size><size=big>y</size>",
                  {{"<size=-3>x</size><size=big>y</size>", kBase, 14, false}}},
        ParseCase{"UnclosedTagIsText",
                  "Next Rank in <color=orange>$1100",
                  {{"Next Rank in <color=orange>$1100", kBase, 14, false}}},
        ParseCase{"StrayCloseIsText", "a</b>c", {{"a</b>c", kBase, 14, false}}},
        ParseCase{
            "UnclosedInnerStaysTextOuterApplies", "<b>x<i>y</b>", {{"x<i>y", kBase, 14, true}}},
        ParseCase{"LoneAngleBrackets", "a < b > c <", {{"a < b > c <", kBase, 14, false}}}),
    [](const auto& info) { return info.param.name; });

TEST(RichText, ColourTagKeepsTheBaseAlphaSoFadesStillWork) {
    TextStyle base;
    base.color = Color(1, 1, 1, 0.5f);
    const auto runs = RichText::Parse("<color=red>x</color>", base);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].style.color.a, 0.5f);
    EXPECT_FLOAT_EQ(runs[0].style.color.r, 1.0f);
    EXPECT_FLOAT_EQ(runs[0].style.color.g, 0.0f);
}

TEST(RichText, OffLeavesMarkupAsText) {
    const auto runs = RichText::Parse("<b>x</b>", TextStyle{}, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Utf8::Encode(runs[0].text), "<b>x</b>");
    EXPECT_FALSE(runs[0].style.bold);
}

TEST(RichText, StripTagsShowsWhatThePlayerReads) {
    EXPECT_EQ(RichText::StripTags("接受 <size=20>(17)</size>"), "接受 (17)");
    // "<x>" is no known tag, so it survives stripping just as it would be displayed.
    EXPECT_EQ(RichText::StripTags("<color=orange>$</color> found <x>"), "$ found <x>");
}

TEST(RichText, NamedColoursTheGameUses) {
    for (const char* name : {"black", "blue", "green", "grey", "lime", "orange", "red", "white",
                             "yellow", "cyan", "magenta", "purple", "brown"}) {
        Color c;
        EXPECT_TRUE(RichText::ParseColor(name, c)) << name;
    }
    Color c;
    // In the short form each digit is doubled: 0, f, 0, 8 become 00, ff, 00, 88, and 0x88 is 136.
    EXPECT_TRUE(RichText::ParseColor("#0f08", c));
    EXPECT_EQ(c, Color::FromBytes(0, 255, 0, 136));
    EXPECT_FALSE(RichText::ParseColor("#12345", c));
    EXPECT_FALSE(RichText::ParseColor("#gg0000", c));
}

TEST(Utf8, CountsAndCutsCodePointsOfMixedText) {
    // 18 code points but 22 bytes, as each of the two Chinese characters takes three; a count or
    // cut by bytes would fail here.
    const std::string m = "警察 911 Great Job !";
    EXPECT_EQ(Utf8::Length(m), 18u);
    EXPECT_EQ(Utf8::Prefix(m, 2), "警察");
    EXPECT_EQ(Utf8::Prefix(m, 0), "");
    EXPECT_EQ(Utf8::Prefix(m, 100), m);
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(m)), m);
    EXPECT_TRUE(Utf8::IsWide(U'警'));
    EXPECT_FALSE(Utf8::IsWide(U'G'));
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    // Each byte that fits no valid sequence yields its own U+FFFD, and decoding resumes at the
    // next byte, so the "x" after a lone lead byte is kept. The first literal is split because
    // "\xffb" would be read as one hex escape.
    const Case cases[] = {
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\xe8\xad", U"\uFFFD\uFFFD"},            // truncated three-byte sequence
        {"\xc0\xaf", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xe8x", U"\uFFFDx"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.decoded);
}

}  // namespace
}  // namespace engine
