// The director's frame, scene changes, the view and the application object.
#include "pf/director.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "pf/backend.h"
#include "pf/log.h"
#include "pf/renderer.h"
#include "pf/sprite.h"
#include "platform/core/engine_internal.h"
#include "platform/core/engine_state.h"
#include "platform/core/input_dispatcher.h"

namespace pf {

// ---- director -------------------------------------------------------------------------------
Director& Director::get() { return detail::engine().director; }

// view_ and renderer_ may still be unset; the methods below check them before use.
Director::Director() : input_(std::make_unique<InputDispatcher>()) {}
Director::~Director() = default;

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : View::defaultDesignSize(); }

// Names the scene after its first child if it has one, so a bare Scene is told apart by its
// content.
static const char* sceneName(Scene* scene) {
    return scene->getChildren().empty() ? scene->typeName() : scene->getChildren().front()->typeName();
}

static void traceSceneName(Scene* scene) { trace("scene %s", sceneName(scene)); }

// Hands over to replaceScene when a scene is running, and replaceScene comes back here when none
// is. Their opposite tests keep the two from calling each other endlessly.
void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    // This reference is given back in dropScene.
    scene->retain();
    running_ = scene;
    TextureCache::get().sceneChanged(sceneName(scene));
    detail::enterTree(scene);
    traceSceneName(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == running_) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // The old scene's timers and actions stop now; its nodes are removed at the next frame.
    Scene* old = running_;
    detail::cleanupTree(old);
    // The old scene keeps its reference until the next frame, so code in one of its nodes can make
    // this call and still return into a living object.
    dying_.push_back(old);
    scene->retain();
    running_ = scene;
    next_ = nullptr;
    input_->clear();
    TextureCache::get().sceneChanged(sceneName(scene));
    detail::enterTree(scene);
    traceSceneName(scene);
}

ViewFit Director::fitView(int width, int height) const {
    return view_ ? view_->fit(width, height) : View("").fit(width, height);
}

// Phase 0 begins a touch, and 2 and 3 end it. A touch that begins outside the design area is
// ignored until its end, even if it slides inside; one that begins inside is passed on wherever it
// goes.
void Director::queueWindowTouch(int id, float px, float py, int windowW, int windowH, int phase) {
    const ViewFit fit = fitView(windowW, windowH);
    auto off = std::find(offArea_.begin(), offArea_.end(), id);
    if (phase == 0) {
        // An id may still be listed if the end of its earlier touch never came; the new touch is
        // judged afresh.
        if (off != offArea_.end()) offArea_.erase(off);
        if (!fit.onArea(px, py)) {
            offArea_.push_back(id);
            return;
        }
    } else if (off != offArea_.end()) {
        if (phase == 2 || phase == 3) offArea_.erase(off);
        return;
    }
    queueTouch(id, fit.toDesign(px, py), phase);
}

// A name that is not empty holds the game, because frame tests the name and not the sprite: it
// holds even if the picture gives no sprite. An empty name lets the game go on.
void Director::setStandIn(const std::string& picture) {
    if (picture == standInName_) return;
    if (standIn_) standIn_->release();
    standIn_ = nullptr;
    standInName_ = picture;
    trace("stand-in %s", picture.empty() ? "none" : picture.c_str());
    if (picture.empty()) return;
    if (Sprite* s = Sprite::create(picture)) {
        s->retain();
        standIn_ = s;
    }
}

void Director::setInputEnabled(bool on) { input_->setInputEnabled(on); }
bool Director::isInputEnabled() const { return input_->isInputEnabled(); }
void Director::queueTouch(int id, Vec2 designPoint, int phase) { input_->queueTouch(id, designPoint, phase); }
void Director::queueKeyReleased(int keyCode) { input_->queueKeyReleased(keyCode); }

// A replaced scene was already cleaned up in replaceScene, but the one running at a reset was not.
// The release comes last since it may delete the scene.
static void dropScene(Scene* s) {
    detail::exitTree(s);
    detail::cleanupTree(s);
    s->release();
}

