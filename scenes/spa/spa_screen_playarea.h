// The spa activity: the girl's face shown dirty, and seventeen tools used one after another in
// a fixed order, each dragged from the paged tool panel at the bottom over the face. The tools
// are rows of one table (scenes/spa/spa_tools.h); what a tool does follows from its family.
#pragma once

#include <cstdint>
#include <map>

#include "scenes/common/scene_frame.h"

struct SpaTool;
struct SpaFamilySteps;

constexpr int kSpaToolCount = 17;
// The treatment is over once tool_needto_use is this.
constexpr int kSpaFinished = kSpaToolCount + 1;

class spa_screen_playarea : public SceneFrame {
public:
    SCENE_CLASS(spa_screen_playarea)
    bool init() override;

    spa_screen_playarea() : tool_sound_state(1) {}

    // Page buttons and picking up the expected tool.
    bool onTouchBegan(pf::Touch* touch, pf::Event* event) override;
    // The drag step of the held tool.
    void onTouchMoved(pf::Touch* touch, pf::Event* event) override;
    // The release steps 1 to 17 in order, then the three log lines.
    void onTouchEnded(pf::Touch* touch, pf::Event* event) override;

    // Builds tool_panel_layer and its icons (the argument is not used).
    void TOOL_PANEL(float dt);
    void VideoADS_clicked(pf::Ref* sender);
    // Input dispatch on again (the end of the tool steps' touch gates).
    void settouchenable_true(float dt);
    // The completion burst.
    void complition_particle();
    // Timer targets: the lotion's end, and the two cucumber slices' hand-over.
    void finel_change_var(float dt);
    void cucumber_method(float dt);
    void cucumber_method2(float dt);

    // The tool's table row (number 1 to 17), its icon and the node it is dragged as.
    static const SpaTool& tool(int number);
    pf::Sprite* icon(int number) const;
    pf::Sprite* heldTool(int number) const;
    // The icon's home in tool_panel_layer.
    pf::Vec2 iconHome(int number) const;

    // --- state ------------------------------------------------------------------------------
    int tool_needto_use = 0;
    int tool_in_use = 0;
    int tool_sound_state = 0;
    float touch_delay = 0.f;
    int tool_panel_page = 0;
    // Whether the panel slide that ends the page of tool 3, 6, 10 or 13 has been started
    // (indexed by tool number).
    bool page_slide_started[kSpaToolCount + 1] = {};
    // The touch the scene follows from its began to its end (Touch::serial, 0: none), where it
    // was last seen, the one that was under way when a tool step closed the gate, and the one
    // whose release already ran when input came back (its later moves and end are ignored).
    uint64_t touch_under_way = 0;
    pf::Vec2 touch_last_point;
    uint64_t touch_behind_gate = 0;
    uint64_t touch_released_late = 0;

    // --- the face ---------------------------------------------------------------------------
    pf::Sprite* background = nullptr;
    pf::Sprite* eye_white = nullptr;
    pf::Sprite* left_eye_ball = nullptr;
    pf::Sprite* right_eye_ball = nullptr;
    pf::Sprite* character = nullptr;
    pf::Sprite* head_towel = nullptr;
    pf::Sprite* lips = nullptr;
    pf::Sprite* tool_panel_lower = nullptr;
    pf::Sprite* tool_panel_upper = nullptr;
    pf::Sprite* dirt_mask = nullptr;
    // Indexed 1 to 6 (1 to 10 for the drops); slot 0 unused.
    pf::Sprite* eyebrow_hairs[7] = {};
    pf::Sprite* pimple_dots[7] = {};
    pf::Sprite* pimples[7] = {};
    pf::Sprite* dark_circle_left = nullptr;
    pf::Sprite* dark_circle_right = nullptr;
    pf::Sprite* tool_next_button = nullptr;
    pf::Sprite* tool_back_button = nullptr;
    pf::Sprite* cream_mask = nullptr;
    pf::Sprite* cream2_mask = nullptr;
    pf::Sprite* water_drops[11] = {};
    pf::Sprite* cucumber_left_on_eye = nullptr;
    pf::Sprite* cucumber_right_on_eye = nullptr;

    // --- held tools, their hit markers and particle systems ---------------------------------
    pf::Sprite* cream_applier = nullptr;
    pf::Sprite* shower_1 = nullptr;
    pf::Sprite* towel_1 = nullptr;
    pf::Sprite* cream2_applier = nullptr;
    pf::Sprite* shower_2 = nullptr;
    pf::Sprite* towel_2 = nullptr;
    pf::Sprite* cucumber_left_held = nullptr;
    pf::Sprite* cucumber_right_held = nullptr;
    pf::Sprite* shower_3 = nullptr;
    pf::Sprite* towel_3 = nullptr;
    pf::Sprite* pimple_remover = nullptr;
    pf::Sprite* dot_remover = nullptr;
    pf::Sprite* tweezers = nullptr;
    pf::Sprite* dark_circle_remover = nullptr;
    pf::Sprite* lotion_applier = nullptr;
    pf::Sprite* steamer = nullptr;
    pf::Sprite* towel_4 = nullptr;

