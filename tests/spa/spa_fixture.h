// Playing the spa in tests: the expected tool picked up where its icon is drawn, the finger
// steered so that a tool's marker or tip lands on what it treats, and a shortcut that sets the
// face and the panel as the earlier tools leave them.
#pragma once

#include <string>

#include "scenes/common/globals.h"
#include "scenes/spa/spa_screen_playarea.h"
#include "scenes/spa/spa_tools.h"
#include "tests/support/game_fixture.h"

class SpaFixture : public GameFixture {
protected:
    using S = spa_screen_playarea;

    static std::string effect(const char* name, bool loop = false) {
        return std::string("effect play ") + name + (loop ? " loop=1" : " loop=0");
    }

    void startSpa() {
        spa = start<spa_screen_playarea>();
        ASSERT_NE(spa, nullptr);
    }
    // A fresh scene for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
        startSpa();
    }

    // The face and the panel as tools 1 to n - 1 leave them, with tool n expected and nothing
    // held: masks washed off, drops wet after a shower or the steamer, blemishes removed, the
    // panel on tool n's page.
    void prepare(int n) {
        spa->tool_needto_use = n;
        spa->tool_in_use = 500;
        const SpaTool& due = spa->tool(n);
        // The mask a shower washes off is on; every other mask is off (painted and washed).
        for (pf::Sprite* S::*mask : {&S::cream_mask, &S::cream2_mask})
            (spa->*mask)->setOpacity(due.family == SpaFamily::Shower && due.target == mask ? 255 : 0);
        // A towel finds the face wet; every other tool a dry one.
        for (int d = 1; d <= 10; ++d) spa->water_drops[d]->setScale(due.family == SpaFamily::Towel ? 1.f : 0.f);
        // What the tools before it treated is gone.
        for (int m = 1; m < n; ++m) {
            const SpaTool& done = spa->tool(m);
            if (done.family == SpaFamily::Shower && done.target == &S::cream_mask) spa->dirt_mask->setVisible(false);
            if (done.targets)
                for (int b = 1; b <= 6; ++b) (spa->*done.targets)[b]->setScale(0.f);
            if (done.family == SpaFamily::DarkCircle) {
                spa->dark_circle_left->setScale(0.f);
                spa->dark_circle_right->setScale(0.f);
            }
        }
        showPage(due.icon.page);
    }
    void showPage(int page) {
        spa->tool_panel_layer->stopAllActions();
        spa->tool_panel_layer->setPosition(-768.f * page, 10.f);
    }

    pf::Vec2 iconCentre(int n) const { return drawnCentre(spa->icon(n)); }
    // Puts the finger down on the expected tool's icon, where it is drawn.
    void pickUp(int n) {
        ASSERT_GT(worldBox(spa->icon(n)).size.width, 0.f) << spa->tool(n).icon.name;
        pf::Vec2 c = iconCentre(n);
        down(c.x, c.y);
        ASSERT_EQ(spa->tool_in_use, n) << "picking up " << spa->tool(n).icon.name << " drawn at " << c.x << ", " << c.y
                                       << " with the panel at " << spa->tool_panel_layer->getPositionX();
    }
    // Where the finger goes so that tool n's marker or tip (or the tool itself) stands at `at`.
    pf::Vec2 fingerFor(int n, pf::Vec2 at) const {
        const SpaTool& t = spa->tool(n);
        if (!spa->marker(n) || t.hitsWithTool()) return at;
        return at - t.markerOffset;
    }
    void moveTool(int n, pf::Vec2 at) {
        pf::Vec2 f = fingerFor(n, at);
        move(f.x, f.y);
    }
    void lift() { up(384, 300); }
    // A tap on the face away from the panel: a release with nothing held.
    void tapFace() { tap(384, 650); }
    // Past any gate of the tool steps (1.0 s at most, the 2.0 s hand-over of the cucumbers aside).
    void waitGate() { runSeconds(1.05); }
    bool inputOn() const { return pf::Director::get().isInputEnabled(); }
    bool pulsing(int n) const { return spa->icon(n)->getNumberOfRunningActions() > 0; }

    // Moves tool n over every drop spot, the marker landing on each.
    void sweepDrops(int n) {
        for (int d = 1; d <= 10; ++d) moveTool(n, spa->water_drops[d]->getPosition());
    }

    spa_screen_playarea* spa = nullptr;
};
