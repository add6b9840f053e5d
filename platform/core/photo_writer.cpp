// The photo writer: read-back at the end of the frame, one worker that encodes and writes, and
// the reports on the frame thread.
#include "platform/core/photo_writer.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "pf/backend.h"
#include "pf/director.h"
#include "pf/log.h"
#include "platform/core/engine_state.h"
#include "platform/core/png_codec.h"

namespace pf::detail {
namespace {

struct Job {
    unsigned run = 0;
    backend::Files* files = nullptr;  // the backend's, alive until flush has run
    std::string name, path;
    std::vector<uint8_t> rgba;  // rows as the target stores them: bottom row first
    int width = 0, height = 0;
};

struct Outcome {
    unsigned run = 0;
    std::string name, path;
    int width = 0, height = 0;
    std::string error;  // empty: written
};

Outcome write(const Job& job) {
    Outcome outcome{job.run, job.name, job.path, job.width, job.height, {}};
    std::vector<uint8_t> file;
    if (png::encode(job.rgba.data(), job.width, job.height, true, file, outcome.error))
        job.files->write(job.path, file, outcome.error);
    return outcome;
}

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// No threads (a browser page without cross-origin isolation): each photo is encoded and written
// at once, and reported on the frame of its read-back.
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

// Saves asked this frame, waiting for the end-of-frame read-back.
struct Pending {
    TexturePtr texture;
    std::string name, path;
};

}  // namespace

struct PhotoWriter::Impl {
    unsigned run = 0;
    // Alive while the director keeps the end-of-frame hook that holds it.
    std::weak_ptr<int> hook;
    bool hooked = false;
    std::vector<Pending> pending;
    std::deque<uint64_t> reportFrames;  // the frame at whose end each save handed over is reported
    std::map<std::string, PhotoOutcome> outcomes;
    std::vector<std::string> failures;
    SaveWorker worker;  // last: its thread is joined before the rest goes

    void fail(const std::string& name, const std::string& path, const std::string& reason) {
        log("photo not saved: %s: %s", path.c_str(), reason.c_str());
        outcomes[name] = PhotoOutcome{PhotoOutcome::Failed, reason};
        failures.push_back(path + ": " + reason);
    }

    // The hook is gone (Director::reset): a new run. What was asked and never read back goes, and
    // what the worker finishes for the old run will not be reported.
    void newRunIfEnded() {
        if (!hooked || !hook.expired()) return;
        hooked = false;
        ++run;
        pending.clear();
        for (uint64_t& f : reportFrames) f = 0;
        outcomes.clear();
        failures.clear();
    }

    void ensureHook() {
        if (!hook.expired()) return;
        auto token = std::make_shared<int>(0);
        hook = token;
        hooked = true;
        Director::get().addEndOfFrameHook([this, token] {
            if (!pending.empty()) readBack();
            report(false);
        });
    }

    // Reports the saves that are due (all of them when `all`), in the order they were asked.
    void report(bool all) {
        uint64_t now = Director::get().getFrameCount();
        while (!reportFrames.empty() && (all || reportFrames.front() <= now)) {
            reportFrames.pop_front();
            Outcome o = worker.takeNext();
            if (o.run != run) continue;
            if (o.error.empty()) {
                trace("photo %s %dx%d", o.path.c_str(), o.width, o.height);
                outcomes[o.name] = PhotoOutcome{PhotoOutcome::Saved, {}};
            } else {
                fail(o.name, o.path, o.error);
            }
        }
    }

    void readBack() {
        std::vector<Pending> asked;
        asked.swap(pending);
        backend::Drawing* d = backend::current().drawing;
        for (Pending& p : asked) {
            Job job;
            job.run = run;
            job.files = backend::current().files;
            job.name = p.name;
            job.path = p.path;
            if (!job.files) {
                fail(p.name, p.path, "no file system");
                continue;
            }
            if (!d || !p.texture->handle() || !d->readPixels(p.texture->handle(), job.rgba, job.width, job.height) ||
                job.width <= 0 || job.height <= 0 ||
                job.rgba.size() < static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.height) * 4) {
                fail(p.name, p.path, "cannot read the picture back");
                continue;
            }
            worker.push(std::move(job));
            reportFrames.push_back(Director::get().getFrameCount() + kSaveReportFrames);
        }
    }
};

PhotoWriter& PhotoWriter::get() { return engine().photos; }

PhotoWriter::PhotoWriter() : impl_(std::make_unique<Impl>()) {}
PhotoWriter::~PhotoWriter() = default;

void PhotoWriter::ask(TexturePtr texture, const std::string& name, const std::string& path) {
    impl_->newRunIfEnded();
    impl_->pending.push_back(Pending{std::move(texture), name, path});
    impl_->outcomes[name] = PhotoOutcome{PhotoOutcome::Writing, {}};
    impl_->ensureHook();
}

void PhotoWriter::refuse(const std::string& name, const std::string& reason) {
    impl_->newRunIfEnded();
    impl_->fail(name, name, reason);
}

void PhotoWriter::flush() {
    impl_->newRunIfEnded();
    if (!impl_->pending.empty()) impl_->readBack();
    impl_->report(true);
}

PhotoOutcome PhotoWriter::outcome(const std::string& name) const {
    impl_->newRunIfEnded();
    auto it = impl_->outcomes.find(name);
    return it == impl_->outcomes.end() ? PhotoOutcome{} : it->second;
}

const std::vector<std::string>& PhotoWriter::failures() const {
    impl_->newRunIfEnded();
    return impl_->failures;
}

}  // namespace pf::detail
