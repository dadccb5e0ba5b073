/*
 * Clears the stored preferences, checks what Recall gives with nothing remembered, then remembers
 * a window and checks that fresh options get it back.
 */
#include <gtest/gtest.h>

#include "app/WindowMemory.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::GraphicsOptions;

TEST(WindowMemory, TheFirstRunOpensCentredAndLaterRunsWhereTheWindowWas) {
    engine::PlayerPrefs::DeleteAll();
    GraphicsOptions first;
    WindowMemory::Recall(first);
    EXPECT_TRUE(first.centred);
    EXPECT_EQ(first.width, 1280);
    EXPECT_EQ(first.height, 720);
    EXPECT_FALSE(first.fullscreen);

    WindowMemory::Remember({40, 60, 1600, 900, false}, true);
    GraphicsOptions next;
    WindowMemory::Recall(next);
    EXPECT_FALSE(next.centred);
    EXPECT_EQ(next.x, 40);
    EXPECT_EQ(next.y, 60);
    EXPECT_EQ(next.width, 1600);
    EXPECT_EQ(next.height, 900);
    EXPECT_TRUE(next.fullscreen) << "the size is the one to come back to from fullscreen";
    // The preferences outlive this test's locals, so what Remember stored is wiped for whatever
    // runs next.
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
