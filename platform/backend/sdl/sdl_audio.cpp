// Sound through SDL_mixer. With no sound card the default driver fails to open; then the dummy
// driver runs and the game plays silently (always the dummy driver in headless runs).
#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/sdl_internal.h"

namespace pf::sdl {

namespace {
constexpr int kChannels = 32;

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int mixVolume(float v) {
    if (!std::isfinite(v)) v = 0.f;
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(bool headless) {
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (headless) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        silent_ = true;
        open_ = openDevice();
    } else {
        open_ = openDevice();
        if (!open_) {
            note(std::string("no sound device (") + SDL_GetError() + "), playing silently");
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            silent_ = true;
            open_ = openDevice();
        } else if (const char* d = SDL_GetCurrentAudioDriver(); d && std::string(d) == "dummy") {
            silent_ = true;
        }
    }
    if (!open_) {
        note(std::string("cannot open even the dummy sound driver: ") + SDL_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (music_) Mix_FreeMusic(music_);
    for (Mix_Chunk* c : effects_)
        if (c) Mix_FreeChunk(c);
    if (open_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
}

bool SdlAudio::playMusic(const std::vector<uint8_t>& file, bool loop) {
    if (!open_ || file.empty() || file.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicBytes_ = file;
    SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_) {
        musicBytes_.clear();
        return false;
    }
    return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void SdlAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudio::setMusicVolume(float v) {
    if (open_) Mix_VolumeMusic(mixVolume(v));
}

namespace {
// A chunk decoded (in the device's format) and not yet the device's: freed if it never becomes so.
struct SdlSound : backend::DecodedSound {
    Mix_Chunk* chunk = nullptr;
    ~SdlSound() override {
        if (chunk) Mix_FreeChunk(chunk);
    }
};
}  // namespace

double SdlAudio::effectSeconds(const std::vector<uint8_t>& file) {
    if (!open_ || file.empty() || file.size() > static_cast<std::size_t>(INT32_MAX)) return -1;
    // Opened as music (streamed: only its headers and frame index are read), asked its length.
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) return -1;
    double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
}

std::shared_ptr<backend::DecodedSound> SdlAudio::decodeEffect(const std::vector<uint8_t>& file) {
    if (!open_ || file.empty() || file.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    // Too long, or of a length no header tells: not decoded at all.
    double seconds = effectSeconds(file);
    if (seconds < 0 || seconds > kMaxEffectSeconds) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // decoded whole: the bytes may go
    if (!chunk) return nullptr;
    // Headers can lie: what was decoded is held to the same length in the device's format.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 ||
        chunk->alen > static_cast<Uint32>(kMaxEffectSeconds * rate * channels * (SDL_AUDIO_BITSIZE(format) / 8))) {
        Mix_FreeChunk(chunk);
        return nullptr;
    }
    auto sound = std::make_shared<SdlSound>();
    sound->chunk = chunk;
    return sound;
}

int SdlAudio::addEffect(backend::DecodedSound& sound) {
    auto* s = dynamic_cast<SdlSound*>(&sound);
    if (!open_ || !s || !s->chunk) return -1;
    effects_.push_back(s->chunk);
    s->chunk = nullptr;
    return static_cast<int>(effects_.size() - 1);
}

int SdlAudio::loadEffect(const std::vector<uint8_t>& file) {
    std::shared_ptr<backend::DecodedSound> sound = decodeEffect(file);
    return sound ? addEffect(*sound) : -1;
}

void SdlAudio::playEffect(int id, bool loop) {
    if (!open_ || id < 0 || id >= static_cast<int>(effects_.size())) return;
    // Played whatever the volume (at 0 it is silent); a full mixer drops the sound.
    Mix_PlayChannel(-1, effects_[static_cast<std::size_t>(id)], loop ? -1 : 0);
}

void SdlAudio::setEffectVolume(float v) {
    if (open_) Mix_Volume(-1, mixVolume(v));
}

void SdlAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace pf::sdl
