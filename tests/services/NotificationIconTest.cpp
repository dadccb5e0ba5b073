/*
 * Checks how LocalNotification::SetLargeIcon turns a texture into the icon's flat list of pixels,
 * and that a picture it cannot read leaves the notification intact but without an icon.
 */
#include <gtest/gtest.h>

#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"
#include "services/LocalNotification.h"
#include "tests/services/ServicesFixture.h"

namespace {

class NotificationIconTest : public ServicesTest {};

// A picture taller than wide, every texel its own colour: the icon keeps the width and the
// height and takes the rows top first, each row left to right.
TEST_F(NotificationIconTest, RowsComeTopFirstOnAPictureTallerThanWide) {
    engine::Texture2D picture(2, 3);
    for (int y = 0; y < 3; ++y) {
        // Red follows the column and green the row, so the six colours all differ and any swapped
        // or mirrored pixel shows up.
        for (int x = 0; x < 2; ++x)
            picture.SetPixel(x, y, engine::Color(0.25f * x, 0.25f * y, 1.0f, 1.0f));
    }
    picture.Apply();
    LocalNotification notification("New Police Car!", "A new fantastic car is available!");
    notification.SetLargeIcon(&picture);
    ASSERT_EQ(notification.iconWidth, 2);
    ASSERT_EQ(notification.iconHeight, 3);
    ASSERT_EQ(notification.icon.size(), 6u);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 2; ++x) {
            // The texture's rows start at the bottom, so icon row 0 is texture row 2. For row 0,
            // column 1, icon[1] must equal texel (2 - 0) * 2 + 1 = 5.
            EXPECT_EQ(notification.icon[static_cast<std::size_t>(row * 2 + x)],
                      picture.GetPixels32()[static_cast<std::size_t>((2 - row) * 2 + x)])
                << "row " << row << ", column " << x;
        }
    }
}

TEST_F(NotificationIconTest, AnUnreadablePictureLeavesTheNotificationWithoutAnIcon) {
    engine::Texture2D picture(2, 3);
    LocalNotification notification("New Police Car!", "A new fantastic car is available!");
    // Unlike the picture above, this one has had no pixels written. It is followed by a null
    // picture, and the two refusals together are expected to leave one line in the log.
    notification.SetLargeIcon(&picture);
    notification.SetLargeIcon(nullptr);
    EXPECT_FALSE(notification.hasIcon());
    EXPECT_EQ(notification.iconWidth, 0);
    EXPECT_EQ(
        log.Count("Notification's large icon was not set because the texture is not readable."), 1);
    EXPECT_EQ(notification.title, "New Police Car!");
}

}  // namespace
