// The audio player: music and effects by file name over the platform's audio device.
#include "pf/audio.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "pf/backend.h"
#include "pf/files.h"
#include "pf/log.h"
#include "platform/core/engine_state.h"
#include "platform/core/load_ahead.h"

namespace pf {
namespace {
// Plays music and effects through a device that may be absent, in which case volumes are still
// remembered. An effect is decoded once and replayed by its id, while music is read again for each
// play. Music whose file cannot be read while assets are still arriving is kept waiting, and
// assetsArrived tries it again. Volumes pass through this limit to 0..1, are stored in the player
// and are sent to each newly set device.
float fraction(float v) {
    if (!(v >= 0.f)) return 0.f;  // also NaN
    return v > 1.f ? 1.f : v;
}
}  // namespace

AudioPlayer& AudioPlayer::get() { return detail::engine().audio; }

void AudioPlayer::setBackend(backend::Audio* audio) {
    if (audio == backend_) return;
    // loadAhead handed the old device to this loader, so it is stopped before the device changes.
    detail::engine().effects.stop();
    backend_ = audio;
    effects_.clear();  // ids belong to the device that decoded them
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectVolume(effectVolume_);
    }
}

// Logs each file once until reset, and returns false for a file already named.
bool AudioPlayer::reportMissing(const std::string& file, bool effect) {
    if (!reported_.insert(file).second) return false;
    // One too long to be an effect is named with its length.
    std::vector<uint8_t> bytes;
    // The sound is read again only to measure it. For music, without a device or with an
    // unreadable file the value stays -1, which leads to the plain message.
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
    // Done first, so a track asked for earlier cannot start later over this one.
    waitingMusic_.clear();
    if (!backend_) return;
    std::vector<uint8_t> bytes;
    if (!readAsset(file, bytes)) {
        // Below 1 some assets are still on their way, so a failed read does not yet mean a missing
        // file.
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
        // The name goes on waiting until everything has arrived; only then does a failed read
        // count as missing.
        if (sceneAssetsArrived("") >= 1.f) {
            reportMissing(waitingMusic_);
            waitingMusic_.clear();
        }
        return;
    }
    // Copied because the member is cleared before the play, and the report still needs the name.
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
        // When take succeeds with nothing in `ahead`, id stays -1 and the file counts as failed
        // without being read here.
        if (detail::engine().effects.take(file, ahead)) {
            if (ahead) id = backend_->addEffect(*ahead);
        } else {
            std::vector<uint8_t> bytes;
            id = readAsset(file, bytes) ? backend_->loadEffect(bytes) : -1;
        }
        // Failures are stored too, as -1, so later plays of the file neither read nor decode it
        // again.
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

// Leaves out files already in effects_, failed ones included, and does nothing when the device
// cannot decode ahead.
void AudioPlayer::loadAhead(const std::vector<std::string>& files) {
    if (!backend_ || !backend_->decodesAhead()) return;
    std::vector<std::string> wanted;
    for (const std::string& f : files)
        if (!effects_.count(f)) wanted.push_back(f);
    if (!wanted.empty()) detail::engine().effects.want(backend_, wanted);
}

// The device stays set and gets the default volumes again.
void AudioPlayer::reset() {
    detail::engine().effects.stop();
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
