/*
 * Draws a yes/no question as a layer in the running scene and runs a callback on yes. ask() builds
 * the layer, switches off the keyboard of the scene's other layers and adds the question above
 * them; a touch or key then leads to answer(), which restores those keyboards, removes the layer
 * and runs the callback. No global pointer to the question is kept: shown() finds it by name among
 * the scene's direct children, so it goes away with its scene.
 */
#include "bridge/exit_question.h"

#include <utility>
#include <vector>

namespace exit_question {
namespace {

// Set as the layer's name and looked up by shown(); the two must agree or a second question could
// be stacked on the first.
constexpr const char* kName = "exit_question";
constexpr const char* kFont = "fonts/Marker Felt.ttf";
// Over everything a scene draws.
constexpr int kZ = 1 << 20;

// The panel and its buttons in design space (768 x 1024, origin bottom-left).
const pf::Rect kPanel(84, 352, 600, 360);
// The buttons span x 124 to 364 and 404 to 644, which leaves 40 units between them and 40 to each
// side of the panel (84 to 684).
const pf::Rect kYes(124, 392, 240, 120);
const pf::Rect kNo(404, 392, 240, 120);
constexpr int kBorder = 8;

const pf::Color4B kDim(0, 0, 0, 150);
const pf::Color4B kPanelEdge(255, 255, 255, 255);
const pf::Color4B kPanelFill(255, 226, 238, 255);
const pf::Color4B kYesFill(236, 84, 140, 255);
const pf::Color4B kNoFill(146, 112, 206, 255);
const pf::Color4B kQuestionInk(122, 48, 120, 255);
const pf::Color4B kButtonInk(255, 255, 255, 255);

class Question : public pf::Layer {
public:
    // After autorelease the caller owns no reference, so ask() adds the result to the scene
    // straight away.
    static Question* make(const std::string& text, std::function<void()> yes) {
        auto* q = new Question();
        q->init();
        q->autorelease();
        q->yes_ = std::move(yes);
        q->build(text);
        return q;
    }
    const char* typeName() const override { return "exit_question"; }

    // The scene behind waits: its layers' keys are off until the answer.
    void holdKeys(pf::Node* root) {
        for (pf::Node* child : root->getChildren()) {
            if (child == this) continue;
            // Only layers whose keys are on are recorded, so one that was already off stays off
            // after the answer.
            if (auto* layer = dynamic_cast<pf::Layer*>(child); layer && layer->isKeyboardEnabled()) {
                layer->setKeyboardEnabled(false);
                held_.push_back(layer);
                // Keeps the pointer valid even if the scene drops the layer while the question is
                // up; giveKeysBack() releases it.
                layer->retain();
            }
            holdKeys(child);
        }
    }

    void onKeyReleased(int keyCode, pf::Event*) override {
        if (keyCode == pf::KeyCode::Enter)
            answer(true);
        else if (keyCode == pf::KeyCode::Back)
            answer(false);
    }

    // Covers a question destroyed without an answer, for example along with its scene. After an
    // answer the list is already empty and this does nothing.
    ~Question() override { giveKeysBack(); }

private:
    void build(const std::string& text) {
        setName(kName);
        setKeyboardEnabled(true);
        // The dim covers the whole view: the design area and the bleed the view may show past it.
        pf::Size area = pf::Director::get().getWinSize(), bleed;
        if (const pf::View* v = pf::Director::get().getView()) bleed = v->getBleed();
        // With an area 768 wide and a bleed of 20, the dim is 808 wide and starts at x = -20.
        if (pf::LayerColor* dim =
                pf::LayerColor::create(kDim, area.width + 2 * bleed.width, area.height + 2 * bleed.height)) {
            dim->setPosition(-bleed.width, -bleed.height);
            dim->setBleeds(true);
            add(dim, "exit_question_dim", 0);
        }
        box(kPanel, "Exit_Popup.png", kPanelEdge, kPanelFill, "exit_question_panel");
        label(text, 54, kQuestionInk, {kPanel.getMidX(), kPanel.getMaxY() - 90}, "exit_question_text");
        box(kYes, "Exit_Yes_Button.png", kPanelEdge, kYesFill, "exit_question_yes");
        label("Yes", 60, kButtonInk, {kYes.getMidX(), kYes.getMidY()}, "exit_question_yes_label");
        box(kNo, "Exit_No_Button.png", kPanelEdge, kNoFill, "exit_question_no");
        label("No", 60, kButtonInk, {kNo.getMidX(), kNo.getMidY()}, "exit_question_no_label");

        pf::TouchListener l;
        l.swallowTouches = true;  // nothing behind hears a touch while the question is shown
        l.onBegan = [this](pf::Touch* t, pf::Event*) {
            pressed_ = buttonAt(t->getLocation());
            // Accepts the touch wherever it lands, so a press outside both buttons is taken too.
            return true;
        };
        // Press and release must fall on the same button: pressing Yes (1) and sliding to No (2)
        // answers nothing.
        l.onEnded = [this](pf::Touch* t, pf::Event*) {
            const int released = buttonAt(t->getLocation());
            const int pressed = pressed_;
            pressed_ = 0;
            // The answer removes the question: nothing of it is touched after.
            if (released != 0 && released == pressed) answer(released == 1);
        };
        l.onCancelled = [this](pf::Touch*, pf::Event*) { pressed_ = 0; };
        addTouchListener(std::move(l));
    }

