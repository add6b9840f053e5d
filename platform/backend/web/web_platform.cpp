// Opening the page's WebGL context, Web Audio and events; the window's clock and questions; the
// save folder's sync to IndexedDB; sharing a saved file.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

#include "pf/audio.h"
#include "pf/files.h"
#include "pf/log.h"
#include "pf/renderer.h"
#include "platform/backend/web/web_internal.h"

namespace pf::web {

void note(const std::string& message) { std::fprintf(stderr, "quorvel: %s\n", message.c_str()); }

namespace {

WebWindow* gWindow = nullptr;  // the one page's window, for the page's own events

backend::InputEvent::Kind pointerKind(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
        case EMSCRIPTEN_EVENT_MOUSEDOWN: return backend::InputEvent::PointerDown;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
        case EMSCRIPTEN_EVENT_MOUSEMOVE: return backend::InputEvent::PointerMove;
        default: return backend::InputEvent::PointerUp;
    }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* w = static_cast<WebWindow*>(user);
    bool ending = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        backend::InputEvent ev;
        ev.kind = pointerKind(type);
        ev.pointer = w->touchPointer(static_cast<int>(t.identifier), ending);
        if (ev.pointer < 0) continue;  // a touch we never saw begin
        w->toPixels(t.targetX, t.targetY, ev.x, ev.y);
        w->push(ev);
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* w = static_cast<WebWindow*>(user);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && !w->mouseDown) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && !w->mouseDown) return EM_FALSE;
    w->mouseDown = type != EMSCRIPTEN_EVENT_MOUSEUP;
    backend::InputEvent ev;
    ev.kind = pointerKind(type);
    ev.pointer = 0;
    w->toPixels(e->targetX, e->targetY, ev.x, ev.y);
    w->push(ev);
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    backend::InputEvent ev;
    ev.kind = backend::InputEvent::KeyUp;
    std::string key = e->key;
    ev.key = key == "Escape" || key == "Backspace" || key == "GoBack" ? KeyCode::Back
             : key == "Enter"                                         ? KeyCode::Enter
                                                                      : KeyCode::Other;
    static_cast<WebWindow*>(user)->push(ev);
    return ev.key != KeyCode::Other;  // the browser does not go back on Backspace
}

// The game goes to the background while the page is hidden or its WebGL context is lost (no game
// time passes, the sound is suspended: a player who cannot see it misses nothing), and comes back
// when it is shown with its context.
void pauseForPage(WebWindow* w, bool hidden, bool contextLost) {
    const bool was = w->hidden || w->contextLost;
    w->hidden = hidden;
    w->contextLost = contextLost;
    const bool paused = hidden || contextLost;
    if (paused == was) return;
    backend::InputEvent ev;
    ev.kind = paused ? backend::InputEvent::Background : backend::InputEvent::Foreground;
    w->push(ev);
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* w = static_cast<WebWindow*>(user);
    pauseForPage(w, e->hidden != 0, w->contextLost);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* user) {
    auto* w = static_cast<WebWindow*>(user);
    w->drawing->contextLost();
    pauseForPage(w, w->hidden, true);
    return EM_TRUE;  // asks the browser to give it back
}
EM_BOOL onContextRestored(int, const void*, void* user) {
    auto* w = static_cast<WebWindow*>(user);
    w->drawing->contextRestored();
    pauseForPage(w, w->hidden, false);
    return EM_FALSE;
}

// How much of a scene's assets the page has fetched (Module.quorvelSceneArrived, the page's
// package loader); 1 when the page brings no packages.
// clang-format off
EM_JS(double, quorvel_scene_arrived, (const char* scene), {
    return Module.quorvelSceneArrived ? Module.quorvelSceneArrived(UTF8ToString(scene)) : 1;
});
// clang-format on

// Whether the page has given up on a package the scene needs, and its new try at them.
// clang-format off
EM_JS(int, quorvel_scene_failed, (const char* scene), {
    return Module.quorvelSceneFailed && Module.quorvelSceneFailed(UTF8ToString(scene)) ? 1 : 0;
});
EM_JS(void, quorvel_scene_retry, (const char* scene), {
    if (Module.quorvelSceneRetry) Module.quorvelSceneRetry(UTF8ToString(scene));
});
// clang-format on

