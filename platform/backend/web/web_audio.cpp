// Sound through Web Audio: the browser decodes the MP3s (asynchronously: a sound asked for before
// its decoding ends plays once it is ready), music and effects have a gain each, and nothing is
// heard before the first touch or key, as browsers require (the context is made then).
#include <emscripten.h>

#include <cstring>

#include "platform/backend/web/web_internal.h"

namespace pf::web {

namespace {

// What a sound file looks like at its start (Ogg, WAVE, FLAC, MP3 with or without ID3).
bool looksLikeSound(const std::vector<uint8_t>& f) {
    if (f.size() < 4) return false;
    if (!std::memcmp(f.data(), "OggS", 4) || !std::memcmp(f.data(), "RIFF", 4) || !std::memcmp(f.data(), "fLaC", 4) ||
        !std::memcmp(f.data(), "ID3", 3))
        return true;
    return f[0] == 0xFF && (f[1] & 0xE0) == 0xE0;
}

}  // namespace

// clang-format off
EM_JS(void, quorvel_audio_open, (), {
    const AC = window.AudioContext || window.webkitAudioContext;
    const a = Module.quorvelAudio = {ctx: null, sounds: {}, music: null, musicId: 0, playing: [],
                                     musicVolume: 1, effectVolume: 1};
    if (!AC) return;
    // The context is made at the first touch or key: nothing may sound before one, and making it
    // costs the start a long task. Until then the sounds keep their files and the music waits; an
    // effect played before it is not heard (it could not have been).
    a.make = () => {
        if (a.ctx) return;
        a.ctx = new AC();
        a.musicGain = a.ctx.createGain();
        a.effectGain = a.ctx.createGain();
        a.musicGain.gain.value = a.musicVolume;
        a.effectGain.gain.value = a.effectVolume;
        a.musicGain.connect(a.ctx.destination);
        a.effectGain.connect(a.ctx.destination);
        a.started = a.ctx.state === 'running';
        a.ctx.onstatechange = () => { if (a.ctx.state === 'running') a.started = true; };
        for (const id in a.sounds) a.decode(a.sounds[id]);
    };
    // Sound may play once a touch has let it: from then on it is resumed whenever the page shows.
    const wake = () => {
        if (document.hidden) return;
        a.make();
        if (a.ctx.state === 'suspended')
            a.ctx.resume().then(() => { if (a.ctx.state === 'running') a.started = true; }, () => {});
    };
    for (const ev of ['pointerdown', 'touchend', 'mousedown', 'keydown'])
        window.addEventListener(ev, wake, {capture: true});
    document.addEventListener('visibilitychange', () => {
        if (!a.ctx) return;
        if (document.hidden) a.ctx.suspend(); else if (a.started) a.ctx.resume();
    });
    a.decode = s => {
        const bytes = s.bytes;
        s.bytes = null;
        a.ctx.decodeAudioData(bytes).then(buffer => {
            s.buffer = buffer;
            for (const play of s.pending) play();
            s.pending = [];
        }, () => { console.warn('quorvel: sound ' + s.id + ' cannot be decoded'); });
    };
});
// clang-format on

// Decodes a file into sound `id` (0 is the music); `then` runs once it is decoded.
// clang-format off
EM_JS(void, quorvel_audio_decode, (int id, const uint8_t* data, int size), {
    const a = Module.quorvelAudio;
    if (!a || !a.make) return;
    const s = a.sounds[id] = {id: id, buffer: null, pending: [], bytes: HEAPU8.slice(data, data + size).buffer};
    if (a.ctx) a.decode(s);
});
// clang-format on

// clang-format off
EM_JS(void, quorvel_audio_play, (int id, int loop, int music), {
    const a = Module.quorvelAudio;
    if (!a || !a.sounds[id] || (!a.ctx && !music)) return;
    const s = a.sounds[id];
    const start = () => {
        const src = a.ctx.createBufferSource();
        src.buffer = s.buffer;
        src.loop = !!loop;
        src.connect(music ? a.musicGain : a.effectGain);
        src.start();
        if (music) {
            if (a.music) try { a.music.stop(); } catch (e) {}
            a.music = src;
        } else {
            a.playing.push(src);
            src.onended = () => { const i = a.playing.indexOf(src); if (i >= 0) a.playing.splice(i, 1); };
        }
    };
    if (s.buffer) start(); else s.pending.push(start);
});
// clang-format on

// clang-format off
EM_JS(void, quorvel_audio_volume, (int music, float v), {
    const a = Module.quorvelAudio;
    if (!a) return;
    if (music) a.musicVolume = v; else a.effectVolume = v;
    if (a.ctx) (music ? a.musicGain : a.effectGain).gain.value = v;
});
// clang-format on

// clang-format off
EM_JS(void, quorvel_audio_stop_effects, (), {
    const a = Module.quorvelAudio;
    if (!a) return;
    for (const src of a.playing) try { src.stop(); } catch (e) {}
    a.playing = [];
    for (const id in a.sounds) if (id !== '0') a.sounds[id].pending = [];
});
// clang-format on

// clang-format off
EM_JS(void, quorvel_audio_resume, (), {
    const a = Module.quorvelAudio;
    if (a && a.ctx && a.started && a.ctx.state === 'suspended' && !document.hidden) a.ctx.resume();
});
// clang-format on

WebAudio::WebAudio() { quorvel_audio_open(); }

bool WebAudio::playMusic(const std::vector<uint8_t>& file, bool loop) {
    if (!looksLikeSound(file)) return false;
    quorvel_audio_decode(0, file.data(), static_cast<int>(file.size()));
    quorvel_audio_play(0, loop ? 1 : 0, 1);
    return true;
}

void WebAudio::resumeMusic() { quorvel_audio_resume(); }
void WebAudio::setMusicVolume(float v) { quorvel_audio_volume(1, v); }

int WebAudio::loadEffect(const std::vector<uint8_t>& file) {
    if (!looksLikeSound(file)) return -1;
    int id = next_++;
    quorvel_audio_decode(id, file.data(), static_cast<int>(file.size()));
    return id;
}

void WebAudio::playEffect(int id, bool loop) {
    if (id > 0) quorvel_audio_play(id, loop ? 1 : 0, 0);
}
void WebAudio::setEffectVolume(float v) { quorvel_audio_volume(0, v); }
void WebAudio::stopAllEffects() { quorvel_audio_stop_effects(); }

}  // namespace pf::web
