// The director runs scenes frame by frame; the application object receives the lifecycle calls.
//
// One frame (Director::frame):
//   1. a scene replaced during the previous frame is removed with its timers and actions;
//   2. queued input events are dispatched (dropped while input dispatch is off);
//   3. due one-shot timers fire, in the order they were armed (timers armed during this frame
//      wait for the next one);
//   4. running actions step (actions started during this frame wait for the next one);
//   5. the frame is drawn if something needs the picture (a window, a screenshot);
//   6. the autorelease pool is drained, pending photo saves are read back and queued.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pf/node.h"

namespace pf {

class Scene;
class Renderer;
class InputDispatcher;
namespace detail {
struct EngineState;
}

// A touch, in design space (origin bottom-left, y up).
struct Touch {
    int id = 0;
    // Which touch this is: the platform numbers every touch at its start, from 1.
    uint64_t serial = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    // On an end only: the finger was lifted while input dispatch was off, and its end comes now,
    // as the gate has opened again.
    bool liftedWhileInputOff = false;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    int getID() const { return id; }
};

// Passed to handlers alongside the touch or key; carries nothing the game uses.
struct Event {};

namespace KeyCode {
constexpr int Back = 6;
// Return or the keypad's Enter: the answer yes of a question the game asks.
constexpr int Enter = 66;
constexpr int Other = 0;
}  // namespace KeyCode

// What the drawing surface is asked for (red, green, blue, alpha, depth, stencil bits).
struct ContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The drawing surface: a window on the desktop, the offscreen surface in headless runs.
class View {
public:
    // Asks the factory the platform installed (a window, the offscreen surface); a plain View
    // when none is installed.
    static std::shared_ptr<View> create(const std::string& name);
    static void setViewFactory(std::function<std::shared_ptr<View>(const std::string&)> factory);
    virtual ~View() = default;
    explicit View(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // The design area every scene speaks (see ViewFit: it is never stretched).
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return design_; }
    // How far the view may grow past the design area on each side, in design units (the bleed
    // box is the area with this much more left and right, and below and above). None: the
    // window shows bars wherever it is not the area's shape.
    void setBleed(float x, float y);
    Size getBleed() const { return bleed_; }
    // Where the view lies in a window of `width` x `height` pixels.
    ViewFit fit(int width, int height) const;
    // A new view's design size until the app sets its own (the game's portrait 768 x 1024).
    static Size defaultDesignSize() { return Size(768.f, 1024.f); }
    static void setContextAttrs(const ContextAttrs& a);
    static ContextAttrs contextAttrs();

private:
    std::string name_;
    Size design_ = defaultDesignSize();
    Size bleed_;
};

class Director {
public:
    static Director& get();

    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
    View* getView() const { return view_.get(); }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // The design size every scene reads (768 x 1024 after launch).
    Size getWinSize() const;

    // The first scene.
    void runWithScene(Scene* scene);
    // The new scene runs at once; the old one is removed at the start of the next frame with its
    // timers and actions. If two replacements are asked in one frame the last one wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }

    // The frame loop: while stopped, no frame, timer or action advances.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // The one global input-dispatch switch. While off, touches and keys are dropped, not queued;
    // only the end of a touch that a listener claimed is kept: it reaches that listener once,
    // marked Touch::liftedWhileInputOff, as soon as what switched input on again has returned
    // (the timer callback, before the next timer; the frame's actions; or, when switched on
    // between frames, the next frame's input dispatch, before what was queued). A scene change
    // forgets it, with the touch.
    void setInputEnabled(bool on);
    bool isInputEnabled() const;

    // Input from the platform, in design space. Queued and dispatched at step 2 of the next frame.
    void queueTouch(int id, Vec2 designPoint, int phase /*0 began, 1 moved, 2 ended, 3 cancelled*/);
    // Where the view lies in a window of `width` x `height` pixels (see ViewFit).
    ViewFit fitView(int width, int height) const;
    // A touch in the pixels of a window of windowW x windowH (origin top-left), mapped into
    // design space by the view's fit and queued. A touch that begins off the design area (on a
    // bar, or on the bleed, where nothing can be touched) does nothing: it is dropped with its
    // moves and its end. One that began on the area is followed wherever it goes.
    void queueWindowTouch(int id, float px, float py, int windowW, int windowH, int phase);

    // While a stand-in picture is set the game waits: a frame advances no time, timer, action
    // or input (what is queued is dropped), and the view shows only that picture on black, at
    // its own size at the design area's centre (smaller if it would not fit what shows). An
    // empty name ends the wait. A picture that cannot be read shows black.
    void setStandIn(const std::string& picture);
    const std::string& standIn() const { return standInName_; }
    void queueKeyReleased(int keyCode);

    // Runs one frame of dt seconds (does nothing while stopped). `draw` asks for the picture.
    void frame(double dt, bool draw);
    // Game time in seconds: the sum of the frames' dt.
    double getTime() const { return time_; }
    uint64_t getFrameCount() const { return frames_; }

    // Called by the director with the frame's renderer when it draws (for screenshots etc).
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }

    // Tear down everything (end of the process, or between tests).
    void reset();

    // The game asks the platform to end the process (the desktop exit dialog's "yes"); the
    // frame loop checks it after each frame and ends the run cleanly.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Hooks run at the end of each frame (photo read-back, screenshots). reset() removes them.
    void addEndOfFrameHook(std::function<void()> fn) { endHooks_.push_back(std::move(fn)); }

    // Engine internal: a node stepped every frame at the actions step (a particle system joins
    // while it runs in a scene and leaves when finished or on exit, so finished systems cost
    // nothing). Joining again replaces the step; a destroyed node leaves by itself.
    void joinFrameSteps(Node* node, std::function<void(double)> step);
    void leaveFrameSteps(Node* node);

private:
    friend struct detail::EngineState;  // the one director is the runtime's
    Director();
    // Draws `content` into the window as the view's fit places it: cut to the design area but
    // for bleeding nodes (or nothing cut, `bleedsAll`).
    void drawView(Node* content, bool bleedsAll);
    void drawStandIn();
    ~Director();
    std::shared_ptr<View> view_;
    bool stats_ = false;
    double interval_ = 1.0 / 60.0;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    std::vector<Scene*> dying_;
    bool animating_ = true;
    bool quit_ = false;
    double time_ = 0;
    uint64_t frames_ = 0;
    Renderer* renderer_ = nullptr;
    // The touch gate, the input queue and the fingers (platform/core/input_dispatcher.h).
    std::unique_ptr<InputDispatcher> input_;
    std::vector<std::function<void()>> endHooks_;
    // Touches that began off the design area, followed to their end and dropped.
    std::vector<int> offArea_;
    std::string standInName_;
    Node* standIn_ = nullptr;  // retained while set
};

// The game's application object: exactly one per process. The platform calls these four
// operations; the game never calls them itself.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Before the drawing surface is created.
    virtual void initContextAttrs() {}
    // Once, when the drawing surface is ready.
    virtual bool didFinishLaunching() = 0;
    // Each time the app leaves / returns to the foreground.
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
};

}  // namespace pf
