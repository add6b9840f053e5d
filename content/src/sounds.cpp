// The game's sounds: a small synthesiser for the effects, loops and the tune, espeak-ng for the
// spoken exclamations, lame for the files the game names .mp3.
#include "sounds.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "catalog.h"

// Handed to posix_spawnp so that the tools run with this process's environment. It is declared
// outside the namespace because it has to name the C library's global variable.
extern char** environ;

namespace content {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A 32-bit xorshift generator. Zero would map to itself for ever, so a zero seed is replaced by 1.
// The fixed seeds used below make each sound come out the same on each run.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
    double next() {  // white noise in [-1, 1]
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 4294967295.0) * 2.0 - 1.0;
    }
};

// One-pole low-pass, and a band-pass made of two of them.
struct LowPass {
    // Each output moves the fraction a of the way towards the input, and a higher cutoff means a
    // larger fraction. At a rate of 44100 a cutoff of 6000 would give a of about 0.575. The last
    // output is kept in y, so one filter serves one signal, fed in order.
    double a, y = 0;
    LowPass(double cutoff_hz) : a(1.0 - std::exp(-kTwoPi * cutoff_hz / kSampleRate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

Samples silence(double seconds) { return Samples(static_cast<size_t>(seconds * kSampleRate), 0.0); }

// The decay is the time in seconds to fall to 1/e, about 37 %, so after three decays some 5 % is
// left.
double env_exp(double t, double decay) { return std::exp(-t / decay); }

// Mixes a bell into what s already holds, so several can overlap. A tail that reaches past the end
// is cut there, and a start beyond the end adds nothing. The start must not be negative, as it
// becomes an unsigned index.
void add_bell(Samples& s, double start, double freq, double amp, double decay) {
    size_t i0 = static_cast<size_t>(start * kSampleRate);
    for (size_t i = i0; i < s.size(); ++i) {
        double t = (i - i0) / kSampleRate;
        // The second factor ramps up from zero in 1/400 s, or 2.5 ms, which avoids a click at the
        // strike.
        double e = env_exp(t, decay) * std::fmin(1.0, t * 400.0);
        // The overtones get their own envelope on top of e, so they die sooner and the tone
        // mellows as it rings. With decay 0.18 the octave fades at 1 / (1/0.18 + 1/0.09) = 0.06 s.
        // The factor 3.01 is slightly out of tune on purpose of timbre, giving a metallic shimmer.
        s[i] += amp * e *
                (std::sin(kTwoPi * freq * t) + 0.35 * std::sin(kTwoPi * freq * 2.0 * t) * env_exp(t, decay * 0.5) +
                 0.15 * std::sin(kTwoPi * freq * 3.01 * t) * env_exp(t, decay * 0.3));
    }
}

// Scales the signal so that its largest magnitude equals peak, raising quiet signals as well as
// lowering loud ones. Silence returns early, since it would mean a division by zero. It comes last
// in the sounds below because fades and mixing change the peak.
void normalise(Samples& s, double peak) {
    double m = 0;
    for (double v : s) m = std::fmax(m, std::fabs(v));
    if (m <= 0) return;
    for (double& v : s) v *= peak / m;
}

// Short fades at both ends so one-shot effects start and stop without a click.
void fade_ends(Samples& s, double seconds = 0.004) {
    // Limited to half the length so that the two fades never overlap in a very short signal. An
    // empty signal gives n = 0 and the loop is skipped. Otherwise the first and last samples
    // become exactly zero.
    size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        double w = double(i) / n;
        s[i] *= w;
        s[s.size() - 1 - i] *= w;
    }
}

// Turns a signal of length n + f into a loop of length n: the f samples after the end are
// crossfaded into the start, so the last sample leads smoothly into the first.
Samples make_loop(const Samples& x, size_t n) {
    // x must be at least n long, or this subtraction wraps round, and the extra part must not be
    // longer than n, because the blend writes y[0] to y[f - 1].
    size_t f = x.size() - n;
    Samples y(x.begin(), x.begin() + n);
    for (size_t i = 0; i < f; ++i) {
        // With n = 8 and f = 2, y[0] is purely x[8], the natural successor of the last sample
        // x[7]. Then y[1] is half x[1] and half x[9], and from y[2] on the signal is untouched.
        double w = 0.5 - 0.5 * std::cos(M_PI * double(i) / f);  // 0 -> 1
        y[i] = x[i] * w + x[n + i] * (1.0 - w);
    }
    return y;
}

// A burst of softened noise plus an 1800 Hz tone. With a decay of 8 ms, the 50 ms length is over
// six decays, so the cut end is practically silent.
Samples click() {
    Samples s = silence(0.05);
    Noise nz(7);
    LowPass lp(6000);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kSampleRate;
        s[i] = (0.6 * lp(nz.next()) + std::sin(kTwoPi * 1800 * t)) * env_exp(t, 0.008);
    }
    fade_ends(s, 0.001);
    normalise(s, 0.7);
    return s;
}

// Two tones a fifth apart, 1110 being 1.5 times 740, under one fast decay.
Samples tap() {
    Samples s = silence(0.12);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kSampleRate;
        s[i] = (std::sin(kTwoPi * 740 * t) + 0.5 * std::sin(kTwoPi * 1110 * t)) * env_exp(t, 0.025);
    }
    fade_ends(s, 0.001);
    normalise(s, 0.7);
    return s;
}

