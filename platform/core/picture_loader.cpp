// Worker threads that read and decode pictures ahead of the texture cache.
#include "platform/core/picture_loader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "pf/files.h"
#include "platform/core/engine_state.h"
#include "platform/core/png_codec.h"

namespace pf::detail {

struct PictureLoader::Impl {
    enum class State { Queued, Decoding, Done };
    struct Entry {
        State state = State::Queued;
        std::shared_ptr<backend::DecodedPicture> picture;  // Done: null when it cannot be decoded
        uint64_t order = 0;                                // when it was decoded, for letting go
    };

    std::mutex mutex;
    std::condition_variable work, done;
    std::map<std::string, Entry> entries;
    std::deque<std::string> queue;
    backend::Drawing* drawing = nullptr;
    std::vector<std::thread> threads;
    std::size_t bytes = 0;
    std::size_t decoding = 0;  // the pixels of the pictures being decoded
    uint64_t decoded = 0;
    uint64_t run = 0;  // stop() starts a new run: what a worker finishes for an older one is dropped
    bool quitting = false;

    void start() {
        if (!threads.empty()) return;
        // The frame thread keeps a core of its own.
        unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        unsigned n = std::clamp(cores - 1, 1u, 3u);
        for (unsigned i = 0; i < n; ++i) threads.emplace_back([this] { loop(); });
    }

    void loop() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return quitting || !queue.empty(); });
            if (quitting) return;
            std::string name = std::move(queue.front());
            queue.pop_front();
            auto it = entries.find(name);
            if (it == entries.end() || it->second.state != State::Queued) continue;
            it->second.state = State::Decoding;
            backend::Drawing* d = drawing;
            uint64_t myRun = run;
            lock.unlock();
            std::shared_ptr<backend::DecodedPicture> picture;
            std::vector<uint8_t> file;
            // Its size from its header: decoded only if it fits beside what is waiting and being
            // decoded (otherwise the cache loads it when asked).
            int w = 0, h = 0;
            std::string error;
            std::size_t size = 0;
            if (d && readAsset(name, file) && png::readHeader(file.data(), file.size(), w, h, error))
                size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
            lock.lock();
            bool fits = size > 0 && size <= kMaxAheadPicture && bytes + decoding + size <= kBudget;
            if (fits) decoding += size;
            lock.unlock();
            if (fits) picture = d->decodePicture(file.data(), file.size());
            lock.lock();
            if (fits) decoding -= size;
            it = entries.find(name);
            if (it != entries.end() && it->second.state == State::Decoding) {
                if (myRun != run) {
                    entries.erase(it);  // asked for by a run that has ended
                } else {
                    it->second.state = State::Done;
                    it->second.picture = picture;
                    it->second.order = ++decoded;
                    if (picture) bytes += picture->bytes;
                    trim();
                }
            }
            done.notify_all();
        }
    }

    // Beyond the budget, the pictures decoded longest ago and not taken go.
    void trim() {
        while (bytes > kBudget) {
            auto oldest = entries.end();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->second.state == State::Done && it->second.picture &&
                    (oldest == entries.end() || it->second.order < oldest->second.order))
                    oldest = it;
            if (oldest == entries.end()) return;
            bytes -= oldest->second.picture->bytes;
            entries.erase(oldest);
        }
    }
};

PictureLoader& PictureLoader::get() { return engine().pictures; }

PictureLoader::PictureLoader() : impl_(std::make_unique<Impl>()) {}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->quitting = true;
    }
    impl_->work.notify_all();
    for (std::thread& t : impl_->threads) t.join();
}

