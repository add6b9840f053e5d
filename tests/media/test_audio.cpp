// The audio player over a recording device and over SDL_mixer's dummy driver: what is played,
// decoded once, at which volume, and the trace of every call.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "pf/audio.h"
#include "pf/backend.h"
#include "pf/files.h"
#include "platform/backend/posix/posix_files.h"
#include "tests/media/media_support.h"
#include "tests/media/sdl_support.h"

namespace {

using namespace media_test;

// A sound file the tests write: 0.1 s of a 440 Hz tone, 16-bit mono WAV.
std::vector<uint8_t> wav() {
    // 800 samples at 8000 per second give the 0.1 s. With the 44-byte header and two bytes a
    // sample the file is 1644 bytes.
    const int rate = 8000, n = 800;
    std::vector<uint8_t> f(44 + n * 2);
    // Fields are copied in the host's byte order, and WAV wants little-endian, so this counts on a
    // little-endian machine.
    auto put32 = [&](int at, uint32_t v) { std::memcpy(&f[at], &v, 4); };
    auto put16 = [&](int at, uint16_t v) { std::memcpy(&f[at], &v, 2); };
    std::memcpy(&f[0], "RIFF", 4);
    // The RIFF size leaves out the eight bytes before it: 36 + 1600 = 1636 for a file of 1644.
    put32(4, static_cast<uint32_t>(36 + n * 2));
    std::memcpy(&f[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    // Bytes per second: 8000 samples of 2 bytes, 16000. It has to agree with the rate above and
    // the 2-byte frame below.
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&f[36], "data", 4);
    put32(40, static_cast<uint32_t>(n * 2));
    // Each step advances the phase by 0.3454 radians, about 2 pi * 440 / 8000. The peak of 8000
    // fits in int16_t, and the cast to uint16_t keeps the bits of negative samples.
    for (int i = 0; i < n; ++i)
        put16(44 + i * 2, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.3454))));
    return f;
}

// Stands in for a sound device: it plays nothing and notes each command as a line of text, so a
// test can compare the whole sequence. A file counts as decodable when it starts with "RIFF",
// which wav() does and broken.mp3 does not.
class RecordingAudio : public pf::backend::Audio {
public:
    std::vector<std::string> calls;
    int loads = 0;
    bool playMusic(const std::vector<uint8_t>& file, bool loop) override {
        calls.push_back(std::string("music ") + (loop ? "loop" : "once"));
        return file.size() >= 4 && !std::memcmp(file.data(), "RIFF", 4);
    }
    void resumeMusic() override { calls.push_back("resume"); }
    // to_string gives six decimals, and four characters keep two of them: 0.1f becomes "0.100000",
    // then "0.10".
    void setMusicVolume(float v) override { calls.push_back("music volume " + std::to_string(v).substr(0, 4)); }
    // The id is the running count of attempts, so the first sound gets 1. A refused file returns
    // -1 but still counts, which lets tests see how often decoding was tried. Loads are left out
    // of calls.
    int loadEffect(const std::vector<uint8_t>& file) override {
        ++loads;
        return file.size() >= 4 && !std::memcmp(file.data(), "RIFF", 4) ? loads : -1;
    }
    void playEffect(int id, bool loop) override {
        calls.push_back("play " + std::to_string(id) + (loop ? " loop" : ""));
    }
    void setEffectVolume(float v) override { calls.push_back("effect volume " + std::to_string(v).substr(0, 4)); }
    void stopAllEffects() override { calls.push_back("stop"); }
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch("audio");
        writeFile(dir / "click.wav", wav());
        writeFile(dir / "tune.wav", wav());
        writeFile(dir / "broken.mp3", {'n', 'o', 'i', 's', 'e'});
        pf::setAssetsDir(dir.string());
        // The file backend and the player hold plain pointers to this fixture's members, so
        // TearDown has to take both back before the members die.
        pf::backend::current().files = &files;  // the sounds are read through the file backend
        pf::AudioPlayer::get().setBackend(&device);
        // The player is one object shared by the whole program, so what an earlier test left in it
        // must go.
        pf::AudioPlayer::get().reset();
        // Setting a backend sends it the current volumes; dropping those lines lets each test list
        // only its own calls.
        device.calls.clear();
    }
    void TearDown() override {
        pf::backend::current().files = nullptr;
        pf::AudioPlayer::get().setBackend(nullptr);
        pf::AudioPlayer::get().reset();
        fs::remove_all(dir);
    }
    pf::posix::PosixFiles files;
    Captured captured;
    RecordingAudio device;
    fs::path dir;
};

