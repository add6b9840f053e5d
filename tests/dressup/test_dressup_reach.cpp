// A player who taps the drawn centre of a button or icon of the dress-up reaches it: the layer is
// drawn squashed to 0.88 about y = 512 while the touch is tested 44 higher from y 512 up, so this
// holds only if the pictures are large enough where they stand.
#include <string>

#include "scenes/dressup/Dressup_playarea.h"
#include "tests/support/game_fixture.h"

namespace {

class DressupReach : public GameFixture {
protected:
};

TEST_F(DressupReach, EveryButtonAndVisibleIconAnswersATapOnItsDrawnCentre) {
    auto* scene = start<Dressup_playarea>();
    ASSERT_NE(scene, nullptr);
    runSeconds(0.6);

    tapCentre(scene->video_ad_button);
    EXPECT_TRUE(logged("showVideo")) << "video_ad_button";
    runSeconds(0.85);

    for (int c = 0; c < kWearCategoryCount; ++c) {
        const WearCategory wear = WearCategory(c);
        const std::string name = wearCategory(wear).name;
        tapCentre(scene->categoryButton(wear));
        EXPECT_EQ(scene->panelOpen(wear), 1) << name << "_button";
        runSeconds(1.05);

        for (int page = 0; page < 2; ++page) {
            if (page == 1) {
                tapCentre(scene->categories.next_button);
                EXPECT_EQ(scene->categories.panel_page, 1) << "panel_next_button with " << name << " open";
                EXPECT_TRUE(pf::Director::get().isInputEnabled()) << "panel_next_button also chose an item";
                runSeconds(0.85);
            }
            int shown = 0;
            for (int n = 1; n <= 10; ++n) {
                pf::Sprite* item = scene->icon(wear, n);
                if (!onScreen(item)) continue;
                ++shown;
                tapSeen(item);
                EXPECT_EQ(scene->count(wear), n) << item->getName() << " seen at y " << seenBox(item).getMidY();
                EXPECT_FALSE(pf::Director::get().isInputEnabled()) << item->getName() << ": no reaction";
                runSeconds(1.05);
            }
            EXPECT_EQ(shown, 5) << name << " page " << page;
        }
        tapCentre(scene->categories.back_button);
        EXPECT_EQ(scene->categories.panel_page, 0) << "panel_back_button with " << name << " open";
        runSeconds(0.85);
    }

    tapCentre(scene->finish_button);
    EXPECT_STREQ(runningClass(), "photo_view_playarea") << "finish_button";
}

}  // namespace
