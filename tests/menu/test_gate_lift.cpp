// A finger lifted while a scene's touch gate holds input off is not lost: its end reaches the
// scene once, as the gate opens (the "x= %f  y = %f" line of the touch's end, where it was
// lifted), in every activity the same way.
#include <cstdio>
#include <functional>
#include <string>

#include "scenes/dressup/Dressup_playarea.h"
#include "scenes/makeup/Makeup_screen_playarea.h"
#include "tests/support/game_fixture.h"

namespace {

class GateLift : public GameFixture {
protected:
    int touchEnds() const {
        int n = 0;
        for (const std::string& line : logLines) n += line.rfind("x= ", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(GateLift, ALiftDuringAMakeupOrDressUpGateIsDeliveredWhenTheGateOpens) {
    struct Case {
        const char* scene;
        float gate;                         // what pressing the button closes the gate for
        std::function<pf::Node*()> button;  // starts the scene
    };
    const Case cases[] = {
        {"makeup lens button", 0.7f,
         [this]() -> pf::Node* {
             auto* s = start<Makeup_screen_playarea>();
             return s ? s->toolButton(kMakeupLens) : nullptr;
         }},
        {"dress-up dress button", 1.0f,
         [this]() -> pf::Node* {
             auto* s = start<Dressup_playarea>();
             return s ? s->categoryButton(kDress) : nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        pf::Node* button = c.button();
        ASSERT_NE(button, nullptr);
        runSeconds(1.5);  // past the gates of the scene's own start
        const pf::Vec2 at = drawnCentre(button);
        clearCaptured();
        down(at.x, at.y);
        ASSERT_FALSE(pf::Director::get().isInputEnabled()) << "the button closes the gate";
        runSeconds(0.1);
        up(at.x + 3, at.y - 2);  // lifted behind the gate, a little off where it went down
        runSeconds(c.gate - 0.15);
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        EXPECT_EQ(touchEnds(), 0) << "nothing reaches the scene behind the gate";
        runSeconds(0.1);
        EXPECT_TRUE(pf::Director::get().isInputEnabled());
        ASSERT_EQ(touchEnds(), 1);
        char where[96];
        std::snprintf(where, sizeof where, "x= %f  y = %f", at.x + 3, at.y - 2);
        EXPECT_TRUE(logged(where)) << "the end comes where the finger was lifted";
        runSeconds(1.0);
        EXPECT_EQ(touchEnds(), 1) << "once";
    }
}

}  // namespace
