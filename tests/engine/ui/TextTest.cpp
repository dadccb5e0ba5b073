#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "UiFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

// The fallback font has fixed advances (half an em, a full em for Chinese; line height 1.2 em),
// which makes line breaking and alignment checkable to the unit.
class FallbackLayout : public ::testing::Test {
protected:
    TextSettings Settings(float width, float height = 100.0f) {
        TextSettings s;
        s.font = font_.get();
        s.fontSize = 10;
        s.extents = {width, height};
        return s;
    }
    std::shared_ptr<Font> font_ = Font::CreateFallback();
};

TEST_F(FallbackLayout, BreaksAtSpacesAndAroundChineseCharacters) {
    struct Case {
        const char* text;
        float width;
        int lines;
        float longest;
    };
    const Case cases[] = {
        {"aaaa bbbb", 100, 1, 45},  // fits: 9 × 5
        {"aaaa bbbb", 30, 2, 20},   // breaks at the space, which does not count at a line end
        {"aaaaaaaa", 22, 2, 20},    // a word longer than the line is cut
        {"警察警察", 25, 2, 20},    // Chinese breaks between any two characters
        {"abc警", 18, 2, 15},       // and before a Chinese character after Latin text
        {"警察！", 25, 2, 20},      // but never before closing punctuation, wide
        {"警察!", 22, 2, 15},       // or narrow: it goes down with the character it ends
        {"a\nb\n", 100, 3, 5},      // hard breaks, the last line empty
        {"", 100, 1, 0},
    };
    for (const Case& c : cases) {
        const TextLayout laid = TextGenerator::Generate(c.text, Settings(c.width));
        EXPECT_EQ(laid.lineCount, c.lines) << c.text << " in " << c.width;
        EXPECT_FLOAT_EQ(laid.size.x, c.longest) << c.text << " in " << c.width;
        EXPECT_FLOAT_EQ(laid.size.y, 12.0f * c.lines) << c.text;
    }
}

TEST_F(FallbackLayout, BalancedWrapSharesTheWordsEvenlyOnAsManyLines) {
    struct Case {
        const char* text;
        float width;
        int lines;
        float longest;  // balanced; filled in turn the lines are as wide as they can be
    };
    const Case cases[] = {
        {"aaa bbb ccc d", 60, 2, 35},  // not "aaa bbb ccc" and "d"
        {"警察警察警", 40, 2, 30},      // not four characters and one
        {"aa bb cc dd ee", 30, 3, 25},
        {"aaa bbb", 100, 1, 35},  // one line stays as it is
        {"a\nbbb ccc", 100, 2, 35},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings(c.width);
        s.balanced = true;
        const TextLayout laid = TextGenerator::Generate(c.text, s);
        EXPECT_EQ(laid.lineCount, c.lines) << c.text;
        EXPECT_FLOAT_EQ(laid.size.x, c.longest) << c.text;
    }
}

TEST_F(FallbackLayout, OverflowAndTruncation) {
    TextSettings s = Settings(10, 20);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextGenerator::Generate("aaaa bbbb", s).lineCount, 1);
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.verticalOverflow = VerticalWrapMode::Truncate;
    // Two 12-unit lines would need 24: only the first fits in 20.
    EXPECT_EQ(TextGenerator::Generate("aaaa bbbb", s).lineCount, 1);
}

TEST_F(FallbackLayout, RichSizesWidenAndHeightenTheirLine) {
    const TextLayout laid = TextGenerator::Generate("ab<size=20>cd</size>", Settings(200));
    EXPECT_FLOAT_EQ(laid.size.x, 5 + 5 + 10 + 10);
    EXPECT_FLOAT_EQ(laid.size.y, 24.0f);
    TextSettings bold = Settings(200);
    bold.fontStyle = FontStyle::Bold;
    EXPECT_GT(TextGenerator::Generate("ab", bold).size.x, 10.0f);
}

TEST(FontLoading, MissingOrBrokenFilesGiveNoFontAndALogLine) {
    {
        LogCapture errors(LogLevel::Error);
        EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
        EXPECT_EQ(Font::Load("/etc/hostname"), nullptr);
        EXPECT_EQ(errors.lines.size(), 2u);
    }
    EXPECT_TRUE(FontLocator::Find("no-such-font.ttc", FontLocator::DefaultRoots()).empty());
}