TEST_F(AudioTest, EachCallIsTracedAndReachesTheDevice) {
    auto& a = pf::AudioPlayer::get();
    a.playBackgroundMusic("tune.wav", true);
    a.setBackgroundMusicVolume(0.1f);
    a.setEffectsVolume(1.0f);
    a.resumeBackgroundMusic();
    a.playEffect("click.wav");
    a.playEffect("click.wav", true);
    a.stopAllEffects();
    a.setEffectsVolume(0.f);
    a.setBackgroundMusicVolume(0.f);
    EXPECT_EQ(captured.trace,
              (std::vector<std::string>{"music play tune.wav loop=1", "music volume 0.10", "effect volume 1.00",
                                        "music resume", "effect play click.wav loop=0", "effect play click.wav loop=1",
                                        "effects stop", "effect volume 0.00", "music volume 0.00"}));
    // Both plays of click.wav carry id 1: the second reuses the decoded sound and differs only in
    // the loop flag.
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"music loop", "music volume 0.10", "effect volume 1.00", "resume", "play 1",
                                        "play 1 loop", "stop", "effect volume 0.00", "music volume 0.00"}));
    EXPECT_EQ(device.loads, 1) << "decoded once";
    EXPECT_TRUE(captured.log.empty());
    EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), 0.f);
}

TEST_F(AudioTest, EffectsPlayEvenAtVolumeZero) {
    pf::AudioPlayer::get().setEffectsVolume(0.f);
    // Forgets the "effect volume 0.00" line, leaving just what playEffect itself sends.
    device.calls.clear();
    pf::AudioPlayer::get().playEffect("click.wav");
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play 1"}));
}

TEST_F(AudioTest, MissingAndBrokenSoundsPlayNothingAndAreLoggedOnce) {
    auto& a = pf::AudioPlayer::get();
    // Three rounds, so that a failure which was not remembered would show up as a repeated log
    // line or a second decode.
    for (int i = 0; i < 3; ++i) {
        a.playEffect("gone.mp3");
        a.playEffect("broken.mp3");
        a.playBackgroundMusic("gone_music.mp3", true);
    }
    EXPECT_EQ(captured.log, (std::vector<std::string>{"missing sound: gone.mp3", "missing sound: broken.mp3",
                                                      "missing sound: gone_music.mp3"}));
    // rfind from position 0 matches only a prefix, so npos means the line does not start with
    // "play".
    for (const std::string& c : device.calls) EXPECT_EQ(c.rfind("play", 0), std::string::npos) << c;
    EXPECT_EQ(device.loads, 1) << "the broken file is decoded once, the missing one never reaches the device";
    EXPECT_EQ(std::count(captured.trace.begin(), captured.trace.end(), "effect play gone.mp3 loop=0"), 3);
}

// The browser brings the music in after the start: asked for before it arrives, it waits
// unreported and starts when its package is in place; if nothing more is coming, it is missing.
TEST_F(AudioTest, MusicAskedBeforeItsFileArrivesStartsWhenItComes) {
    auto& a = pf::AudioPlayer::get();
    float arrived = 0.4f;
    // The probe's value is the share of assets that are in; below 1 more may come. It refers to
    // the local variable, so changing that moves the download on, and the probe must be removed
    // before the test returns.
    pf::setSceneAssetsProbe([&](const std::string&) { return arrived; });
    a.playBackgroundMusic("late_tune.wav", true);
    a.assetsArrived();  // another package, not the music's
    EXPECT_TRUE(captured.log.empty());
    EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "music loop"), 0);
    writeFile(dir / "late_tune.wav", wav());
    // Still below 1: the music starts because its file is now there, not because the loading is
    // complete.
    arrived = 0.8f;
    a.assetsArrived();
    a.assetsArrived();  // started once
    EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "music loop"), 1);
    EXPECT_TRUE(captured.log.empty());

    // Waiting music that never comes: reported once the last package is in.
    a.playBackgroundMusic("never_tune.wav", false);
    a.assetsArrived();
    EXPECT_TRUE(captured.log.empty());
    // Nothing more can come now, so the next assetsArrived gives up on the waiting music. The
    // second call shows that it is reported just once.
    arrived = 1.f;
    a.assetsArrived();
    a.assetsArrived();
    EXPECT_EQ(captured.log, (std::vector<std::string>{"missing sound: never_tune.wav"}));
    // With everything there from the start (the desktop), a missing file is reported at once.
    a.playBackgroundMusic("gone_music.mp3", true);
    EXPECT_EQ(captured.log.back(), "missing sound: gone_music.mp3");
    pf::setSceneAssetsProbe(nullptr);
}

TEST_F(AudioTest, NoDeviceIsSilentButStillTraced) {
    auto& a = pf::AudioPlayer::get();
    a.setBackend(nullptr);
    a.playEffect("click.wav");
    a.playBackgroundMusic("gone.mp3", false);
    // Volumes are capped at 1, so 2 is traced as 1.00, and the device set later receives 1.00 too.
    a.setEffectsVolume(2.f);
    EXPECT_EQ(captured.trace, (std::vector<std::string>{"effect play click.wav loop=0", "music play gone.mp3 loop=0",
                                                        "effect volume 1.00"}));
    // gone.mp3 does not exist, yet without a device nothing is reported missing.
    EXPECT_TRUE(captured.log.empty());
    // A device set later gets the volumes and decodes for itself.
    a.setBackend(&device);
    a.playEffect("click.wav");
    EXPECT_EQ(device.calls, (std::vector<std::string>{"music volume 1.00", "effect volume 1.00", "play 1"}));
}

