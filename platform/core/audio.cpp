// The audio player: music and effects by file name over the platform's audio device.
#include "pf/audio.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "pf/backend.h"
#include "pf/files.h"
#include "pf/log.h"
#include "platform/core/load_ahead.h"

namespace pf {
namespace {
float fraction(float v) {
    if (!(v >= 0.f)) return 0.f;  // also NaN
    return v > 1.f ? 1.f : v;
}

// The worker that reads and decodes effects ahead of their first play, in the order asked.
class EffectLoader {
public:
    ~EffectLoader() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quitting_ = true;
        }
        work_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void want(backend::Audio* audio, const std::vector<std::string>& names) {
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

    // True when `name` was asked for ahead and its decoding has begun: `sound` is what it gave
    // (null: it could not be read or decoded), waited for if need be. False: not asked for, or
    // not begun (then the caller decodes it as quickly itself).
    bool take(const std::string& name, std::shared_ptr<backend::DecodedSound>& sound) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto it = entries_.find(name);
        if (it == entries_.end()) return false;
        if (it->second.state == State::Queued) {
            entries_.erase(it);
            queue_.erase(std::remove(queue_.begin(), queue_.end(), name), queue_.end());
            return false;
        }
        done_.wait(lock, [&] {
            it = entries_.find(name);
            return it == entries_.end() || it->second.state == State::Done;
        });
        if (it == entries_.end()) return false;
        sound = std::move(it->second.sound);
        entries_.erase(it);
        return true;
    }

    // Forgets everything asked and decoded, after the effect being decoded (its device may go).
    void stop() {
        std::unique_lock<std::mutex> lock(mutex_);
        queue_.clear();
        ++run_;
        done_.wait(lock, [this] { return !busy_; });
        entries_.clear();
        audio_ = nullptr;
    }

private:
    enum class State { Queued, Decoding, Done };
    struct Entry {
        State state = State::Queued;
        std::shared_ptr<backend::DecodedSound> sound;
    };

    void loop() {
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

    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::map<std::string, Entry> entries_;
    std::deque<std::string> queue_;
    backend::Audio* audio_ = nullptr;
    uint64_t run_ = 0;
    bool busy_ = false;
    bool quitting_ = false;
    std::thread thread_;
};

EffectLoader& effectLoader() {
    static EffectLoader loader;
    return loader;
}
}  // namespace

AudioPlayer& AudioPlayer::get() {
    static AudioPlayer player;
    return player;
}

void AudioPlayer::setBackend(backend::Audio* audio) {
    if (audio == backend_) return;
    effectLoader().stop();
    backend_ = audio;
    effects_.clear();  // ids belong to the device that decoded them
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectVolume(effectVolume_);
    }
}

bool AudioPlayer::reportMissing(const std::string& file, bool effect) {
    if (!reported_.insert(file).second) return false;
    // One too long to be an effect is named with its length.
    std::vector<uint8_t> bytes;
    double seconds = effect && backend_ && readAsset(file, bytes) ? backend_->effectSeconds(bytes) : -1;
    if (seconds > backend::Audio::kMaxEffectSeconds)
        log("sound %s refused: it plays %.1f s, longer than the %.0f s an effect may last", file.c_str(), seconds,
            backend::Audio::kMaxEffectSeconds);
    else
        log("missing sound: %s", file.c_str());
    return true;
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    trace("music play %s loop=%d", file.c_str(), loop ? 1 : 0);
    waitingMusic_.clear();
    if (!backend_) return;
    std::vector<uint8_t> bytes;
    if (!readAsset(file, bytes)) {
        if (sceneAssetsArrived("") < 1.f) {
            waitingMusic_ = file;
            waitingMusicLoops_ = loop;
            return;
        }
        reportMissing(file);
        return;
    }
    if (!backend_->playMusic(bytes, loop)) reportMissing(file);
}

void AudioPlayer::assetsArrived() {
    if (waitingMusic_.empty() || !backend_) return;
    std::vector<uint8_t> bytes;
    if (!readAsset(waitingMusic_, bytes)) {
        if (sceneAssetsArrived("") >= 1.f) {
            reportMissing(waitingMusic_);
            waitingMusic_.clear();
        }
        return;
    }
    const std::string file = waitingMusic_;
    waitingMusic_.clear();
    if (!backend_->playMusic(bytes, waitingMusicLoops_)) reportMissing(file);
}

void AudioPlayer::resumeBackgroundMusic() {
    trace("music resume");
    if (backend_) backend_->resumeMusic();
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = fraction(volume);
    trace("music volume %.2f", musicVolume_);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

void AudioPlayer::playEffect(const std::string& file, bool loop) {
    trace("effect play %s loop=%d", file.c_str(), loop ? 1 : 0);
    detail::LoadAhead::get().played(file);
    if (!backend_) return;
    auto it = effects_.find(file);
    if (it == effects_.end()) {
        int id = -1;
        std::shared_ptr<backend::DecodedSound> ahead;
        if (effectLoader().take(file, ahead)) {
            if (ahead) id = backend_->addEffect(*ahead);
        } else {
            std::vector<uint8_t> bytes;
            id = readAsset(file, bytes) ? backend_->loadEffect(bytes) : -1;
        }
        it = effects_.emplace(file, id < 0 ? -1 : id).first;
        if (it->second < 0) reportMissing(file, true);
    }
    // Played whatever the volume: at 0 it is simply not heard.
    if (it->second >= 0) backend_->playEffect(it->second, loop);
}

void AudioPlayer::setEffectsVolume(float volume) {
    effectVolume_ = fraction(volume);
    trace("effect volume %.2f", effectVolume_);
    if (backend_) backend_->setEffectVolume(effectVolume_);
}

void AudioPlayer::stopAllEffects() {
    trace("effects stop");
    if (backend_) backend_->stopAllEffects();
}

void AudioPlayer::loadAhead(const std::vector<std::string>& files) {
    if (!backend_ || !backend_->decodesAhead()) return;
    std::vector<std::string> wanted;
    for (const std::string& f : files)
        if (!effects_.count(f)) wanted.push_back(f);
    if (!wanted.empty()) effectLoader().want(backend_, wanted);
}

void AudioPlayer::reset() {
    effectLoader().stop();
    effects_.clear();
    reported_.clear();
    waitingMusic_.clear();
    musicVolume_ = 1.f;
    effectVolume_ = 1.f;
    if (backend_) {
        backend_->stopAllEffects();
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectVolume(effectVolume_);
    }
}

}  // namespace pf
