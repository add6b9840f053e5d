// Every kind of asset, in turn, broken in seven ways, with every scene played by a short monkey
// (60 events from each scene: a short tour per damage, enough to load and play every scene once):
// nothing may hang (the test's own bound), crash, trip a sanitizer or grow past 400 MB. The game
// may (and should) report the broken files; it must go on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/reliability/child.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryLimitKb = 1200 * 1024;  // AddressSanitizer's shadow and quarantine on top
// Instrumented code runs slower, so one scene's run gets more seconds here.
constexpr double kRunLimit = 300;
#else
constexpr long kMemoryLimitKb = 400 * 1024;
constexpr double kRunLimit = 120;
#endif

// Each scene's run: the monkey's start costs about a fifth of a second and every 100 events
// about half a second more (its drags and waits are game time, played flat out).
const char* const kEvents = "60";

// Each name is passed to --start and then looked for in the game's stdout, so it must be spelled
// as the game prints it.
const char* const kScenes[] = {"HelloWorld",          "Description_screen",     "level_screen",
                               "spa_screen_playarea", "Makeup_screen_playarea", "Dressup_playarea",
                               "photo_view_playarea"};

using Bytes = std::string;

using reliability::pngChunk;
using reliability::put32;

Bytes compressed(const Bytes& raw) {
    // The buffer starts at zlib's worst-case size; compress() puts the true length into len, and
    // the resize cuts the rest off.
    uLongf len = compressBound(static_cast<uLong>(raw.size()));
    Bytes z(len, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    z.resize(len);
    return z;
}
Bytes base64(const Bytes& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Bytes out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        // Three bytes make 24 bits, written as four groups of six; missing bytes count as 0 and
        // show as '='. "M" (0x4D) gives 0x4D0000, groups 19 and 16, so "TQ==". The uint8_t casts
        // keep bytes above 0x7F from being sign-extended.
        uint32_t v = uint32_t(uint8_t(in[i])) << 16 | (i + 1 < in.size() ? uint32_t(uint8_t(in[i + 1])) << 8 : 0) |
                     (i + 2 < in.size() ? uint8_t(in[i + 2]) : 0);
        out += abc[v >> 18 & 63];
        out += abc[v >> 12 & 63];
        out += i + 1 < in.size() ? abc[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? abc[v & 63] : '=';
    }
    return out;
}

// Small files whose headers ask for far more than they hold.
Bytes pictureBomb() {
    // At 4 bytes a pixel the claimed size needs 3.6 billion bytes, while the data inflates to 64.
    // The chunk CRCs are right, so a checksum test alone does not turn the file away.
    Bytes ihdr;
    put32(ihdr, 30000);
    put32(ihdr, 30000);
    ihdr += Bytes("\x08\x06\x00\x00\x00", 5);
    return Bytes("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", compressed(Bytes(64, '\0'))) +
           pngChunk("IEND", "");
}
// The picture is static because deflating and encoding 64 MiB is slow and this runs for every
// damaged .plist.
Bytes particleBomb() {
    // An embedded picture that inflates to 64 MiB, and the most particles a file may ask for.
    static const Bytes picture = base64(compressed(Bytes(64u << 20, '\0')));
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><real>5000</real>"
           "<key>particleLifespan</key><real>100000</real><key>duration</key><real>-1</real>"
           "<key>textureImageData</key><string>" +
           picture + "</string></dict></plist>";
}
Bytes soundBomb(const std::string& name) {
    // The ending picks the format, since both kinds of sound share this function; a name without
    // ".wav" gets the MP3 bytes.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) {
        Bytes w = "RIFF";
        // RIFF numbers are little-endian, hence the false. The file claims almost 4 GiB, and its
        // data chunk almost 2 GiB, over 16 bytes of samples.
        put32(w, 0xFFFFFFF0u, false);
        w += "WAVEfmt ";
        put32(w, 16, false);
        w += Bytes("\x01\x00\x02\x00", 4);  // PCM, 2 channels
        put32(w, 44100, false);
        put32(w, 44100 * 4, false);
        w += Bytes("\x04\x00\x10\x00", 4);
        w += "data";
        put32(w, 0x7FFFFFF0u, false);
        return w + Bytes(16, '\0');
    }
    // An ID3v2 size carries seven bits in each byte, so four 7f bytes claim a tag of 268435455
    // bytes, though only 36 bytes follow.
    return Bytes("ID3\x04\x00\x00\x7f\x7f\x7f\x7f", 10) + Bytes("\xff\xfb\x90\x00", 4) + Bytes(32, '\0');
}
Bytes fontBomb() {
    Bytes f;
    put32(f, 0x00010000);
    f += Bytes("\xff\xff\x00\x10\x00\x04\x00\x00", 8);  // 65535 tables
    // Only eight table records follow the claimed 65535. Each gives a checksum of 0, then an
    // offset and a length near 2 GiB: the offset lies far past the end of this 140-byte file, and
    // the sum of the two no longer fits a signed 32-bit number.
    for (const char* tag : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name"}) {
        f += tag;
        put32(f, 0);
        put32(f, 0x7FFFFFF0u);
        put32(f, 0x7FFFFFF0u);
    }
    return f;
}