    void add(pf::Node* node, const char* name, int z) {
        if (!node) return;
        node->setName(name);
        addChild(node, z);
    }
    // The game's picture for the box, centred on it; without the picture, a plain framed box.
    void box(const pf::Rect& r, const char* picture, pf::Color4B edge, pf::Color4B fill, const char* name) {
        // With a picture, the edge and fill colours go unused.
        if (pf::Sprite* drawn = pf::Sprite::create(picture)) {
            drawn->setPosition(r.getMidX(), r.getMidY());
            add(drawn, name, 1);
            return;
        }
        pf::LayerColor* outer = pf::LayerColor::create(edge, r.size.width, r.size.height);
        outer->setPosition(r.origin);
        add(outer, name, 1);
        pf::LayerColor* inner = pf::LayerColor::create(fill, r.size.width - 2 * kBorder, r.size.height - 2 * kBorder);
        // Relative to the outer box, whose child it is; the 600 x 360 panel gets a 584 x 344 fill
        // with an 8 unit frame.
        inner->setPosition(kBorder, kBorder);
        inner->setName(std::string(name) + "_fill");
        outer->addChild(inner);
    }
    void label(const std::string& text, float size, pf::Color4B ink, pf::Vec2 at, const char* name) {
        pf::Label* l = pf::Label::createWithTTF(text, kFont, size);
        if (!l) return;
        l->setTextColor(ink);
        l->setPosition(at);
        add(l, name, 2);
    }

    // 1 is Yes, 2 is No, 0 is neither. It tests the fixed rectangles, not the drawn nodes, so the
    // buttons work even if a picture or label failed to load.
    static int buttonAt(pf::Vec2 p) { return kYes.containsPoint(p) ? 1 : kNo.containsPoint(p) ? 2 : 0; }

    void answer(bool yes) {
        if (answered_) return;
        answered_ = true;
        std::function<void()> then = yes ? yes_ : nullptr;
        // Removal drops the parent's reference, which may be the last one; this one keeps the
        // object alive until the release at the end.
        retain();
        giveKeysBack();
        removeFromParent();
        // Runs after the keys are back and the layer is gone, so the callback finds no question
        // shown and may ask a new one.
        if (then) then();
        release();
    }

    void giveKeysBack() {
        for (pf::Layer* layer : held_) {
            layer->setKeyboardEnabled(true);
            layer->release();
        }
        held_.clear();
    }

    std::function<void()> yes_;
    std::vector<pf::Layer*> held_;
    int pressed_ = 0;
    bool answered_ = false;
};

}  // namespace

pf::Layer* shown() {
    pf::Scene* scene = pf::Director::get().getRunningScene();
    if (!scene) return nullptr;
    return dynamic_cast<pf::Layer*>(scene->getChildByName(kName));
}

bool ask(const std::string& question, std::function<void()> yes) {
    pf::Scene* scene = pf::Director::get().getRunningScene();
    if (!scene) return false;
    // The new callback is discarded here; the question on screen keeps its own.
    if (shown()) return true;
    Question* q = Question::make(question, std::move(yes));
    q->holdKeys(scene);
    scene->addChild(q, kZ);
    return true;
}

pf::Rect yesButtonBox() { return kYes; }
pf::Rect noButtonBox() { return kNo; }

}  // namespace exit_question
