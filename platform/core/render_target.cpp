// Off-screen rendering and the saved photo.
//
// saveToFile only asks; at the end of the frame the target's own texture is read back (a target
// keeps its alpha, unlike the window) and handed to one worker thread, which encodes the PNG and
// writes it beside the old file before renaming it over, so the file is always a whole picture.
// One worker means the saves land in the order they were asked. What the worker did is reported
// (trace or log) on the frame thread, a fixed number of frames after the read-back (waiting for
// the worker if need be) or in flushPendingSaves, so a fixed-step run traces it on the same frame
// every time.
#include "pf/render_target.h"

#include <cmath>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "pf/backend.h"
#include "pf/director.h"
#include "pf/files.h"
#include "pf/log.h"
#include "pf/renderer.h"
#include "platform/core/png_codec.h"

namespace pf {
namespace {

constexpr int kMaxTargetSide = 8192;

// Targets being drawn into, innermost last, with the renderer's bounds from before each; the
// view lies below them all.
std::vector<backend::TextureHandle*>& targetStack() {
    static std::vector<backend::TextureHandle*> s;
    return s;
}
std::vector<Rect>& boundsStack() {
    static std::vector<Rect> s;
    return s;
}

// Director::reset starts a new run; what the worker finishes for an earlier run is not reported
// into the new one.
unsigned& runNumber() {
    static unsigned n = 0;
    return n;
}
bool exiting = false;

struct Job {
    unsigned run = 0;
    backend::Files* files = nullptr;  // the backend's, alive until flushPendingSaves has run
    std::string path;
    std::vector<uint8_t> rgba;  // rows as the target stores them: bottom row first
    int width = 0, height = 0;
};

struct Outcome {
    unsigned run = 0;
    std::string path;
    int width = 0, height = 0;
    std::string error;  // empty: written
};

Outcome write(const Job& job) {
    Outcome outcome{job.run, job.path, job.width, job.height, {}};
    std::vector<uint8_t> file;
    if (png::encode(job.rgba.data(), job.width, job.height, true, file, outcome.error))
        job.files->write(job.path, file, outcome.error);
    return outcome;
}

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// No threads (a browser page without cross-origin isolation): each photo is encoded and written
// at once, and reported on the frame of its read-back.
constexpr bool kWriterThread = false;
class SaveWorker {
public:
    void push(Job job) { outcomes_.push_back(write(job)); }
    Outcome takeNext() {
        Outcome o = std::move(outcomes_.front());
        outcomes_.pop_front();
        return o;
    }

private:
    std::deque<Outcome> outcomes_;
};
#else
constexpr bool kWriterThread = true;
// The one thread that encodes and writes photos, in the order they were queued.
class SaveWorker {
public:
    ~SaveWorker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();  // a save still being written at quit is finished
    }

    void push(Job job) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        jobs_.push_back(std::move(job));
        wake_.notify_all();
    }

    // The outcome of the oldest save not yet taken, waiting for it if it is still being written.
    Outcome takeNext() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return !outcomes_.empty(); });
        Outcome o = std::move(outcomes_.front());
        outcomes_.pop_front();
        return o;
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, nothing left
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            Outcome outcome = write(job);
            lock.lock();
            outcomes_.push_back(std::move(outcome));
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    std::deque<Outcome> outcomes_;
    bool stopping_ = false;
    std::thread thread_;
};
#endif

SaveWorker& worker() {
    static SaveWorker w;
    return w;
}

// Saves asked this frame, waiting for the end-of-frame read-back.
struct Pending {
    TexturePtr texture;
    std::string path;
};
std::vector<Pending>& pending() {
    static auto* p = new std::vector<Pending>;  // never destroyed: the director's hook outlives statics
    return *p;
}

// The frame at whose end each save handed to the worker is reported, oldest first.
std::deque<uint64_t>& reportFrames() {
    static auto* d = new std::deque<uint64_t>;  // never destroyed, like pending()
    return *d;
}

// Reports the saves that are due (all of them when `all`), in the order they were asked.
void report(bool all) {
    uint64_t now = Director::get().getFrameCount();
    while (!reportFrames().empty() && (all || reportFrames().front() <= now)) {
        reportFrames().pop_front();
        Outcome o = worker().takeNext();
        if (o.run != runNumber()) continue;
        if (o.error.empty())
            trace("photo %s %dx%d", o.path.c_str(), o.width, o.height);
        else
            log("photo not saved: %s: %s", o.path.c_str(), o.error.c_str());
    }
}

void readBackPending() {
    std::vector<Pending> asked;
    asked.swap(pending());
    backend::Drawing* d = backend::current().drawing;
    for (Pending& p : asked) {
        Job job;
        job.run = runNumber();
        job.files = backend::current().files;
        job.path = p.path;
        if (!job.files) {
            log("photo not saved: %s: no file system", p.path.c_str());
            continue;
        }
        if (!d || !p.texture->handle() || !d->readPixels(p.texture->handle(), job.rgba, job.width, job.height) ||
            job.width <= 0 || job.height <= 0 ||
            job.rgba.size() < static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.height) * 4) {
            log("photo not saved: %s: cannot read the picture back", p.path.c_str());
            continue;
        }
        worker().push(std::move(job));
        reportFrames().push_back(Director::get().getFrameCount() + (kWriterThread ? kSaveReportFrames : 0));
    }
}