// The browser's back navigation is the back key: the page keeps one history entry of its own
// and puts it back each time it is used up.
// clang-format off
EM_JS(void, quorvel_watch_history, (), {
    history.pushState({quorvel: 1}, "");
    window.addEventListener('popstate', () => {
        history.pushState({quorvel: 1}, "");
        Module._quorvel_web_back();
    });
});
// clang-format on

// clang-format off
EM_JS(void, quorvel_clipboard, (const char* text), {
    const t = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(t).catch(() => {});
});
// clang-format on

// clang-format off
EM_JS(void, quorvel_sync_saves, (const char* dir), {
    const d = UTF8ToString(dir);
    Module.quorvelSyncs = (Module.quorvelSyncs || 0) + 1;
    FS.syncfs(false, err => {
        if (err) console.warn('quorvel: cannot keep ' + d + ' in IndexedDB: ' + err);
        Module.quorvelSynced = (Module.quorvelSynced || 0) + 1;
    });
});
// clang-format on

// clang-format off
EM_JS(void, quorvel_share, (const char* path, const char* name), {
    const p = UTF8ToString(path), n = UTF8ToString(name);
    const shares = Module.quorvelShares || (Module.quorvelShares = []);
    let bytes;
    try { bytes = FS.readFile(p); } catch (e) {
        shares.push('none');
        console.log('quorvel: nothing to share at ' + p);
        return;
    }
    const file = new File([bytes], n, {type: 'image/png'});
    if (navigator.canShare && navigator.share && navigator.canShare({files: [file]})) {
        shares.push('share-sheet');
        navigator.share({files: [file], title: 'quorvel'}).catch(e => console.log('quorvel: share: ' + e));
        return;
    }
    shares.push('download');
    const url = URL.createObjectURL(file);
    const a = document.createElement('a');
    a.href = url;
    a.download = n;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
});
// clang-format on

}  // namespace

// The page has installed one more package of assets.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_web_assets_arrived() { AudioPlayer::get().assetsArrived(); }

extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_web_back() {
    if (!gWindow) return;
    backend::InputEvent ev;
    ev.kind = backend::InputEvent::KeyUp;
    ev.key = KeyCode::Back;
    gWindow->push(ev);
}

// ---- the window ---------------------------------------------------------------------------------