void Director::frame(double dt, bool draw) {
    if (!standInName_.empty()) {
        input_->dropQueued();
        if (draw) drawStandIn();
        return;
    }
    if (!animating_) return;
    ++frames_;
    time_ += dt;

    // 1. the scenes replaced during the previous frame go
    std::vector<Scene*> dying;
    // The list is swapped out first, so a scene replaced while these are dropped waits for the
    // next frame and does not disturb the loop.
    dying.swap(dying_);
    for (Scene* s : dying) dropScene(s);

    // 2. input
    input_->dispatchQueued();

    // 3. timers, 4. actions and stepped nodes
    detail::fireDueTimers(dt, frames_, [this] { input_->deliverHeldEnds(); });
    detail::stepActions(dt, frames_);
    detail::runSteps(dt);
    input_->deliverHeldEnds();

    // 5. drawing
    if (draw && running_) drawView(running_, false);

    // 6. end of frame
    std::vector<std::function<void()>> hooks = endHooks_;
    // The loop runs over a copy, so a hook may add or remove hooks; the change counts from the
    // next frame.
    for (auto& h : hooks) h();
    TextureCache::get().frameEnded();
    // Comes last, so objects autoreleased during the frame stay usable in the steps above.
    drainAutoreleasePool();
}

// Clears the whole target to black first, which leaves black bars wherever the content does not
// reach. Without a window the design size itself serves as the pixel size.
void Director::drawView(Node* content, bool bleedsAll) {
    if (!renderer_ || !renderer_->drawing()) return;
    backend::Drawing* d = renderer_->drawing();
    d->setTarget(nullptr);
    d->clear(Color4B(0, 0, 0, 255));
    const backend::Window* window = backend::current().window;
    Size win = getWinSize();
    ViewFit fit = window ? fitView(window->pixelWidth(), window->pixelHeight())
                         : fitView(static_cast<int>(win.width), static_cast<int>(win.height));
    // With no usable size nothing is drawn, but the black frame is still presented.
    if (fit.scale > 0) {
        renderer_->setPixelScale(fit.scale);
        renderer_->setBounds(fit.shown);
        // What is not a bleeding node is cut to the design area.
        renderer_->setArea(bleedsAll ? Rect() : fit.area);
        content->visitWith(*renderer_, Affine::identity(), 1.f);
        renderer_->flush();
        renderer_->setArea(Rect());
    }
    d->present();
}

// Shrinks the picture to fit the shown box but never enlarges it: 1000 x 500 in a box of 500 x 500
// gets scale 0.5, while a small one keeps 1. Without a sprite the screen is plain black.
void Director::drawStandIn() {
    if (standIn_) {
        const backend::Window* window = backend::current().window;
        Size win = getWinSize();
        ViewFit fit = window ? fitView(window->pixelWidth(), window->pixelHeight())
                             : fitView(static_cast<int>(win.width), static_cast<int>(win.height));
        Size own = standIn_->getContentSize();
        float s = 1.f;
        if (own.width > 0 && own.height > 0)
            s = std::min({1.f, fit.shown.size.width / own.width, fit.shown.size.height / own.height});
        standIn_->setScale(s);
        standIn_->setPosition(fit.area.getMidX(), fit.area.getMidY());
    }
    if (standIn_) {
        drawView(standIn_, true);
    } else if (renderer_ && renderer_->drawing()) {
        renderer_->drawing()->setTarget(nullptr);
        renderer_->drawing()->clear(Color4B(0, 0, 0, 255));
        renderer_->drawing()->present();
    }
}

void Director::joinFrameSteps(Node* node, std::function<void(double)> step) {
    detail::joinSteps(node, std::move(step));
}
void Director::leaveFrameSteps(Node* node) { detail::leaveSteps(node); }

// The scenes go before the lists are cleared, so whatever their exit code still registers is
// removed too. The view and the renderer stay set.
void Director::reset() {
    input_->forgetAll();
    std::vector<Scene*> dying;
    dying.swap(dying_);
    if (running_) dying.push_back(running_);
    running_ = nullptr;
    next_ = nullptr;
    for (Scene* s : dying) dropScene(s);
    drainAutoreleasePool();
    detail::clearTimers();
    detail::clearActionList();
    detail::clearSteps();
    endHooks_.clear();
    offArea_.clear();
    setStandIn("");
    animating_ = true;
    input_->reopen();
    quit_ = false;
    time_ = 0;
    frames_ = 0;
}

