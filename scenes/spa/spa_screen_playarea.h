// The spa activity: the girl's face shown dirty, and the tools (seventeen in the shipped game)
// used one after another in a fixed order, each dragged from the paged tool panel at the bottom
// over the face. The tools are rows of one table (scenes/spa/spa_tools.h); what a tool does
// follows from its family.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "scenes/common/next_arrow.h"
#include "scenes/common/scene_frame.h"

struct SpaTool;
struct SpaNode;
struct SpaFamilySteps;
enum class SpaFamily;

class spa_screen_playarea : public SceneFrame {
public:
    SCENE_CLASS(spa_screen_playarea)
    // The scene played with another table of tools than the shipped one.
    static pf::Scene* createScene(std::vector<SpaTool> tools);
    bool init() override;

    spa_screen_playarea();
    explicit spa_screen_playarea(std::vector<SpaTool> tools);
    ~spa_screen_playarea() override;

    // The scene's settings panel (a child of the scene), opened after the last tool.
    class Setting_Playarea* settings_panel = nullptr;

    // Page buttons and picking up the expected tool.
    bool onTouchBegan(pf::Touch* touch, pf::Event* event) override;
    // The drag step of the held tool.
    void onTouchMoved(pf::Touch* touch, pf::Event* event) override;
    // The release steps of the tools in order, then the three log lines.
    void onTouchEnded(pf::Touch* touch, pf::Event* event) override;

    // Builds tool_panel_layer and its icons (the argument is not used).
    void TOOL_PANEL(float dt);
    void VideoADS_clicked(pf::Ref* sender);
    // Input dispatch on again (the end of the tool steps' touch gates); a finger lifted behind
    // the gate has its release now.
    void settouchenable_true(float dt);
    // The completion burst.
    void complition_particle();
    // Timer targets: the lotion's end, and the two cucumber slices' hand-over.
    void finel_change_var(float dt);
    void cucumber_method(float dt);
    void cucumber_method2(float dt);

    // How many tools the treatment has; it is over once tool_needto_use is one more.
    int toolCount() const;
    int finishedNumber() const { return toolCount() + 1; }
    // The tool's table row (number 1 to toolCount()), its icon, the node it is dragged as, its
    // hit marker or tip and its particle system (null where it has none or the number is off).
    const SpaTool& tool(int number) const;
    pf::Sprite* icon(int number) const;
    pf::Sprite* heldTool(int number) const;
    pf::Sprite* marker(int number) const;
    pf::ParticleSystem* particle(int number) const;
    // The icon's home in tool_panel_layer.
    pf::Vec2 iconHome(int number) const;
    // Whether the next tool's icon stands on another page of the panel.
    bool endsPage(int number) const;
    // Whether the panel slide that ends the tool's page has been started.
    bool pageSlideStarted(int number) const;

    // --- state ------------------------------------------------------------------------------
    int tool_needto_use = 0;
    int tool_in_use = 0;
    int tool_sound_state = 0;
    float touch_delay = 0.f;
    int tool_panel_page = 0;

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

    // --- particles of the steps ---------------------------------------------------------
    pf::ParticleSystem* completion_particle = nullptr;
    pf::ParticleSystem* eyebrow_particle = nullptr;

    // --- the tool panel ---------------------------------------------------------------------
    pf::LayerColor* tool_panel_layer = nullptr;
    // The plate under the cucumbers' icons.
    pf::Sprite* plate = nullptr;

    // The way on to the makeup, shown once the treatment is finished.
    NextArrow next_arrow;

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
    void notDue(int number);
    void advanceTo(int number);
    void runEnded();
    // The tool whose icon is drawn at q (tool_panel_layer's space), the top-most; 0: none.
    int iconAt(pf::Vec2 q) const;

    // What the build makes for a tool: its nodes, and whether the slide that ends its page has
    // been started (exposed as page_slide_startedN for the tools that end a page by a finish).
    struct ToolNodes {
        pf::Sprite* icon = nullptr;
        pf::Sprite* held = nullptr;
        pf::Sprite* marker = nullptr;
        pf::ParticleSystem* particle = nullptr;
        bool page_slide_started = false;
        bool finished = false;  // its finish steps have run
        bool pulsing = false;   // its icon's hint pulse runs
        unsigned built = 0;     // the parts made, one bit each
    };
    ToolNodes& nodes(const SpaTool& t);
    const ToolNodes& nodes(const SpaTool& t) const;
    const ToolNodes& nodesOf(int number) const;
    // A node the build made from a row of a tool or of the face, named (`index`: its number in
    // a numbered group, 0 for none), placed, scaled, set up by the row's flags and added.
    void setUp(pf::Node* node, const SpaNode& row, int index);
    // Makes one of a tool's nodes (held, marker, particle) from its row, unless made already.
    void buildToolPart(int number, int part);
    // Whether the tool's finish slides the panel on (it ends its page, in a family that has a
    // finish).
    bool slidesAtFinish(const SpaTool& t) const;
    // The hint pulse on the next tool's icon (none after the last).
    void hintNextTool(const SpaTool& t);
    // The build's nodes of the face and of the tools, in drawing order.
    void buildFace();
    void buildToolsDrawnUpTo(int place);
    // The nth tool (from 0) of a family in the table, or null.
    const SpaTool* ofFamily(SpaFamily family, int nth) const;