    pf::Sprite* cream_marker = nullptr;
    pf::Sprite* shower_1_marker = nullptr;
    pf::Sprite* cream2_marker = nullptr;
    pf::Sprite* shower_2_marker = nullptr;
    pf::Sprite* shower_3_marker = nullptr;
    pf::Sprite* pimple_tip = nullptr;
    pf::Sprite* dot_tip = nullptr;
    pf::Sprite* tweezers_tip = nullptr;
    pf::Sprite* dark_circle_tip = nullptr;

    pf::ParticleSystem* shower_1_spray = nullptr;
    pf::ParticleSystem* shower_2_spray = nullptr;
    pf::ParticleSystem* shower_3_spray = nullptr;
    pf::ParticleSystem* steam = nullptr;
    pf::ParticleSystem* lotion_sparkle = nullptr;
    pf::ParticleSystem* completion_particle = nullptr;
    pf::ParticleSystem* eyebrow_particle = nullptr;

    // --- the tool panel ---------------------------------------------------------------------
    pf::LayerColor* tool_panel_layer = nullptr;
    pf::Sprite* cream_icon = nullptr;
    pf::Sprite* shower_1_icon = nullptr;
    pf::Sprite* towel_1_icon = nullptr;
    pf::Sprite* cream2_icon = nullptr;
    pf::Sprite* shower_2_icon = nullptr;
    pf::Sprite* towel_2_icon = nullptr;
    pf::Sprite* plate = nullptr;
    pf::Sprite* cucumber_left_icon = nullptr;
    pf::Sprite* cucumber_right_icon = nullptr;
    pf::Sprite* shower_3_icon = nullptr;
    pf::Sprite* towel_3_icon = nullptr;
    pf::Sprite* pimple_remover_icon = nullptr;
    pf::Sprite* dot_remover_icon = nullptr;
    pf::Sprite* tweezers_icon = nullptr;
    pf::Sprite* dark_circle_icon = nullptr;
    pf::Sprite* lotion_icon = nullptr;
    pf::Sprite* steamer_icon = nullptr;
    pf::Sprite* towel_4_icon = nullptr;

    pf::MenuItemImage* video_ad_button = nullptr;
    pf::Menu* video_ad_menu = nullptr;

protected:
    void backAction() override;

private:
    // Touch gates of the tool steps: input off, settouchenable_true after `seconds`; with
    // `restart` a pending one is cancelled first.
    void gate(float seconds, bool restart);
    void pageSlide();
    void nextPage();
    void previousPage();
    void hintPulse(int number);

    void pickUp(const SpaTool& t);
    // The drag steps of the families; each ends in the family's finish steps when the work is
    // done.
    void dragCream(const SpaTool& t, pf::Vec2 p);
    void dragShower(const SpaTool& t, pf::Vec2 p);
    void dragTowel(const SpaTool& t, pf::Vec2 p);
    void dragSteamer(const SpaTool& t, pf::Vec2 p);
    void dragCucumber(const SpaTool& t, pf::Vec2 p);
    void dragRemover(const SpaTool& t, pf::Vec2 p);
    void dragTweezers(const SpaTool& t, pf::Vec2 p);
    void dragDarkCircle(const SpaTool& t, pf::Vec2 p);
    void dragLotion(const SpaTool& t, pf::Vec2 p);
    void finish(const SpaTool& t);
    void release(const SpaTool& t);
    // What a release does: the release steps 1 to 17 in order, then the three log lines.
    void releaseAll(pf::Vec2 at);
    // Starts `run` on `node` unless the node already has the scale `end`, or a run started here
    // towards that same end is still under way on it: a finger resting or rubbing on a mark lets
    // its first run end instead of starting it over.
    void runTowards(pf::Sprite* node, float end, pf::ActionPtr run);
    // The tool's completion test, its family's (the cucumbers and the lotion have none).
    bool workDone(const SpaTool& t) const;
    // The families' work-done tests.
    bool maskCovered(const SpaTool& t) const;
    bool maskWashedOff(const SpaTool& t) const;
    bool faceDry(const SpaTool& t) const;
    bool faceWet(const SpaTool& t) const;
    bool blemishesGone(const SpaTool& t) const;
    bool darkCirclesGone(const SpaTool& t) const;
    bool neverDone(const SpaTool& t) const;
    // The entry of the tool's family in the family table.
    static const SpaFamilySteps& steps(const SpaTool& t);

    // Common pieces of the steps.
    void startLoop(const SpaTool& t);
    void parkTool(const SpaTool& t, bool withMarker);
    void putIconHome(int number);
    void parkIcon(int number);
    bool allDropsAt(float scale) const;
    void stopSteamRuns();
    pf::Vec2 design(float x, float y) const { return pf::Vec2(x * scale_x, y * scale_y); }
    pf::Vec2 design(pf::Vec2 p) const { return design(p.x, p.y); }

    // The end each node's last run from runTowards goes to.
    std::map<const pf::Node*, float> run_ends_;
    // A release held back by a gate is running.
    bool releasing_late_ = false;
};
