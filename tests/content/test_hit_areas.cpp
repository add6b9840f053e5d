// The dress-up's six category buttons are drawn to one size: they stand in one column, 130 apart,
// and a button of another height would reach into its neighbour's taps. (Where every button,
// icon and tile of the scenes answers a tap is tested by driving the scenes themselves: the
// reach tests of the makeup, dress-up, photo view, menus and spa, and the panel tile taps.)
#include <gtest/gtest.h>

#include "catalog.h"

namespace {

double height(const char* name) {
    const content::Picture* p = content::find_picture(name);
    EXPECT_NE(p, nullptr) << name;
    return p ? p->h : 0;
}

TEST(HitAreas, CategoryButtonsShareOneSize) {
    for (const char* n :
         {"Earing Button.png", "Hair Button.png", "Neckless button.png", "Braclate Button.png", "Shoe_Buttoon.png"})
        EXPECT_EQ(height(n), height("Dress button.png")) << n;
}

}  // namespace