// ---- view -----------------------------------------------------------------------------------
namespace {
std::function<std::shared_ptr<View>(const std::string&)>& viewFactory() { return detail::engine().view.factory; }
ContextAttrs& attrs() { return detail::engine().view.attrs; }
Application*& appInstance() { return detail::engine().view.app; }
}  // namespace

void View::setViewFactory(std::function<std::shared_ptr<View>(const std::string&)> factory) {
    viewFactory() = std::move(factory);
}

// A factory that returns null falls back to the plain View.
std::shared_ptr<View> View::create(const std::string& name) {
    if (viewFactory()) {
        if (auto v = viewFactory()(name)) return v;
    }
    return std::make_shared<View>(name);
}

void View::setDesignResolutionSize(float width, float height) { design_ = Size(width, height); }
void View::setBleed(float x, float y) { bleed_ = Size(std::max(0.f, x), std::max(0.f, y)); }

// For a design of 480 x 320 with a bleed of 40 x 0 in a window of 1200 x 640, the scale is
// min(2.5, 2) = 2. The box is 1120 x 640 pixels with left = 40, and `shown` runs from x = -40 to
// 520.
ViewFit View::fit(int width, int height) const {
    ViewFit f;
    f.area = Rect(0, 0, design_.width, design_.height);
    // Only `area` is filled in here; code that divides by the scale tests it first.
    if (width <= 0 || height <= 0 || design_.width <= 0 || design_.height <= 0) return f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float s = std::min(w / design_.width, h / design_.height);
    // The bleed box in whole pixels (never past it), no larger than the window; the area itself
    // always fits.
    const float boxW = (design_.width + 2.f * bleed_.width) * s, boxH = (design_.height + 2.f * bleed_.height) * s;
    f.scale = s;
    // The small addition keeps a product such as 1119.9999 from losing a pixel to floor.
    f.width = std::min(width, std::max(1, static_cast<int>(std::floor(boxW + 1e-3f))));
    f.height = std::min(height, std::max(1, static_cast<int>(std::floor(boxH + 1e-3f))));
    // Whole-number halving puts an odd spare pixel on the right or at the bottom.
    f.left = (width - f.width) / 2;
    f.top = (height - f.height) / 2;
    const float shownW = static_cast<float>(f.width) / s, shownH = static_cast<float>(f.height) / s;
    // Computed back from the rounded pixel size, so that pixels and design units agree at the
    // edges of the box.
    f.shown = Rect(f.area.getMidX() - shownW / 2.f, f.area.getMidY() - shownH / 2.f, shownW, shownH);
    return f;
}

// Window y runs down and design y runs up, hence the subtraction from the top. In the example of
// View::fit, pixel (600, 320) becomes (240, 160), the centre.
Vec2 ViewFit::toDesign(float px, float py) const {
    if (scale <= 0) return {};
    return {shown.getMinX() + (px - static_cast<float>(left)) / scale,
            shown.getMaxY() - (py - static_cast<float>(top)) / scale};
}

Vec2 ViewFit::toWindow(Vec2 p) const {
    return {static_cast<float>(left) + (p.x - shown.getMinX()) * scale,
            static_cast<float>(top) + (shown.getMaxY() - p.y) * scale};
}

// A point on the bleed is visible but not on the area: in the same example pixel x = 100 is design
// x = -10.
bool ViewFit::onArea(float px, float py) const {
    if (scale <= 0) return false;
    return area.containsPoint(toDesign(px, py));
}
void View::setContextAttrs(const ContextAttrs& a) { attrs() = a; }
ContextAttrs View::contextAttrs() { return attrs(); }

// ---- application ------------------------------------------------------------------------------
Application::Application() { appInstance() = this; }
Application::~Application() {
    // If a newer Application has registered itself meanwhile, destroying an older one leaves it in
    // place.
    if (appInstance() == this) appInstance() = nullptr;
}
Application* Application::getInstance() { return appInstance(); }

}  // namespace pf