// The endings choose which files are damaged; bomb gets the file's name, which the sounds need to
// tell WAV from MP3.
struct Kind {
    const char* name;
    std::vector<const char*> endings;
    std::function<Bytes(const std::string&)> bomb;
};
// Case::kind is an index into this table, and allCases() takes its length from it, so a new row is
// tested without further change. The names become part of test names, where only letters, digits
// and underscores may stand.
const Kind kKinds[] = {
    {"pictures", {".png"}, [](const std::string&) { return pictureBomb(); }},
    {"particles", {".plist"}, [](const std::string&) { return particleBomb(); }},
    {"sounds", {".mp3", ".wav"}, soundBomb},
    {"font", {".ttf"}, [](const std::string&) { return fontBomb(); }},
};

// A new value also needs its case in damageName() and damage() and a place in the list in
// allCases().
enum class Damage { Truncated, RandomBytes, BitFlip, HeaderBomb, Folder, Fifo, LinkToDevZero };
const char* damageName(Damage d) {
    switch (d) {
        case Damage::Truncated: return "truncated";
        case Damage::RandomBytes: return "random_bytes";
        case Damage::BitFlip: return "bit_flip";
        case Damage::HeaderBomb: return "header_bomb";
        case Damage::Folder: return "folder";
        case Damage::Fifo: return "fifo";
        case Damage::LinkToDevZero: return "link_to_dev_zero";
    }
    return "";
}

// Replaces the link `at` (to a real file) by the damaged thing.
void damage(const fs::path& at, const Kind& kind, Damage d, std::mt19937& random) {
    // The content must be read before the link goes, as the link is what tells where the real file
    // lies.
    Bytes real = reliability::readText(fs::read_symlink(at).string());
    // This deletes the link alone. Left in place, it would lead the writes below through to the
    // real asset.
    fs::remove(at);
    auto write = [&](const Bytes& b) { std::ofstream(at, std::ios::binary) << b; };
    switch (d) {
        case Damage::Truncated: write(real.substr(0, real.size() / 2)); break;
        case Damage::RandomBytes: {
            // The length stays that of the real file, so only the content is wrong.
            Bytes b(real.size(), '\0');
            for (char& c : b) c = static_cast<char>(random());
            write(b);
            break;
        }
        case Damage::BitFlip: {
            // An empty file has no bit to flip, and the modulo by its size would divide by zero.
            if (!real.empty()) real[random() % real.size()] ^= static_cast<char>(1 << (random() % 8));
            write(real);
            break;
        }
        case Damage::HeaderBomb: write(kind.bomb(at.filename().string())); break;
        case Damage::Folder: fs::create_directories(at); break;
        // Opening a FIFO for reading blocks until a writer comes, and none does here, so a plain
        // open in the game would hang.
        case Damage::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0) << at; break;
        // Reading /dev/zero never reaches an end, so a loader that reads until end of file would
        // grow without bound.
        case Damage::LinkToDevZero: fs::create_symlink("/dev/zero", at); break;
    }
}

