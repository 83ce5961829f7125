// The reader's windows go to XWayland in a Wayland session that has one, so that they can
// stay on top and place themselves; a platform the user named is never overridden.
#include <gtest/gtest.h>

#include "WindowPlatform.h"

TEST(WindowPlatform, XWaylandWhenThereIsOneAndTheUserChoseNothing)
{
    EXPECT_EQ(PreferredWindowPlatform("", "wayland-0", ":0"), QByteArray("xcb;wayland"));
    EXPECT_TRUE(PreferredWindowPlatform("wayland", "wayland-0", ":0").isEmpty());
    EXPECT_TRUE(PreferredWindowPlatform("", "wayland-0", "").isEmpty()); // no XWayland
    EXPECT_TRUE(PreferredWindowPlatform("", "", ":0").isEmpty());        // plain X11
}