// A device that decodes ahead: decodeEffect may run on any thread; which ones it ran on is kept.
class AheadAudio : public RecordingAudio {
public:
    struct Sound : pf::backend::DecodedSound {
        std::string what;
    };
    // Returning true makes the player use decodeEffect and addEffect for sounds loaded ahead,
    // instead of loadEffect.
    bool decodesAhead() const override { return true; }
    std::shared_ptr<pf::backend::DecodedSound> decodeEffect(const std::vector<uint8_t>& file) override {
        // The worker appends here while the test's thread polls decodes(), so both take the lock.
        std::lock_guard<std::mutex> lock(mutex);
        decodedOn.push_back(std::this_thread::get_id());
        if (file.size() < 4 || std::memcmp(file.data(), "RIFF", 4) != 0) return nullptr;
        return std::make_shared<Sound>();
    }
    // Ids start at 101, well away from loadEffect's 1, so a "play 101" line proves the sound came
    // by the ahead path.
    int addEffect(pf::backend::DecodedSound&) override { return ++added + 100; }
    std::size_t decodes() {
        std::lock_guard<std::mutex> lock(mutex);
        return decodedOn.size();
    }
    std::mutex mutex;
    std::vector<std::thread::id> decodedOn;
    int added = 0;
};

// Effects asked for ahead are decoded on the worker and played from there: the same trace, a
// broken or missing one reported when it is played and not before, none decoded twice.
TEST_F(AudioTest, EffectsLoadedAheadAreDecodedOffThisThreadAndReportedOnlyWhenPlayed) {
    AheadAudio ahead;
    auto& a = pf::AudioPlayer::get();
    a.setBackend(&ahead);
    a.loadAhead({"click.wav", "broken.mp3", "gone.mp3"});
    // Its file is read and decoded on the worker (a "missing" one is looked for there too).
    for (int i = 0; i < 5000 && ahead.decodes() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(ahead.decodes(), 2u);
    for (std::thread::id id : ahead.decodedOn) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(std::count(captured.log.begin(), captured.log.end(), "missing sound: broken.mp3"), 0);

    for (int i = 0; i < 2; ++i) {
        a.playEffect("click.wav");
        a.playEffect("broken.mp3");
        a.playEffect("gone.mp3");
    }
    // The volumes come from setBackend. Both plays use 101, so addEffect ran once for click.wav,
    // and the two bad names never reach the device.
    EXPECT_EQ(ahead.calls,
              (std::vector<std::string>{"music volume 1.00", "effect volume 1.00", "play 101", "play 101"}));
    EXPECT_EQ(ahead.loads, 0) << "nothing decoded again when played";
    EXPECT_EQ(ahead.decodes(), 2u);
    EXPECT_EQ(captured.log, (std::vector<std::string>{"missing sound: broken.mp3", "missing sound: gone.mp3"}));
    EXPECT_EQ(std::count(captured.trace.begin(), captured.trace.end(), "effect play click.wav loop=0"), 2);
    // The local device dies at the end of this body, before TearDown runs, so the player is
    // pointed back at the fixture's one first.
    a.setBackend(&device);
}

// Takes its backend from SdlTest, so here the player drives the real SDL code in place of a
// recording device.
class SdlAudioTest : public SdlTest {};

TEST_F(SdlAudioTest, DummyDriverPlaysMusicAndEffects) {
    fs::path dir = scratch("sdl-audio");
    writeFile(dir / "tune.wav", wav());
    writeFile(dir / "click.wav", wav());
    pf::setAssetsDir(dir.string());
    Captured captured;
    auto& a = pf::AudioPlayer::get();
    // SetUp has already installed the SDL backend; this clears what earlier tests left in the
    // shared player.
    a.reset();
    a.playBackgroundMusic("tune.wav", true);
    a.setBackgroundMusicVolume(0.1f);
    a.resumeBackgroundMusic();
    a.playEffect("click.wav", true);
    a.playEffect("click.wav");
    a.setEffectsVolume(0.f);
    a.playEffect("click.wav");
    a.stopAllEffects();
    a.playEffect("nothing.wav");
    EXPECT_EQ(captured.trace, (std::vector<std::string>{
                                  "music play tune.wav loop=1", "music volume 0.10", "music resume",
                                  "effect play click.wav loop=1", "effect play click.wav loop=0", "effect volume 0.00",
                                  "effect play click.wav loop=0", "effects stop", "effect play nothing.wav loop=0"}));
    // The dummy driver gives nothing to listen to, so the log is the evidence: a tune.wav or
    // click.wav that failed to decode would add a line of its own.
    EXPECT_EQ(captured.log, (std::vector<std::string>{"missing sound: nothing.wav"})) << "the real sounds decode";
    a.reset();
    fs::remove_all(dir);
}

}  // namespace