TEST(GlyphAtlas, GrowsKeepingGlyphsAndStartsOverWhenFull) {
    GlyphAtlas atlas(64, 128);
    const std::vector<std::uint8_t> ink(10 * 10, 200);
    int x = -1, y = -1;
    ASSERT_TRUE(atlas.Allocate(10, 10, x, y));
    atlas.Blit(x, y, 10, 10, ink.data(), 10);
    int n = 1;
    for (; atlas.size() == 64; ++n) ASSERT_TRUE(atlas.Allocate(10, 10, x, y));
    EXPECT_EQ(atlas.size(), 128);
    EXPECT_EQ(atlas.texture()->GetPixel32(0, 0).a, 200) << "the first glyph survived growing";
    EXPECT_EQ(atlas.texture()->GetPixel32(10, 0).a, 0) << "the gutter stays clear";
    while (atlas.Allocate(10, 10, x, y)) ++n;
    EXPECT_EQ(n, 121);  // 11 × 11 blocks of 11 texels fit in 128
    const auto generation = atlas.generation();
    atlas.Reset();
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_TRUE(atlas.Allocate(10, 10, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// These need the CJK font the game ships with (installed by setup).
class SystemFont : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Default();
        if (!font_->hasOutlines()) GTEST_SKIP() << "wqy-microhei.ttc is not installed";
    }
    std::shared_ptr<Font> font_;
};

TEST_F(SystemFont, EnglishAndChineseGlyphsAllComeFromOneFace) {
    TextSettings s;
    s.font = font_.get();
    s.fontSize = 24;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayout laid = TextGenerator::Generate("警察 911 Great Job !", s);
    EXPECT_EQ(laid.glyphs.size(), 14u);  // 18 characters, four spaces
    for (const PlacedGlyph& g : laid.glyphs) {
        ASSERT_GT(g.atlasW, 0);
        // Every glyph has ink in the atlas, not an empty box.
        int ink = 0;
        for (int y = g.atlasY; y < g.atlasY + g.atlasH; ++y)
            for (int x = g.atlasX; x < g.atlasX + g.atlasW; ++x)
                ink += font_->atlasTexture()->GetPixel32(x, y).a > 128;
        EXPECT_GT(ink, 4);
    }
    // A Chinese character is about an em wide, a Latin letter about half.
    EXPECT_NEAR(font_->GetGlyph(U'警', 24, false).advance, 24, 3);
    EXPECT_LT(font_->GetGlyph(U'i', 24, false).advance, 12);
    EXPECT_GT(font_->lineHeight(24), 24.0f);
}

TEST_F(SystemFont, BoldIsWiderAndCenteredLinesAreCentered) {
    EXPECT_GT(font_->GetGlyph(U'm', 20, true).advance, font_->GetGlyph(U'm', 20, false).advance);
    TextSettings s;
    s.font = font_.get();
    s.fontSize = 20;
    s.extents = {300, 100};
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayout laid = TextGenerator::Generate("Great", s);
    float lo = 1e9f, hi = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const PlacedGlyph& g : laid.glyphs) {
        for (const Vector2& c : g.corners) {
            lo = std::min(lo, c.x), hi = std::max(hi, c.x);
            top = std::min(top, c.y), bottom = std::max(bottom, c.y);
        }
    }
    EXPECT_NEAR((lo + hi) / 2, 150, 2.0f);
    EXPECT_NEAR((top + bottom) / 2, 50, 4.0f);
}

TEST_F(UiFixture, TextWidgetDrawsGlyphQuadsWithAtlasCoordinatesAndRecoloursWithoutRelayout) {
    Canvas* canvas = MakeCanvas("Canvas");
    Text* text = MakeWidget<Text>("Reward", canvas, {10, 10, 300, 40});
    text->SetText("REWARD : <color=lime>900</color>");
    text->SetFontSize(20);
    runtime_.Frame();
    if (!text->font()->hasOutlines()) {
        EXPECT_TRUE(ui_->drawList().empty());  // laid out, nothing to draw
        EXPECT_EQ(text->layout().lineCount, 1);
        return;
    }
    const auto& quads = ui_->drawList().quads();
    ASSERT_EQ(quads.size(), 10u);  // every glyph but the two spaces
    for (const UiQuad& q : quads) {
        EXPECT_EQ(q.texture, text->font()->atlasTexture());
        for (const Vector2& uv : q.uvs) {
            EXPECT_GE(uv.x, 0.0f);
            EXPECT_LE(uv.x, 1.0f);
            EXPECT_GE(uv.y, 0.0f);
            EXPECT_LE(uv.y, 1.0f);
        }
    }
    EXPECT_EQ(quads.back().color, Color::FromBytes(0, 255, 0));
    EXPECT_EQ(quads.front().color, Color::white());
    const PlacedGlyph* before = text->layout().glyphs.data();
    text->SetColor(Color(1, 1, 1, 0.5f));
    runtime_.Frame();
    EXPECT_EQ(text->layout().glyphs.data(), before) << "a fade must not lay the text out again";
    EXPECT_FLOAT_EQ(ui_->drawList().quads().back().color.a, 0.5f);
    EXPECT_FLOAT_EQ(ui_->drawList().quads().back().color.g, 1.0f);
    EXPECT_EQ(text->visibleText(), "REWARD : 900");
}

}  // namespace
}  // namespace engine::test
