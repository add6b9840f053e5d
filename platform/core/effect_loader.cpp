// The effects' worker: one thread decoding what was asked, in order, until it is stopped.
#include "platform/core/effect_loader.h"

#include <algorithm>

#include "pf/files.h"

namespace pf::detail {

// Decodes effects on one background thread ahead of their first play. want() adds an entry and a
// queue place for each new name, loop() moves the entry from Queued through Decoding to Done, and
// take() hands the result over once and removes the entry. These methods share their state under
// mutex_, which loop() lets go while it reads and decodes. stop() empties everything but leaves
// the thread waiting for later names; only the destructor ends it.
EffectLoader::~EffectLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quitting_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void EffectLoader::want(backend::Audio* audio, const std::vector<std::string>& names) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)audio;
    (void)names;
    return;  // no threads: each effect is decoded at its first play
#else
    std::lock_guard<std::mutex> lock(mutex_);
    if (audio_ && audio_ != audio) return;  // one device at a time
    audio_ = audio;
    for (const std::string& name : names) {
        if (!isSafeAssetPath(name) || entries_.count(name)) continue;
        entries_[name] = Entry{};
        queue_.push_back(name);
    }
    if (!thread_.joinable() && !queue_.empty()) thread_ = std::thread([this] { loop(); });
    work_.notify_all();
#endif
}

bool EffectLoader::take(const std::string& name, std::shared_ptr<backend::DecodedSound>& sound) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    // Nothing has been decoded yet, so the name leaves both the map and the queue and the worker
    // won't repeat the caller's work.
    if (it->second.state == State::Queued) {
        entries_.erase(it);
        queue_.erase(std::remove(queue_.begin(), queue_.end(), name), queue_.end());
        return false;
    }
    done_.wait(lock, [&] {
        // Looked up again at each wake, because stop() may have erased the entry during the wait
        // and left the old iterator invalid.
        it = entries_.find(name);
        return it == entries_.end() || it->second.state == State::Done;
    });
    if (it == entries_.end()) return false;
    sound = std::move(it->second.sound);
    entries_.erase(it);
    return true;
}

void EffectLoader::stop() {
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.clear();
    // Raised before the wait lets go of the lock: a decoding begun in run 3 finds run 4 when it
    // ends, so loop() frees its sound instead of storing it.
    ++run_;
    done_.wait(lock, [this] { return !busy_; });
    entries_.clear();
    audio_ = nullptr;
}

void EffectLoader::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return quitting_ || !queue_.empty(); });
        if (quitting_) return;
        std::string name = std::move(queue_.front());
        queue_.pop_front();
        auto it = entries_.find(name);
        if (it == entries_.end() || it->second.state != State::Queued || !audio_) continue;
        it->second.state = State::Decoding;
        backend::Audio* audio = audio_;
        uint64_t run = run_;
        busy_ = true;
        lock.unlock();
        std::shared_ptr<backend::DecodedSound> sound;
        std::vector<uint8_t> bytes;
        if (readAsset(name, bytes)) sound = audio->decodeEffect(bytes);
        lock.lock();
        busy_ = false;
        it = entries_.find(name);
        if (run == run_ && it != entries_.end()) {
            it->second.state = State::Done;
            it->second.sound = std::move(sound);
        } else {
            sound.reset();  // asked for by a device that has gone: freed before it may go
        }
        done_.notify_all();
    }
}

}  // namespace pf::detail
