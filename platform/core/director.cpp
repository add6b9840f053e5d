// The director's frame, scene changes, the view and the application object.
#include "pf/director.h"

#include <algorithm>
#include <map>

#include "pf/log.h"
#include "pf/renderer.h"
#include "pf/sprite.h"
#include "platform/core/engine_internal.h"
#include "platform/core/input_dispatcher.h"

namespace pf {

// ---- director -------------------------------------------------------------------------------
Director& Director::get() {
    static Director d;
    return d;
}

Director::Director() : input_(std::make_unique<InputDispatcher>()) {}
Director::~Director() = default;

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : View::defaultDesignSize(); }

static const char* sceneName(Scene* scene) {
    return scene->getChildren().empty() ? scene->typeName() : scene->getChildren().front()->typeName();
}

static void traceSceneName(Scene* scene) { trace("scene %s", sceneName(scene)); }

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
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
    dying_.push_back(old);
    scene->retain();
    running_ = scene;
    next_ = nullptr;
    input_->clear();
    TextureCache::get().sceneChanged(sceneName(scene));
    detail::enterTree(scene);
    traceSceneName(scene);
}

void Director::setInputEnabled(bool on) { input_->setInputEnabled(on); }
bool Director::isInputEnabled() const { return input_->isInputEnabled(); }
void Director::queueTouch(int id, Vec2 designPoint, int phase) { input_->queueTouch(id, designPoint, phase); }
void Director::queueKeyReleased(int keyCode) { input_->queueKeyReleased(keyCode); }
bool Director::isTouchDown(uint64_t serial) const { return input_->isTouchDown(serial); }
bool Director::lastTouchLocation(uint64_t serial, Vec2& at) const { return input_->lastTouchLocation(serial, at); }

static void dropScene(Scene* s) {
    detail::exitTree(s);
    detail::cleanupTree(s);
    s->release();
}

void Director::frame(double dt, bool draw) {
    if (!animating_) return;
    ++frames_;
    time_ += dt;

    // 1. the scenes replaced during the previous frame go
    std::vector<Scene*> dying;
    dying.swap(dying_);
    for (Scene* s : dying) dropScene(s);

    // 2. input
    input_->dispatchQueued();

    // 3. timers, 4. actions and stepped nodes
    detail::fireDueTimers(dt, frames_);
    detail::stepActions(dt, frames_);
    detail::runSteps(dt);

    // 5. drawing
    if (draw && renderer_ && renderer_->drawing() && running_) {
        backend::Drawing* d = renderer_->drawing();
        d->setTarget(nullptr);
        d->clear(Color4B(0, 0, 0, 255));
        Size win = getWinSize();
        renderer_->setBounds(Rect(0, 0, win.width, win.height));
        running_->visitWith(*renderer_, Affine::identity(), 1.f);
        renderer_->flush();
        d->present();
    }

    // 6. end of frame
    std::vector<std::function<void()>> hooks = endHooks_;
    for (auto& h : hooks) h();
    TextureCache::get().frameEnded();
    drainAutoreleasePool();
}

void Director::joinFrameSteps(Node* node, std::function<void(double)> step) {
    detail::joinSteps(node, std::move(step));
}
void Director::leaveFrameSteps(Node* node) { detail::leaveSteps(node); }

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
    animating_ = true;
    input_->reopen();
    quit_ = false;
    time_ = 0;
    frames_ = 0;
}

// ---- view -----------------------------------------------------------------------------------
namespace {
std::function<std::shared_ptr<View>(const std::string&)>& viewFactory() {
    static std::function<std::shared_ptr<View>(const std::string&)> f;
    return f;
}
ContextAttrs& attrs() {
    static ContextAttrs a;
    return a;
}
Application*& appInstance() {
    static Application* a = nullptr;
    return a;
}
}  // namespace

void View::setViewFactory(std::function<std::shared_ptr<View>(const std::string&)> factory) {
    viewFactory() = std::move(factory);
}

std::shared_ptr<View> View::create(const std::string& name) {
    if (viewFactory()) {
        if (auto v = viewFactory()(name)) return v;
    }
    return std::make_shared<View>(name);
}

void View::setDesignResolutionSize(float width, float height) { design_ = Size(width, height); }
void View::setContextAttrs(const ContextAttrs& a) { attrs() = a; }
ContextAttrs View::contextAttrs() { return attrs(); }

// ---- application ------------------------------------------------------------------------------
Application::Application() { appInstance() = this; }
Application::~Application() {
    if (appInstance() == this) appInstance() = nullptr;
}
Application* Application::getInstance() { return appInstance(); }

}  // namespace pf
