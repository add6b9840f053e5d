// The scenes' full-screen backgrounds reach past the 768 x 1024 game area: a view of another
// shape grows up to design x -192..960, y -320..1344, and shows more of the same room there.
#include <gtest/gtest.h>

#include "drawn.h"

namespace {

using content_test::draw;
using content_test::Pixels;

// Placed at (384, 512) at scale 1, as every scene places its background, each covers the whole
// box, opaque in every pixel: no bar and no hole anywhere a view can show.
TEST(Backgrounds, CoverTheWholeBleedBoxOpaque) {
    const double kLeft = -192, kRight = 960, kBottom = -320, kTop = 1344;
    for (const char* name : {"main_bg.png", "level_Background.png", "spa_I Pad Size.png", "makeup_I-Pad-Size.png",
                             "Dress_I Pad Size.png"}) {
        const Pixels p = draw(name);
        ASSERT_GT(p.w, 0) << name;
        EXPECT_LE(384 - p.w / 2.0, kLeft) << name;
        EXPECT_GE(384 + p.w / 2.0, kRight) << name;
        EXPECT_LE(512 - p.h / 2.0, kBottom) << name;
        EXPECT_GE(512 + p.h / 2.0, kTop) << name;
        int see_through = 0;
        for (uint32_t v : p.px) see_through += Pixels::alpha(v) < 255;
        EXPECT_EQ(see_through, 0) << name << ": pixels a view would show as a hole";
    }
}

}  // namespace