Samples pop() {
    Samples s = silence(0.22);
    double ph = 0, ph2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kSampleRate;
        double f = 320 + 900 * std::fmin(1.0, t / 0.07);
        // The pitch glides, so the phase is summed sample by sample. Computing sin(2 pi f t) with
        // a moving f would also shift the phase already passed and bend the pitch wrongly. Here f
        // climbs from 320 to 1220 Hz in 70 ms.
        ph += kTwoPi * f / kSampleRate;
        double a = env_exp(t, 0.045);
        double t2 = t - 0.08;
        double b = 0;
        // A second, quieter blip starts 80 ms in, with its own phase and a rise from 500 to 1900
        // Hz.
        if (t2 > 0) {
            ph2 += kTwoPi * (500 + 1400 * std::fmin(1.0, t2 / 0.05)) / kSampleRate;
            b = 0.6 * std::sin(ph2) * env_exp(t2, 0.035);
        }
        s[i] = std::sin(ph) * a + b;
    }
    fade_ends(s);
    normalise(s, 0.75);
    return s;
}

Samples sparkle() {
    Samples s = silence(0.9);
    const double notes[] = {1318.5, 1568.0, 1760.0, 2093.0, 2349.3, 2637.0, 3136.0};
    // Seven rising bells 60 ms apart. The last starts at 0.36 s, which leaves 0.54 s, three of its
    // decays, to ring out.
    for (int k = 0; k < 7; ++k) add_bell(s, 0.06 * k, notes[k], 0.5, 0.18);
    fade_ends(s);
    normalise(s, 0.7);
    return s;
}

Samples swish() {
    Samples s = silence(0.6);
    Noise nz(11);
    LowPass a(1200), b(300);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kSampleRate;
        // Half a sine wave shapes the noise: it swells to full at 0.15 s and is back to zero at
        // 0.3 s, after which the next line holds it at zero.
        double e = std::sin(M_PI * std::fmin(1.0, t / 0.3));
        if (t > 0.3) e = 0;
        double x = nz.next();
        // Both filters get the same noise sample, so their difference keeps roughly the band from
        // 300 to 1200 Hz. Feeding them separate samples would not cancel the lows.
        s[i] = (a(x) - b(x)) * e * 1.6;
    }
    add_bell(s, 0.22, 1568.0, 0.5, 0.2);
    add_bell(s, 0.30, 2093.0, 0.4, 0.2);
    fade_ends(s);
    normalise(s, 0.7);
    return s;
}

Samples chime() {
    Samples s = silence(0.8);
    add_bell(s, 0.0, 659.3, 0.6, 0.25);
    add_bell(s, 0.12, 987.8, 0.6, 0.35);
    // Sounds together with the second note as a quiet octave above the first, 1318.5 being about
    // twice 659.3.
    add_bell(s, 0.12, 1318.5, 0.25, 0.3);
    fade_ends(s);
    normalise(s, 0.75);
    return s;
}

Samples shutter() {
    Samples s = silence(0.25);
    Noise nz(23);
    LowPass hi(7000), lo(1500);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kSampleRate;
        double x = nz.next();
        double band = hi(x) - lo(x);
        // Two bursts make the sound of a shutter opening and closing: one at the start and a
        // slightly weaker one 70 ms later.
        double e = env_exp(t, 0.01) + (t > 0.07 ? 0.8 * env_exp(t - 0.07, 0.012) : 0.0);
        double thunk = std::sin(kTwoPi * 180 * t) * env_exp(t, 0.02) * 0.5;
        s[i] = band * e * 2.0 + thunk;
    }
    fade_ends(s, 0.001);
    normalise(s, 0.8);
    return s;
}