void PictureLoader::want(backend::Drawing* drawing, const std::vector<std::string>& names, bool first) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return;  // a browser build without threads decodes every picture when it is asked for
#endif
    if (!drawing || !drawing->decodesAhead()) return;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->drawing && impl_->drawing != drawing) return;  // one backend at a time
    impl_->drawing = drawing;
    std::vector<std::string> added;
    for (const std::string& name : names) {
        if (!isSafeAssetPath(name)) continue;
        auto it = impl_->entries.find(name);
        if (it != impl_->entries.end()) {
            if (!first || it->second.state != Impl::State::Queued) continue;
            impl_->queue.erase(std::remove(impl_->queue.begin(), impl_->queue.end(), name), impl_->queue.end());
        } else {
            impl_->entries[name] = Impl::Entry{};
        }
        added.push_back(name);
    }
    impl_->queue.insert(first ? impl_->queue.begin() : impl_->queue.end(), added.begin(), added.end());
    impl_->start();
    impl_->work.notify_all();
}

std::shared_ptr<backend::DecodedPicture> PictureLoader::take(const std::string& name) {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    auto it = impl_->entries.find(name);
    if (it == impl_->entries.end()) return nullptr;
    if (it->second.state == Impl::State::Queued) {
        impl_->entries.erase(it);  // not started: the caller is as quick on its own
        return nullptr;
    }
    impl_->done.wait(lock, [&] {
        it = impl_->entries.find(name);
        return it == impl_->entries.end() || it->second.state == Impl::State::Done;
    });
    if (it == impl_->entries.end()) return nullptr;
    std::shared_ptr<backend::DecodedPicture> picture = std::move(it->second.picture);
    if (picture) impl_->bytes -= picture->bytes;
    impl_->entries.erase(it);
    impl_->work.notify_all();  // room in the budget again
    return picture;
}

std::shared_ptr<backend::DecodedPicture> PictureLoader::takeOrDecode(const std::string& name,
                                                                     backend::Drawing* drawing) {
    {
        std::unique_lock<std::mutex> lock(impl_->mutex);
        auto it = impl_->entries.find(name);
        if (it != impl_->entries.end() && it->second.state == Impl::State::Queued) {
            impl_->entries.erase(it);
            impl_->queue.erase(std::remove(impl_->queue.begin(), impl_->queue.end(), name), impl_->queue.end());
        } else if (it != impl_->entries.end()) {
            lock.unlock();
            return take(name);
        }
    }
    std::vector<uint8_t> file;
    if (!drawing || !readAsset(name, file)) return nullptr;
    // As on the workers: one larger than a picture made ahead may be is decoded when asked for.
    int w = 0, h = 0;
    std::string error;
    if (png::readHeader(file.data(), file.size(), w, h, error) &&
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 > kMaxAheadPicture)
        return nullptr;
    return drawing->decodePicture(file.data(), file.size());
}

void PictureLoader::keepOnly(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::set<std::string> keep(names.begin(), names.end());
    for (auto it = impl_->entries.begin(); it != impl_->entries.end();) {
        if (keep.count(it->first) || it->second.state == Impl::State::Decoding) {
            ++it;  // one being decoded is let go when it is taken or by the next keepOnly
            continue;
        }
        if (it->second.picture) impl_->bytes -= it->second.picture->bytes;
        it = impl_->entries.erase(it);
    }
    impl_->queue.erase(
        std::remove_if(impl_->queue.begin(), impl_->queue.end(), [&](const std::string& n) { return !keep.count(n); }),
        impl_->queue.end());
}

void PictureLoader::stop() {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->queue.clear();
    ++impl_->run;
    // Pictures being decoded finish with the old backend before it may go.
    impl_->done.wait(lock, [this] {
        for (const auto& [name, e] : impl_->entries)
            if (e.state == Impl::State::Decoding) return false;
        return true;
    });
    impl_->entries.clear();
    impl_->bytes = 0;
    impl_->drawing = nullptr;
}

std::size_t PictureLoader::waiting() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::size_t n = 0;
    for (const auto& [name, e] : impl_->entries)
        if (e.state == Impl::State::Done && e.picture) ++n;
    return n;
}

std::size_t PictureLoader::waitingBytes() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->bytes;
}

}  // namespace pf::detail
