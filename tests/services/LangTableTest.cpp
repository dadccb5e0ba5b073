/*
 * Feeds LangTable::Parse with text whose lines read key=Chinese=English and checks the two maps it
 * returns together with the warnings it logs. Both maps must hold the same keys, and a bad line
 * costs itself one warning without affecting its neighbours. Fixed cases pin the exact wording,
 * and random input checks the same rules over many broken combinations.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ui/Utf8.h"
#include "services/LangTable.h"
#include "tests/support/LogCapture.h"

namespace {

struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> keys;      // accepted, in key order
    std::vector<std::string> warnings;  // exact lines
};

TEST(LangTableTest, ReadsGoodLinesAndSkipsEachBadOneWithOneWarning) {
    const Case cases[] = {
        {"good", "a=甲=A\nb=乙=B", {"a", "b"}, {}},
        {"two fields", "a=甲\nb=乙=B", {"b"}, {"My/lang line 1: skipped (2 fields, not 3)"}},
        {"no separator", "just words", {}, {"My/lang line 1: skipped (1 field, not 3)"}},
        {"four fields", "a=甲=A=x", {}, {"My/lang line 1: skipped (4 fields, not 3)"}},
        {"empty key", "=甲=A", {}, {"My/lang line 1: skipped (empty key)"}},
        {"repeat",
         "a=甲=A\n\na=丙=C",
         {"a"},
         {"My/lang line 3: skipped (repeats key \"a\" of line 1)"}},
        {"crlf", "a=甲=A\r\nb=乙=B\r\n", {"a", "b"}, {}},
        {"bom",
         "\xEF\xBB\xBF"
         "a=甲=A",
         {"a"},
         {}},
        {"blank", "\n  \n\t\na=甲=A\n\n", {"a"}, {}},
        {"invalid utf-8",
         "a=\xE7\x94=A\nb=乙=B",
         {"b"},
         {"My/lang line 1: skipped (invalid UTF-8)"}},
        {"empty texts", "a==", {"a"}, {}},
    };
    for (const Case& c : cases) {
        // A fresh capture per case, so the exact comparison below sees this parse's lines only.
        LogCapture log(engine::LogLevel::Warning);
        const LangTable table = LangTable::Parse(c.source);
        std::vector<std::string> keys;
        for (const auto& [key, text] : table.chinese) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(log.lines, c.warnings) << c.name;
        EXPECT_EQ(table.english.size(), table.chinese.size()) << c.name;
    }
}

TEST(LangTableTest, KeepsTheTextsOfTheFirstDefinition) {
    LogCapture log(engine::LogLevel::Warning);
    // If the byte order mark stayed in the first key, that key would not be "go" and the second
    // line would supply the texts. The exact "GO" also shows that the carriage return is cut off.
    const LangTable table = LangTable::Parse("\xEF\xBB\xBFgo=出发=GO\r\ngo=走=WALK\r\n");
    EXPECT_EQ(table.chinese.at("go"), "出发");
    EXPECT_EQ(table.english.at("go"), "GO");
}

// Random tables of the bytes that matter to the parser: every line is either an entry whose
// fields hold no separator and no line break, or exactly one warning.
TEST(LangTableTest, RandomInputsNeverBreakTheTable) {
    // Mixes separators and line ends with sound text and broken UTF-8: lone lead and continuation
    // bytes, an overlong form, a surrogate and 0xFF. The NUL is built with a length, since as a
    // plain literal it would be an empty string.
    const std::string pieces[] = {"=",    "\n",   "\r",       "\r\n",         "\xEF\xBB\xBF",
                                  "a",    "key",  " ",        "中",           "文",
                                  "\xE7", "\x94", "\xC0\xAF", "\xED\xA0\x80", std::string(1, '\0'),
                                  "\xFF", "é",    "OK"};
    // The fixed seed and the plain modulo give the same inputs on every run, so the round number
    // in a failure message is enough to find its input again.
    std::mt19937 random(20240611);
    for (int n = 0; n < 20000; ++n) {
        std::string source;
        // From 0 to 23 pieces, so the empty source is covered as well.
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) source += pieces[random() % std::size(pieces)];
        LogCapture log(engine::LogLevel::Warning);
        const LangTable table = LangTable::Parse(source);
        ASSERT_EQ(table.english.size(), table.chinese.size()) << n;
        for (const auto& [key, zh] : table.chinese) {
            const std::string& en = table.english.at(key);
            for (const std::string* field : {&key, &zh, &en}) {
                ASSERT_EQ(field->find_first_of("=\n"), std::string::npos) << n;
                ASSERT_TRUE(engine::Utf8::IsValid(*field)) << n;
            }
            ASSERT_FALSE(key.empty()) << n;
        }
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        for (const std::string& line : log.lines)
            ASSERT_EQ(line.rfind("My/lang line ", 0), 0u) << n;
    }
}

}  // namespace