// The four looping tool sounds: n seconds of loop made from a slightly longer signal.
Samples loop_sound(SoundKind kind) {
    double seconds = 2.0;
    double fade = 0.25;
    if (kind == SoundKind::SteamLoop) seconds = 4.0;
    size_t n = static_cast<size_t>(seconds * kSampleRate);
    // A quarter of a second more than the loop needs; make_loop blends this surplus into the
    // beginning.
    Samples x(n + static_cast<size_t>(fade * kSampleRate));
    Noise nz(kind == SoundKind::WaterLoop   ? 31
             : kind == SoundKind::TowelLoop ? 37
             : kind == SoundKind::CreamLoop ? 41
                                            : 43);
    // l1 sets the upper edge of the noise band and l2 the lower one, and the difference taken in
    // the loop is what lies between. The final value in each chain is the one for steam.
    LowPass l1(kind == SoundKind::WaterLoop   ? 5200
               : kind == SoundKind::TowelLoop ? 2600
               : kind == SoundKind::CreamLoop ? 900
                                              : 9000);
    LowPass l2(kind == SoundKind::WaterLoop   ? 400
               : kind == SoundKind::TowelLoop ? 500
               : kind == SoundKind::CreamLoop ? 120
                                              : 2500);
    LowPass wobble(3);
    double bubble_phase = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double t = i / kSampleRate;
        double w = nz.next();
        double band = l1(w) - l2(w);
        double v = 0;
        switch (kind) {
            case SoundKind::WaterLoop:  // a steady rush with a gentle flutter
                // Noise filtered at 3 Hz drifts slowly and irregularly, which varies the loudness
                // without a recognisable beat.
                v = band * (0.8 + 0.2 * wobble(nz.next() * 4));
                break;
            case SoundKind::TowelLoop:  // rubbing: three strokes a second (whole cycles in 2 s)
                // The absolute value doubles the sine's rate, so 1.5 Hz gives three strokes a
                // second and six in the loop. A rate that did not fit the length whole would make
                // the strokes clash in the crossfade.
                v = band * (0.25 + 0.75 * std::pow(std::fabs(std::sin(M_PI * 3.0 * t)), 1.5));
                break;
            case SoundKind::CreamLoop: {  // soft squish, four a second, with a low wobble
                double m = std::pow(std::fabs(std::sin(M_PI * 4.0 * t)), 2.0);
                // The tone follows the squish between 140 and 200 Hz, so its phase is accumulated
                // as in pop.
                bubble_phase += kTwoPi * (140 + 60 * m) / kSampleRate;
                v = band * (0.3 + 0.7 * m) + 0.25 * m * std::sin(bubble_phase);
                break;
            }
            default:  // steam: a hiss that breathes twice in the loop
                // Half a cycle a second over the 4-second steam loop is two whole breaths, so the
                // seam falls where the swell repeats.
                v = band * (0.6 + 0.4 * std::sin(kTwoPi * 0.5 * t));
                break;
        }
        x[i] = v;
    }
    Samples y = make_loop(x, n);
    normalise(y, 0.6);
    return y;
}

