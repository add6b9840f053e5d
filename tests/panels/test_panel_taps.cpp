// Every item tile of the makeup and dress-up side panels, on every page, is chosen by a tap near
// each corner of its drawn picture (6 units inside what is seen of it), and no neighbour is. The
// layer is drawn squashed about y = 512 while the touch is tested unsquashed and 44 higher from
// y 512 up; the tiles are drawn where in their files these taps land. Each corner is tried on a
// fresh scene, with the tiles as the player first meets them (a chosen earring, bindi or nose
// ring settles smaller).
#include <string>

#include "scenes/dressup/Dressup_playarea.h"
#include "tests/makeup/makeup_fixture.h"

namespace {

constexpr float kInset = 6.f;

enum class Page { Opened, Next, Back };
const Page kPages[] = {Page::Opened, Page::Next, Page::Back};
const char* pageName(Page p) { return p == Page::Opened ? "opened" : p == Page::Next ? "next page" : "back page"; }

// Corner k (0 bottom left, 1 bottom right, 2 top left, 3 top right) of the seen box, inset.
pf::Vec2 corner(const pf::Rect& seen, int k) {
    const float x = (k % 2) ? seen.getMaxX() - kInset : seen.getMinX() + kInset;
    const float y = (k / 2) ? seen.getMaxY() - kInset : seen.getMinY() + kInset;
    return {x, y};
}
const char* cornerName(int k) {
    static const char* names[4] = {"bottom left", "bottom right", "top left", "top right"};
    return names[k];
}

class MakeupPanelTaps : public MakeupFixture {
protected:
    static bool wears(const pf::Sprite* worn, int n) {
        const std::string name = worn->pictureName();
        const std::string tail = " " + std::to_string(n) + "_Use.png";
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(MakeupPanelTaps, EveryTileTakesATapNearEachOfItsCornersAndNoNeighbourDoes) {
    for (int c = 0; c < kMakeupCategoryCount; ++c) {
        const MakeupCategory category = MakeupCategory(c);
        const std::string name = Makeup_screen_playarea::categoryName(category);
        for (Page page : kPages) {
            for (int k = 0; k < 4; ++k) {
                restart();
                open(category);
                if (page != Page::Opened) panelNext();
                if (page == Page::Back) panelBack();
                const int first = page == Page::Next ? 6 : 1;
                for (int n = first; n < first + 5; ++n) {
                    pf::Sprite* item = scene->icon(category, n);
                    ASSERT_TRUE(onScreen(item)) << name << " " << n << ", " << pageName(page);
                    const pf::Rect seen = seenBox(item);
                    ASSERT_GT(seen.size.height, 2 * kInset) << item->getName();
                    const pf::Vec2 at = corner(seen, k);
                    const int before = reactions();
                    tap(at.x, at.y);
                    EXPECT_TRUE(wears(scene->worn(category), n))
                        << item->getName() << ", " << pageName(page) << ", " << cornerName(k) << " (" << at.x << ", "
                        << at.y << "): wears " << scene->worn(category)->pictureName();
                    EXPECT_EQ(reactions(), before + 1) << item->getName() << ", " << pageName(page) << ", "
                                                       << cornerName(k) << ": " << reactions() - before << " choices";
                    runSeconds(0.75);
                }
            }
        }
    }
}

class DressupPanelTaps : public GameFixture {
protected:
    Dressup_playarea* scene = nullptr;
    void restartDressup() {
        TearDown();
        SetUp();
        scene = start<Dressup_playarea>();
        ASSERT_NE(scene, nullptr);
        runSeconds(0.6);  // the category buttons slide in
    }
    int choices() const { return countTraced("effect play texture_change.mp3 loop=0"); }
};

TEST_F(DressupPanelTaps, EveryTileTakesATapNearEachOfItsCornersAndNoNeighbourDoes) {
    for (int c = 0; c < kWearCategoryCount; ++c) {
        const WearCategory wear = WearCategory(c);
        const std::string name = wearCategory(wear).name;
        for (Page page : kPages) {
            for (int k = 0; k < 4; ++k) {
                restartDressup();
                tapCentre(scene->categoryButton(wear));
                runSeconds(1.05);
                if (page != Page::Opened) {
                    tapCentre(scene->categories.next_button);
                    runSeconds(0.85);
                }
                if (page == Page::Back) {
                    tapCentre(scene->categories.back_button);
                    runSeconds(0.85);
                }
                const int first = page == Page::Next ? 6 : 1;
                for (int n = first; n < first + 5; ++n) {
                    pf::Sprite* item = scene->icon(wear, n);
                    ASSERT_TRUE(onScreen(item)) << name << " " << n << ", " << pageName(page);
                    const pf::Rect seen = seenBox(item);
                    ASSERT_GT(seen.size.height, 2 * kInset) << item->getName();
                    const pf::Vec2 at = corner(seen, k);
                    const int before = choices();
                    tap(at.x, at.y);
                    EXPECT_EQ(scene->count(wear), n) << item->getName() << ", " << pageName(page) << ", "
                                                     << cornerName(k) << " (" << at.x << ", " << at.y << ")";
                    EXPECT_EQ(choices(), before + 1) << item->getName() << ", " << pageName(page) << ", "
                                                     << cornerName(k) << ": " << choices() - before << " choices";
                    runSeconds(1.05);
                }
            }
        }
    }
}

}  // namespace