// Every browser event the window follows, on the canvas (keys on the page); null takes them away.
static void listen(const char* c, WebWindow* w) {
    const bool on = w != nullptr;
    emscripten_set_touchstart_callback(c, w, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchmove_callback(c, w, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchend_callback(c, w, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchcancel_callback(c, w, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_mousedown_callback(c, w, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_mousemove_callback(c, w, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_mouseup_callback(c, w, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_visibilitychange_callback(w, EM_TRUE, on ? onVisibility : nullptr);
    emscripten_set_webglcontextlost_callback(c, w, EM_TRUE, on ? onContextLost : nullptr);
    emscripten_set_webglcontextrestored_callback(c, w, EM_TRUE, on ? onContextRestored : nullptr);
}

WebWindow::WebWindow(const std::string& canvas, WebDrawing* d) : drawing(d), canvas_(canvas) {
    listen(canvas_.c_str(), this);
    EmscriptenVisibilityChangeEvent v;
    if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS) hidden = v.hidden != 0;
    gWindow = this;
    quorvel_watch_history();
}

WebWindow::~WebWindow() {
    listen(canvas_.c_str(), nullptr);
    if (gWindow == this) gWindow = nullptr;
}

int WebWindow::pixelWidth() const { return drawing->viewWidth(); }
int WebWindow::pixelHeight() const { return drawing->viewHeight(); }

void WebWindow::toPixels(double cssX, double cssY, float& px, float& py) const {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cw, &ch);
    px = cw > 0 ? static_cast<float>(cssX * pixelWidth() / cw) : 0.f;
    py = ch > 0 ? static_cast<float>(cssY * pixelHeight() / ch) : 0.f;
}

// Each finger gets a small pointer id of its own from its touch to its lift (the mouse is 0).
int WebWindow::touchPointer(int identifier, bool release) {
    auto it = touches_.find(identifier);
    if (it == touches_.end()) {
        if (release) return -1;
        int id = nextTouch_++;
        touches_[identifier] = id;
        return id;
    }
    int id = it->second;
    if (release) touches_.erase(it);
    return id;
}

void WebWindow::poll(std::vector<backend::InputEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

double WebWindow::now() const { return emscripten_get_now() / 1000.0; }

void WebWindow::sleep(double) {}  // the browser's animation frames pace the game

void WebWindow::setClipboardText(const std::string& text) { quorvel_clipboard(text.c_str()); }

// ---- files --------------------------------------------------------------------------------------

bool WebFiles::write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    if (!posix::PosixFiles::write(path, bytes, error)) return false;
    const std::string& saves = writableDir();
    if (!saves.empty() && path.compare(0, saves.size(), saves) == 0) quorvel_sync_saves(saves.c_str());
    return true;
}

void shareFile(const std::string& path, const std::string& downloadName) {
    quorvel_share(path.c_str(), downloadName.c_str());
}

// ---- the platform -------------------------------------------------------------------------------

struct Platform::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<WebDrawing> drawing;
    std::unique_ptr<WebAudio> audio;
    std::unique_ptr<WebWindow> window;
    WebFiles files;
    std::unique_ptr<pf::Renderer> renderer;

    ~Impl() {
        window.reset();
        drawing.reset();
        audio.reset();
        if (context) emscripten_webgl_destroy_context(context);
    }
};

Platform::Platform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Platform::~Platform() { uninstall(); }

std::unique_ptr<Platform> Platform::create(const std::string& canvas, const ContextAttrs& c, std::string& error) {
    auto p = std::make_unique<Impl>();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // The page makes the context early with these same attributes (web/page/index.html).
    attrs.alpha = EM_FALSE;  // the page shows the game opaque, as a window does
    attrs.depth = c.depth > 0;
    attrs.stencil = c.stencil > 0;
    attrs.antialias = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_TRUE;  // the last frame can be read back (screenshots)
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    // The drawing uses plain WebGL 1: asking the browser for every extension cost more than any
    // other part of the context's making.
    attrs.enableExtensionsByDefault = EM_FALSE;
    p->context = emscripten_webgl_create_context(canvas.c_str(), &attrs);
    if (p->context <= 0) {
        error = "no WebGL on this page (" + std::to_string(p->context) + ")";
        p->context = 0;
        return nullptr;
    }
    emscripten_webgl_make_context_current(p->context);
    p->drawing = std::make_unique<WebDrawing>(static_cast<int>(p->context));
    if (!p->drawing->ready()) {
        error = "cannot draw with WebGL";
        return nullptr;
    }
    p->drawing->clear(Color4B(0, 0, 0, 255));
    p->audio = std::make_unique<WebAudio>();
    p->window = std::make_unique<WebWindow>(canvas, p->drawing.get());
    p->renderer = std::make_unique<pf::Renderer>(p->drawing.get());
    return std::unique_ptr<Platform>(new Platform(std::move(p)));
}

void Platform::install() {
    auto& c = backend::current();
    c.drawing = impl_->drawing.get();
    c.audio = impl_->audio.get();
    c.window = impl_->window.get();
    c.files = &impl_->files;
    AudioPlayer::get().setBackend(impl_->audio.get());
    Director::get().setRenderer(impl_->renderer.get());
    setSceneAssetsProbe(
        [](const std::string& scene) { return static_cast<float>(quorvel_scene_arrived(scene.c_str())); });
    setSceneAssetsFailure([](const std::string& scene) { return quorvel_scene_failed(scene.c_str()) != 0; },
                          [](const std::string& scene) { quorvel_scene_retry(scene.c_str()); });
}

void Platform::uninstall() {
    if (!impl_) return;
    auto& c = backend::current();
    if (c.drawing == impl_->drawing.get()) c = backend::Platform{};
    AudioPlayer::get().setBackend(nullptr);
    if (Director::get().getRenderer() == impl_->renderer.get()) Director::get().setRenderer(nullptr);
    setSceneAssetsProbe(nullptr);
    setSceneAssetsFailure(nullptr, nullptr);
}

}  // namespace pf::web