// The background tune: 16 bars at 120 beats a minute (32 s), C - Am - F - G, a music-box melody
// over soft chords, a bass and a light beat. It is rendered as a loop: notes ringing past the end
// are wrapped onto the start.
Samples tune() {
    const double bpm = 120, beat = 60.0 / bpm;
    const int bars = 16;
    size_t n = static_cast<size_t>(bars * 4 * beat * kSampleRate);
    Samples s(n, 0.0);
    // Equal temperament from A = 440 Hz at number 69: 60 gives 440 * 2^(-9/12), about 261.6 Hz.
    auto midi = [](double m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); };
    // Adds one note to the mix. Start and length are in beats and become seconds here, and each
    // note is computed for 0.6 s beyond its length to leave room for its release. The music-box
    // voice does not damp at its length but simply rings on.
    auto note = [&](double start_beat, double len_beats, double f, double amp, int voice) {
        size_t i0 = static_cast<size_t>(start_beat * beat * kSampleRate);
        double len = len_beats * beat;
        size_t count = static_cast<size_t>((len + 0.6) * kSampleRate);
        for (size_t k = 0; k < count; ++k) {
            double t = k / kSampleRate;
            double e;
            double v;
            if (voice == 0) {  // music box: bright bell
                e = env_exp(t, 0.45) * std::fmin(1.0, t * 300);
                v = std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2 * f * t) * env_exp(t, 0.2) +
                    0.1 * std::sin(kTwoPi * 4.02 * f * t) * env_exp(t, 0.08);
            } else if (voice == 1) {  // pad: two detuned soft tones, swelling
                double att = std::fmin(1.0, t / 0.15);
                double rel = t > len ? std::exp(-(t - len) / 0.15) : 1.0;
                e = att * rel;
                // The slight detuning makes the two tones beat against each other: at 261.6 Hz
                // they differ by about 1 Hz, a slow swell once a second.
                v = std::sin(kTwoPi * f * t) + std::sin(kTwoPi * f * 1.004 * t) + 0.2 * std::sin(kTwoPi * 2 * f * t);
                v *= 0.5;
            } else {  // bass: round plucked sine
                e = env_exp(t, 0.35) * std::fmin(1.0, t * 200) * (t > len ? std::exp(-(t - len) / 0.05) : 1.0);
                v = std::sin(kTwoPi * f * t) + 0.2 * std::sin(kTwoPi * 2 * f * t);
            }
            // The remainder does the wrapping. The last chord starts at beat 60, or 30 s, and runs
            // for 2.6 s, so its final 0.6 s is added at the start of the loop.
            s[(i0 + k) % n] += amp * e * v;
        }
    };
    // chords (root midi notes) C Am F G
    const int roots[4] = {60, 57, 53, 55};
    // Semitones from root to third: 3 makes the second chord minor, 4 the others major. Bar 0
    // sounds 60, 64 and 67; bar 1 sounds 57, 60 and 64.
    const int thirds[4] = {4, 3, 4, 4};
    for (int bar = 0; bar < bars; ++bar) {
        int r = roots[bar % 4];
        for (int off : {0, thirds[bar % 4], 7}) note(bar * 4, 4, midi(r + off), 0.08, 1);
        // The bass plays an octave below the root and alternates with the fifth, so bar 0 has 48,
        // 55, 48, 55. Stopping at 0.9 of a beat separates the notes.
        for (int b = 0; b < 4; ++b) note(bar * 4 + b, 0.9, midi(r - 12 + (b % 2 ? 7 : 0)), 0.16, 2);
    }
    // melody: four phrases of four bars, pentatonic on the chords (midi, start beat, length)
    struct N {
        int m;
        double at, len;
    };
    // Both phrases end with a two-beat note at beat 14, filling the 16 beats that the loop below
    // advances by for each phrase. Changed timings should still end there.
    const N phrase_a[] = {{76, 0, 1},      {79, 1, 1},  {81, 2, 1.5}, {79, 3.5, 0.5}, {76, 4, 1},
                          {72, 5, 1},      {74, 6, 2},  {72, 8, 1},   {76, 9, 1},     {77, 10, 1.5},
                          {76, 11.5, 0.5}, {74, 12, 1}, {71, 13, 1},  {74, 14, 2}};
    const N phrase_b[] = {{79, 0, 1},  {81, 1, 0.5},  {79, 1.5, 0.5},  {76, 2, 1}, {72, 3, 1}, {81, 4, 1},
                          {84, 5, 1},  {81, 6, 1},    {76, 7, 1},      {77, 8, 1}, {81, 9, 1}, {84, 10, 1},
                          {81, 11, 1}, {79, 12, 1.5}, {74, 13.5, 0.5}, {72, 14, 2}};
    for (int p = 0; p < 4; ++p) {
        const N* ph = (p % 2 == 0) ? phrase_a : phrase_b;
        size_t cnt = (p % 2 == 0) ? sizeof phrase_a / sizeof(N) : sizeof phrase_b / sizeof(N);
        for (size_t k = 0; k < cnt; ++k) note(p * 16 + ph[k].at, ph[k].len, midi(ph[k].m), 0.22, 0);
    }
    // light beat: soft kick on 1 and 3, shaker on the off-beats
    Noise nz(101);
    LowPass lp(8000), lp2(3000);
    for (int b = 0; b < bars * 4; ++b) {
        size_t i0 = static_cast<size_t>(b * beat * kSampleRate);
        if (b % 2 == 0) {
            for (size_t k = 0; k < static_cast<size_t>(0.2 * kSampleRate); ++k) {
                double t = k / kSampleRate;
                // The kick starts near 130 Hz and drops to 50 within a few hundredths of a second,
                // which gives it its thump.
                s[(i0 + k) % n] += 0.25 * std::sin(kTwoPi * (50 + 80 * env_exp(t, 0.03)) * t) * env_exp(t, 0.08);
            }
        }
        size_t h0 = i0 + static_cast<size_t>(beat * 0.5 * kSampleRate);
        for (size_t k = 0; k < static_cast<size_t>(0.06 * kSampleRate); ++k) {
            double t = k / kSampleRate;
            double x = nz.next();
            s[(h0 + k) % n] += 0.05 * (lp(x) - lp2(x)) * env_exp(t, 0.015);
        }
    }
    // The level of each voice above sets just its share in the mix; this line fixes the actual
    // loudness.
    normalise(s, 0.7);
    return s;
}

