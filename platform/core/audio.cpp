// The audio player: music and effects by file name over the platform's audio device.
#include "pf/audio.h"

#include <vector>

#include "pf/backend.h"
#include "pf/files.h"
#include "pf/log.h"

namespace pf {
namespace {
float fraction(float v) {
    if (!(v >= 0.f)) return 0.f;  // also NaN
    return v > 1.f ? 1.f : v;
}
}  // namespace

AudioPlayer& AudioPlayer::get() {
    static AudioPlayer player;
    return player;
}

void AudioPlayer::setBackend(backend::Audio* audio) {
    if (audio == backend_) return;
    backend_ = audio;
    effects_.clear();  // ids belong to the device that decoded them
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectVolume(effectVolume_);
    }
}

bool AudioPlayer::reportMissing(const std::string& file) {
    if (!reported_.insert(file).second) return false;
    log("missing sound: %s", file.c_str());
    return true;
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    trace("music play %s loop=%d", file.c_str(), loop ? 1 : 0);
    if (!backend_) return;
    std::vector<uint8_t> bytes;
    if (!readAsset(file, bytes) || !backend_->playMusic(bytes, loop)) reportMissing(file);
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
    if (!backend_) return;
    auto it = effects_.find(file);
    if (it == effects_.end()) {
        std::vector<uint8_t> bytes;
        int id = readAsset(file, bytes) ? backend_->loadEffect(bytes) : -1;
        it = effects_.emplace(file, id < 0 ? -1 : id).first;
        if (it->second < 0) reportMissing(file);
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

void AudioPlayer::reset() {
    effects_.clear();
    reported_.clear();
    musicVolume_ = 1.f;
    effectVolume_ = 1.f;
    if (backend_) {
        backend_->stopAllEffects();
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectVolume(effectVolume_);
    }
}

}  // namespace pf