// The end-of-frame hook lives as long as the director keeps it; Director::reset drops its hooks,
// and with them this token, which ends the run: saves asked but never read back are dropped (at
// process exit they are left alone, the drawing backend being gone by then).
struct HookToken {
    ~HookToken() {
        ++runNumber();
        for (uint64_t& f : reportFrames()) f = 0;  // the next report drops them
        if (!exiting) pending().clear();
    }
};
std::weak_ptr<HookToken>& hookToken() {
    static std::weak_ptr<HookToken> t;
    return t;
}

void ensureEndOfFrameHook() {
    if (!hookToken().expired()) return;
    static bool once = [] { return std::atexit([] { exiting = true; }) == 0; }();
    (void)once;
    auto token = std::make_shared<HookToken>();
    hookToken() = token;
    Director::get().addEndOfFrameHook([token] {
        if (!pending().empty()) readBackPending();
        report(false);
    });
}

// The photo's file name is a plain name inside the writable directory.
bool safeSaveName(const std::string& name) { return isSafeAssetPath(name) && name.back() != '/'; }

}  // namespace

RenderTarget* RenderTarget::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTargetSide || height > kMaxTargetSide) {
        log("render target %dx%d: bad size", width, height);
        return nullptr;
    }
    backend::Drawing* d = backend::current().drawing;
    std::shared_ptr<backend::TextureHandle> handle = d ? d->createTarget(width, height) : nullptr;
    if (!handle) {
        log("render target %dx%d: cannot be made", width, height);
        return nullptr;
    }
    auto* rt = new RenderTarget();
    rt->init();
    rt->width_ = width;
    rt->height_ = height;
    rt->texture_ = std::make_shared<Texture>(std::move(handle), width, height, std::string());
    rt->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    rt->setAnchorPoint(Vec2(0.5f, 0.5f));
    rt->autorelease();
    return rt;
}

void RenderTarget::begin() {
    backend::Drawing* d = backend::current().drawing;
    if (!d || !texture_) return;
    Renderer* r = Director::get().getRenderer();
    if (r) r->flush();
    targetStack().push_back(texture_->handle());
    boundsStack().push_back(r ? r->bounds() : Rect());
    if (r) r->setBounds(Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
    d->setTarget(texture_->handle());
    d->clear(Color4B(0, 0, 0, 0));
}

void RenderTarget::end() {
    backend::Drawing* d = backend::current().drawing;
    auto& stack = targetStack();
    if (!d || !texture_ || stack.empty() || stack.back() != texture_->handle()) return;
    Renderer* r = Director::get().getRenderer();
    if (r) r->flush();
    stack.pop_back();
    Rect before = boundsStack().empty() ? Rect() : boundsStack().back();
    if (!boundsStack().empty()) boundsStack().pop_back();
    if (r) r->setBounds(before);
    d->setTarget(stack.empty() ? nullptr : stack.back());
}

void RenderTarget::draw(Renderer& r, const Affine& nodeToWorld, float opacity) {
    if (!texture_) return;
    // Never into itself.
    for (backend::TextureHandle* t : targetStack())
        if (t == texture_->handle()) return;
    long a = std::lround(255.f * opacity);
    if (a <= 0) return;
    // Stored upside down: show it upright.
    r.quad(texture_->handle(), static_cast<float>(width_), static_cast<float>(height_), nodeToWorld,
           Color4B(255, 255, 255, static_cast<uint8_t>(a > 255 ? 255 : a)), 0, 1, 1, 0);
}

bool RenderTarget::saveToFile(const std::string& fileName) {
    if (!texture_) return false;
    if (!safeSaveName(fileName)) {
        log("photo not saved: %s: not a plain file name", fileName.c_str());
        return false;
    }
    const std::string& dir = writableDir();
    std::string path = dir.empty() ? fileName : (dir.back() == '/' ? dir + fileName : dir + "/" + fileName);
    pending().push_back(Pending{texture_, path});
    ensureEndOfFrameHook();
    return true;
}

bool saveScreenshot(const std::string& path, std::string& error) {
    backend::Drawing* d = backend::current().drawing;
    backend::Files* files = backend::current().files;
    if (!d || !files) {
        error = "no drawing or no file system";
        return false;
    }
    std::vector<uint8_t> rgba, file;
    int w = 0, h = 0;
    if (!d->readPixels(nullptr, rgba, w, h) || w <= 0 || h <= 0 ||
        rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
        error = "cannot read the picture back";
        return false;
    }
    return png::encode(rgba.data(), w, h, false, file, error) && files->write(path, file, error);
}

void flushPendingSaves() {
    if (!pending().empty()) readBackPending();
    report(true);
}

}  // namespace pf
