// The director's frame, scene changes, the input dispatcher, the view and the application object.
#include "pf/director.h"

#include <algorithm>
#include <map>

#include "pf/log.h"
#include "pf/renderer.h"
#include "pf/sprite.h"
#include "platform/core/engine_internal.h"

namespace pf {

// ---- input ----------------------------------------------------------------------------------
// Single touches go to the listeners of the running scene's nodes, front-most first; the
// listeners that claim a began get that touch's moved and ended.
class InputDispatcher {
public:
    static InputDispatcher& get() {
        static InputDispatcher d;
        return d;
    }

    void touch(Scene* scene, int id, uint64_t serial, Vec2 p, int phase) {
        if (phase == 0) {
            began(scene, id, serial, p);
            return;
        }
        auto it = touches_.find(id);
        if (it == touches_.end()) return;
        Active& a = it->second;
        a.touch.previousLocation = a.touch.location;
        a.touch.location = p;
        Touch t = a.touch;
        std::vector<Claim> claims = a.claims;
        if (phase == 2 || phase == 3) touches_.erase(it);
        Event ev;
        for (Claim& c : claims) {
            std::shared_ptr<TouchListener> l = c.listener.lock();
            if (!l || !detail::isInScene(c.node, Director::get().getRunningScene())) continue;
            auto& fn =
                phase == 1 ? l->onMoved : (phase == 2 ? l->onEnded : (l->onCancelled ? l->onCancelled : l->onEnded));
            if (fn) fn(&t, &ev);
        }
    }

    void key(Scene* scene, int keyCode) {
        if (!scene) return;
        std::vector<Layer*> layers;
        collectLayers(scene, layers);
        for (Layer* l : layers) l->retain();
        Event ev;
        for (Layer* l : layers)
            if (l->isKeyboardEnabled() && detail::isInScene(l, Director::get().getRunningScene()))
                l->onKeyReleased(keyCode, &ev);
        for (Layer* l : layers) l->release();
    }

    void clear() { touches_.clear(); }

private:
    struct Claim {
        std::weak_ptr<TouchListener> listener;
        const Node* node;
    };
    struct Active {
        Touch touch;
        std::vector<Claim> claims;
    };

    // Listeners in reverse drawing order over the whole tree.
    static void collectFrontToBack(Node* n, std::vector<std::pair<std::weak_ptr<TouchListener>, const Node*>>& out) {
        std::vector<Node*> kids = n->sortedChildren();
        size_t split = 0;
        while (split < kids.size() && kids[split]->getLocalZOrder() < 0) ++split;
        for (size_t i = kids.size(); i > split; --i) collectFrontToBack(kids[i - 1], out);
        for (auto it = n->listeners_.rbegin(); it != n->listeners_.rend(); ++it) out.push_back({*it, n});
        for (size_t i = split; i > 0; --i) collectFrontToBack(kids[i - 1], out);
    }

    static void collectLayers(Node* n, std::vector<Layer*>& out) {
        if (auto* l = dynamic_cast<Layer*>(n)) out.push_back(l);
        // A node is never null here; the analyzer reads the dynamic_cast above as a null check.
        for (Node* c : n->getChildren()) collectLayers(c, out);  // NOLINT(clang-analyzer-core.CallAndMessage)
    }

    void began(Scene* scene, int id, uint64_t serial, Vec2 p) {
        touches_.erase(id);
        if (!scene) return;
        Active a;
        a.touch.id = id;
        a.touch.serial = serial;
        a.touch.location = a.touch.previousLocation = a.touch.startLocation = p;
        std::vector<std::pair<std::weak_ptr<TouchListener>, const Node*>> order;
        collectFrontToBack(scene, order);
        Touch t = a.touch;
        Event ev;
        for (auto& [weak, node] : order) {
            std::shared_ptr<TouchListener> l = weak.lock();
            if (!l || !l->onBegan || !detail::isInScene(node, Director::get().getRunningScene())) continue;
            if (!l->onBegan(&t, &ev)) continue;
            a.claims.push_back({weak, node});
            if (l->swallowTouches) break;
        }
        if (!a.claims.empty()) touches_[id] = std::move(a);
    }

    std::map<int, Active> touches_;
};

// ---- director -------------------------------------------------------------------------------
Director& Director::get() {
    static Director d;
    return d;
}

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
    InputDispatcher::get().clear();
    TextureCache::get().sceneChanged(sceneName(scene));
    detail::enterTree(scene);
    traceSceneName(scene);
}

void Director::setInputEnabled(bool on) {
    if (on == input_) return;
    input_ = on;
    if (!on) queue_.clear();
    trace(on ? "input on" : "input off");
}

void Director::queueTouch(int id, Vec2 designPoint, int phase) {
    // The fingers already up are forgotten when a new touch begins: the record stays as small as
    // the number of fingers down.
    if (phase == 0)
        for (auto it = fingers_.begin(); it != fingers_.end();)
            it = it->second.down ? std::next(it) : fingers_.erase(it);
    Finger& f = fingers_[id];
    if (phase == 0) {
        f.serial = ++lastSerial_;
        f.down = true;
    }
    f.at = designPoint;
    if (phase == 2 || phase == 3) f.down = false;
    if (!input_) return;
    queue_.push_back(Queued{false, id, designPoint, phase, 0, f.serial});
}

void Director::queueKeyReleased(int keyCode) {
    if (!input_) return;
    queue_.push_back(Queued{true, 0, {}, 0, keyCode, 0});
}

bool Director::isTouchDown(uint64_t serial) const {
    for (const auto& [id, f] : fingers_)
        if (f.serial == serial) return f.down;
    return false;
}

bool Director::lastTouchLocation(uint64_t serial, Vec2& at) const {
    for (const auto& [id, f] : fingers_)
        if (f.serial == serial) {
            at = f.at;
            return true;
        }
    return false;
}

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
    std::vector<Queued> events;
    events.swap(queue_);
    for (const Queued& e : events) {
        if (!input_) break;  // a handler switched input off: the rest is dropped
        if (e.key)
            InputDispatcher::get().key(running_, e.keyCode);
        else
            InputDispatcher::get().touch(running_, e.id, e.serial, e.p, e.phase);
    }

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
    InputDispatcher::get().clear();
    queue_.clear();
    fingers_.clear();
    lastSerial_ = 0;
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
    input_ = true;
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