    // Picking up the expected tool, and the families' own parts of it.
    void pickUp(const SpaTool& t);
    // The family's drag step, and its release step.
    void drag(const SpaTool& t, pf::Vec2 p);
    void release(const SpaTool& t, bool late);
    void pickedUpOpening(const SpaTool& t);
    void pickedUpResetting(const SpaTool& t);
    void pickedUpShower(const SpaTool& t);
    void pickedUpLotion(const SpaTool& t);
    // Places the marker and/or the particles at their pick-up offsets from the held tool.
    void placeForPickUp(const SpaTool& t, bool marker, bool particle);
    // The drag steps of the families; each ends in the family's finish steps when the work is
    // done.
    void dragCream(const SpaTool& t, pf::Vec2 p);
    void dragShower(const SpaTool& t, pf::Vec2 p);
    void dragTowel(const SpaTool& t, pf::Vec2 p);
    void dragSteamer(const SpaTool& t, pf::Vec2 p);
    void dragCucumber(const SpaTool& t, pf::Vec2 p);
    pf::Sprite* moveWithTip(const SpaTool& t, pf::Vec2 p);
    void dragRemover(const SpaTool& t, pf::Vec2 p);
    void dragTweezers(const SpaTool& t, pf::Vec2 p);
    void dragDarkCircle(const SpaTool& t, pf::Vec2 p);
    void dragLotion(const SpaTool& t, pf::Vec2 p);
    // The finish steps of the tool's family (none for the families a timer ends), and each
    // family's own.
    void finish(const SpaTool& t);
    void finishWithBurst(const SpaTool& t, const char* sound);
    void finishCream(const SpaTool& t);
    void finishShower(const SpaTool& t);
    void finishTowel(const SpaTool& t);
    void finishRemover(const SpaTool& t);
    void finishTweezers(const SpaTool& t);
    void finishDarkCircle(const SpaTool& t);
    void finishSteamer(const SpaTool& t);
    // The pieces finishes share: the tool put back, the cheer (sound, hint, page slide), and the
    // settings panel after the last tool.
    void putBack(const SpaTool& t, bool withMarker);
    void cheer(const SpaTool& t, const char* sound, bool hint);
    void lastOpensPanel(const SpaTool& t);
    // The release steps of the families. `late`: the finger was lifted while input was off, and
    // the gates of the release ended with the gate it was lifted behind.
    void releaseOpening(const SpaTool& t, bool late);
    void releaseCream(const SpaTool& t, bool late);
    void releaseShower(const SpaTool& t, bool late);
    void releaseTowel(const SpaTool& t, bool late);
    void releaseCucumber(const SpaTool& t, bool late);
    void releaseRemover(const SpaTool& t, bool late);
    void releaseTweezers(const SpaTool& t, bool late);
    void releaseLotion(const SpaTool& t, bool late);
    void releaseSteamer(const SpaTool& t, bool late);
    void silence(bool resetLoop);
    void putDown(const SpaTool& t);
    void putDownAndComplete(const SpaTool& t, bool late, const char* sound, bool cutFirst, float pageGate);
    void completeAtRelease(const SpaTool& t, bool late, float pageGate);
    // What a release does: the release steps of the tools in order, then the three log lines.
    void releaseAll(pf::Vec2 at, bool late);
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
    // The held tool's looping sound, once per pick-up (stopping all effects first or not).
    void startLoop(const char* sound, bool stopFirst);
    void parkTool(const SpaTool& t, bool withMarker);
    void putIconHome(int number);
    void parkIcon(int number);
    bool allDropsAt(float scale) const;
    void stopSteamRuns();
    pf::Vec2 design(float x, float y) const { return pf::Vec2(x * scale_x, y * scale_y); }
    pf::Vec2 design(pf::Vec2 p) const { return design(p.x, p.y); }

    // The treatment's tools, tool 1 first, and what the build made for each (by number; 0 unused).
    std::vector<SpaTool> tools_;
    std::vector<ToolNodes> tool_nodes_;
    // The end each node's last run from runTowards goes to.
    std::map<const pf::Node*, float> run_ends_;
};
