// Worker threads that read and decode pictures ahead of the texture cache.
#include "platform/core/picture_loader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "pf/files.h"
#include "platform/core/engine_state.h"
#include "platform/core/file_records.h"
#include "platform/core/png_codec.h"

namespace pf::detail {

// What is decoded ahead is in each picture's record (its decode, decoded picture and order): the
// records' lock is the loader's, and the workers hold it for everything but reading and decoding.
struct PictureLoader::Impl {
    using Decode = FileRecord::Decode;

    explicit Impl(FileRecords& r) : records(r) {}

    FileRecords& records;
    std::condition_variable work, done;  // with records.lock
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

    // Forgets what was decoded ahead of the record at `it` (the lock held); the next record.
    FileRecords::Map::iterator forget(FileRecords::Map::iterator it) {
        FileRecord& r = it->second;
        if (r.decoded) bytes -= r.decoded->bytes;
        r.decoded = nullptr;
        r.decode = Decode::None;
        return records.forgetIfEmpty(it);
    }

    void loop() {
        std::unique_lock<std::mutex> lock(records.lock);
        for (;;) {
            work.wait(lock, [this] { return quitting || !queue.empty(); });
            if (quitting) return;
            std::string name = std::move(queue.front());
            queue.pop_front();
            FileRecord* r = records.find(name);
            if (!r || r->decode != Decode::Queued) continue;
            r->decode = Decode::Decoding;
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
            auto it = records.records.find(name);
            if (it != records.records.end() && it->second.decode == Decode::Decoding) {
                if (myRun != run) {
                    forget(it);  // asked for by a run that has ended
                } else {
                    it->second.decode = Decode::Done;
                    it->second.decoded = picture;
                    it->second.decodedOrder = ++decoded;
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
            auto oldest = records.records.end();
            for (auto it = records.records.begin(); it != records.records.end(); ++it)
                if (it->second.decode == Decode::Done && it->second.decoded &&
                    (oldest == records.records.end() || it->second.decodedOrder < oldest->second.decodedOrder))
                    oldest = it;
            if (oldest == records.records.end()) return;
            forget(oldest);
        }
    }
};

PictureLoader& PictureLoader::get() { return engine().pictures; }

PictureLoader::PictureLoader(FileRecords& records) : impl_(std::make_unique<Impl>(records)) {}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard<std::mutex> lock(impl_->records.lock);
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
    std::lock_guard<std::mutex> lock(impl_->records.lock);
    if (impl_->drawing && impl_->drawing != drawing) return;  // one backend at a time
    impl_->drawing = drawing;
    std::vector<std::string> added;
    for (const std::string& name : names) {
        if (!isSafeAssetPath(name)) continue;
        FileRecord& r = impl_->records.of(name);
        if (r.decode != Impl::Decode::None) {
            if (!first || r.decode != Impl::Decode::Queued) continue;
            impl_->queue.erase(std::remove(impl_->queue.begin(), impl_->queue.end(), name), impl_->queue.end());
        } else {
            r.decode = Impl::Decode::Queued;
        }
        added.push_back(name);
    }
    impl_->queue.insert(first ? impl_->queue.begin() : impl_->queue.end(), added.begin(), added.end());
    impl_->start();
    impl_->work.notify_all();
}

std::shared_ptr<backend::DecodedPicture> PictureLoader::take(const std::string& name) {
    FileRecords& records = impl_->records;
    std::unique_lock<std::mutex> lock(records.lock);
    FileRecord* r = records.find(name);
    if (!r || r->decode == Impl::Decode::None) return nullptr;
    if (r->decode == Impl::Decode::Queued) {
        r->decode = Impl::Decode::None;  // not started: the caller is as quick on its own
        records.forgetIfEmpty(name);
        return nullptr;
    }
    impl_->done.wait(lock, [&] {
        r = records.find(name);
        return !r || r->decode != Impl::Decode::Decoding;
    });
    if (!r || r->decode != Impl::Decode::Done) return nullptr;
    std::shared_ptr<backend::DecodedPicture> picture = r->decoded;
    impl_->forget(records.records.find(name));
    impl_->work.notify_all();  // room in the budget again
    return picture;
}

std::shared_ptr<backend::DecodedPicture> PictureLoader::takeOrDecode(const std::string& name,
                                                                     backend::Drawing* drawing) {
    {
        std::unique_lock<std::mutex> lock(impl_->records.lock);
        FileRecord* r = impl_->records.find(name);
        if (r && r->decode == Impl::Decode::Queued) {
            r->decode = Impl::Decode::None;
            impl_->records.forgetIfEmpty(name);
            impl_->queue.erase(std::remove(impl_->queue.begin(), impl_->queue.end(), name), impl_->queue.end());
        } else if (r && r->decode != Impl::Decode::None) {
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
    std::lock_guard<std::mutex> lock(impl_->records.lock);
    std::set<std::string> keep(names.begin(), names.end());
    FileRecords::Map& records = impl_->records.records;
    for (auto it = records.begin(); it != records.end();) {
        const FileRecord& r = it->second;
        if (r.decode == Impl::Decode::None || keep.count(it->first) || r.decode == Impl::Decode::Decoding) {
            ++it;  // one being decoded is let go when it is taken or by the next keepOnly
            continue;
        }
        it = impl_->forget(it);
    }
    impl_->queue.erase(
        std::remove_if(impl_->queue.begin(), impl_->queue.end(), [&](const std::string& n) { return !keep.count(n); }),
        impl_->queue.end());
}

void PictureLoader::stop() {
    std::unique_lock<std::mutex> lock(impl_->records.lock);
    impl_->queue.clear();
    ++impl_->run;
    FileRecords::Map& records = impl_->records.records;
    // Pictures being decoded finish with the old backend before it may go.
    impl_->done.wait(lock, [&] {
        for (const auto& [name, r] : records)
            if (r.decode == Impl::Decode::Decoding) return false;
        return true;
    });
    for (auto it = records.begin(); it != records.end();)
        it = it->second.decode == Impl::Decode::None ? std::next(it) : impl_->forget(it);
    impl_->bytes = 0;
    impl_->drawing = nullptr;
}

std::size_t PictureLoader::waiting() const {
    std::lock_guard<std::mutex> lock(impl_->records.lock);
    std::size_t n = 0;
    for (const auto& [name, r] : impl_->records.records)
        if (r.decode == Impl::Decode::Done && r.decoded) ++n;
    return n;
}

std::size_t PictureLoader::waitingBytes() const {
    std::lock_guard<std::mutex> lock(impl_->records.lock);
    return impl_->bytes;
}

}  // namespace pf::detail