// Writes the low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 goes
// out as 34 12.
void put16(std::ofstream& f, uint16_t v) { f.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& f, uint32_t v) {
    put16(f, uint16_t(v & 0xffff));
    put16(f, uint16_t(v >> 16));
}

// Tries each PATH directory in turn and skips empty entries. When no colon is left, end becomes
// the length of the string, so start then moves past it and the loop stops after the last
// directory.
bool on_path(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string dir = p.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs a tool with its arguments (no shell), failing loudly when it is missing or fails.
void run(const std::string& tool, const std::string& package, std::vector<std::string> args) {
    if (!on_path(tool))
        throw std::runtime_error(tool + " is needed to make the game's sounds: install the Debian package " + package);
    args.insert(args.begin(), tool);
    // The pointers refer to the strings in args, so args must not change between here and the
    // spawn. The list starts with the tool's own name and must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + tool);
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool killed by a signal has no exit code, so it is tested separately and also counts as a
    // failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(tool + " failed");
}

}  // namespace

void write_wav(const std::string& path, const Samples& s) {
    std::ofstream f(path, std::ios::binary);
    uint32_t data = static_cast<uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header. For 100 samples the
    // data is 200 bytes and this field is 236.
    put32(f, 36 + data);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, static_cast<uint32_t>(kSampleRate));
    // Bytes per second: one channel of two bytes a sample. It must agree with the block size of 2
    // and the 16 bits written next.
    put32(f, static_cast<uint32_t>(kSampleRate) * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, data);
    for (double v : s) {
        // Clamps first, because a value beyond full scale would wrap to the opposite sign in 16
        // bits. An input of 1.5 is written as 32767, and -1 as -32767.
        double c = std::fmax(-1.0, std::fmin(1.0, v));
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767))));
    }
    if (!f) throw std::runtime_error("cannot write " + path);
}

// Maps a kind to its finished samples. Speech has no synthesiser and yields an empty result;
// write_sounds deals with it before calling here.
Samples synthesise(SoundKind kind) {
    switch (kind) {
        case SoundKind::Click: return click();
        case SoundKind::Tap: return tap();
        case SoundKind::Pop: return pop();
        case SoundKind::Sparkle: return sparkle();
        case SoundKind::Swish: return swish();
        case SoundKind::Chime: return chime();
        case SoundKind::Shutter: return shutter();
        case SoundKind::WaterLoop:
        case SoundKind::TowelLoop:
        case SoundKind::CreamLoop:
        case SoundKind::SteamLoop: return loop_sound(kind);
        case SoundKind::Tune: return tune();
        case SoundKind::Speech: break;
    }
    return {};
}

// True for the sounds whose end is built to run into their beginning: the four crossfaded tool
// loops and the tune with its wrapped tails. A new looping kind has to be added here as well as in
// synthesise.
bool is_loop(SoundKind k) {
    return k == SoundKind::WaterLoop || k == SoundKind::TowelLoop || k == SoundKind::CreamLoop ||
           k == SoundKind::SteamLoop || k == SoundKind::Tune;
}

void write_sounds(const std::string& dir, const std::string& work) {
    // The result is ignored because the directory may exist already. Only the last level is
    // created, and dir itself is expected to be there.
    mkdir(work.c_str(), 0755);
    for (const Sound& snd : sounds()) {
        bool mp3 = snd.name.size() > 4 && snd.name.compare(snd.name.size() - 4, 4, ".mp3") == 0;
        std::string base = snd.name.substr(0, snd.name.size() - 4);
        // A sound named .mp3 is first made as a WAV in the work directory, so click.mp3 would go
        // through work/click.wav. Other names are written straight into dir in WAV format.
        std::string wav = mp3 ? work + "/" + base + ".wav" : dir + "/" + snd.name;
        if (snd.kind == SoundKind::Speech) {
            // A bright, friendly voice.
            run("espeak-ng", "espeak-ng", {"-v", "en+f3", "-p", "70", "-s", "150", "-a", "160", "-w", wav, snd.words});
        } else {
            write_wav(wav, synthesise(snd.kind));
        }
        // Runs after either branch has completed the WAV file, which stays behind in the work
        // directory.
        if (mp3) run("lame", "lame", {"--quiet", "-b", "96", wav, dir + "/" + snd.name});
    }
}

}  // namespace content