bool endsWithAny(const std::string& name, const std::vector<const char*>& endings) {
    for (const char* e : endings) {
        std::string s(e);
        // The size test comes first because the unsigned subtraction would wrap for a name shorter
        // than the ending. Case counts: ".PNG" does not match ".png".
        if (name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) return true;
    }
    return false;
}

struct Case {
    std::size_t kind;
    Damage damage;
};

// GoogleTest finds this by its name and uses it to print the parameter; otherwise it would show
// the raw bytes of a Case.
void PrintTo(const Case& c, std::ostream* os) { *os << kKinds[c.kind].name << " " << damageName(c.damage); }

class CorruptContent : public ::testing::TestWithParam<Case> {};

TEST_P(CorruptContent, EveryScenePlaysOnWithoutHangCrashOrBlowUp) {
    const Kind& kind = kKinds[GetParam().kind];
    Damage d = GetParam().damage;
    std::string name = std::string("corrupt-") + kind.name + "-" + damageName(d);
    std::string assets = reliability::shadowAssets(name);
    // The fixed seed makes the damage repeatable for the same files in the same order; one
    // generator runs through them all.
    std::mt19937 random(1234);
    int damaged = 0;
    for (auto it = fs::recursive_directory_iterator(assets); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_symlink() && endsWithAny(it->path().string(), kind.endings)) {
            damage(it->path(), kind, d, random);
            ++damaged;
        }
    // Without a damaged file every check below could pass while testing nothing.
    ASSERT_GT(damaged, 0) << "no " << kind.name << " in the assets";

    // The run folder is the parent of the assets, so the output, log and save files stay out of
    // the damaged tree. All scenes share it, and removing it at the end takes the links along.
    std::string dir = fs::path(assets).parent_path().string();
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        reliability::Child game(dir, {"--assets", assets, "--save-dir", "save", "--log", "log.txt", "--monkey", kEvents,
                                      "--seed", "5", "--start", scene});
        reliability::Ended r = game.wait(kRunLimit);
        EXPECT_FALSE(r.hung) << "hung";
        EXPECT_EQ(r.signal, 0) << "ended by signal " << r.signal << "\n" << r.err.substr(0, 4000);
        // Exit code 1 is allowed as a reported error; the codes 120 to 122 of a child that could
        // not start fail here.
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << "exit " << r.exitCode << "\n" << r.err.substr(0, 4000);
        // AddressSanitizer by default exits with 1, which passes the check above, and undefined
        // behaviour reports by default let the program go on, so both are looked for in the text
        // of stderr.
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err.substr(0, 4000);
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err.substr(0, 4000);
        // A game that gave up before the scene could still exit with 0 or 1; this demands that the
        // scene was really visited.
        EXPECT_NE(r.out.find(std::string(" ") + scene + " ("), std::string::npos) << "not visited: " << r.out;
        EXPECT_LT(r.peakKb, kMemoryLimitKb) << "peak " << r.peakKb / 1024 << " MB";
        // The first failing scene ends the tour, but by break, so the folder is still removed.
        if (HasFailure()) break;
    }
    fs::remove_all(dir);
}

// Four kinds times seven damages make 28 cases, each a test of its own.
std::vector<Case> allCases() {
    std::vector<Case> out;
    for (std::size_t k = 0; k < std::size(kKinds); ++k)
        for (Damage d : {Damage::Truncated, Damage::RandomBytes, Damage::BitFlip, Damage::HeaderBomb, Damage::Folder,
                         Damage::Fifo, Damage::LinkToDevZero})
            out.push_back({k, d});
    return out;
}

// The lambda names each test after its case, such as "pictures_truncated"; the pairs differ, so
// the names are unique as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EachKindEachDamage, CorruptContent, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(kKinds[info.param.kind].name) + "_" + damageName(info.param.damage);
                         });

}  // namespace
