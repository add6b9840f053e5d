// Particle definition files in the shapes that particle-designer tools write, broken and hostile
// ones, and what the systems they make do: emission, motion, interpolation, blending, particles
// left behind by a moving emitter, and finished systems that draw nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "pf/backend.h"
#include "pf/pf.h"
#include "pf/renderer.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/png_codec.h"

namespace fs = std::filesystem;

namespace {

// Runs particle systems frame by frame against a drawing that records quads instead of painting,
// then checks counts, positions, sizes, colours and log lines. Each test writes a definition file
// into its own temporary assets folder, loads it with add() or ParticleSystem::create, steps the
// director with frames() and reads drawing.quads, which holds the latest frame. The plist builders
// supply the file text, and the fixture clears cached files and textures before each test. Time
// advances by kStep per frame and not by the clock, so 60 frames are one second and expected
// values can be worked out by hand.
constexpr double kStep = 1.0 / 60.0;

// Drawing that keeps the quads of the last frame drawn.
struct Quad {
    // Borrowed and not kept alive by the quad, so tests use it just to see whether a picture was
    // bound.
    pf::backend::TextureHandle* texture;
    pf::backend::Blend blend;
    pf::backend::Vertex v[4];
    pf::Vec2 centre() const {
        return {(v[0].x + v[1].x + v[2].x + v[3].x) / 4, (v[0].y + v[1].y + v[2].y + v[3].y) / 4};
    }
    // Length of the edge from corner 0 to corner 1, measured as a distance so that a rotated quad
    // gives the same width as an upright one.
    float width() const { return std::hypot(v[1].x - v[0].x, v[1].y - v[0].y); }
};

// Quads pile up over the draw calls of a frame until the next clear() drops them. After a frame,
// an empty list therefore means that nothing was drawn, not that old quads were kept.
class RecordingDrawing : public pf::backend::Drawing {
public:
    std::vector<Quad> quads;

    // Decodes the image just to learn its size and to reject bad data with null. The pixels are
    // thrown away, because the tests look at geometry, colour and blending and not at painted
    // output.
    std::shared_ptr<pf::backend::TextureHandle> loadImage(const uint8_t* data, std::size_t size) override {
        std::vector<uint8_t> rgba;
        int w, h;
        std::string error;
        if (!pf::png::decode(data, size, rgba, w, h, error)) return nullptr;
        auto t = std::make_shared<pf::backend::TextureHandle>();
        t->width = w;
        t->height = h;
        return t;
    }
    // Text, render targets and pixel reads are stubs that answer null or false. The recorded quads
    // are changed by clear() and drawQuads() alone.
    std::shared_ptr<pf::backend::TextureHandle> renderText(const std::vector<uint8_t>&, int, const std::string&,
                                                           pf::Color4B) override {
        return nullptr;
    }
    std::shared_ptr<pf::backend::TextureHandle> createTarget(int, int) override { return nullptr; }
    void setTarget(pf::backend::TextureHandle*) override {}
    void clear(pf::Color4B) override { quads.clear(); }
    void drawQuads(pf::backend::TextureHandle* texture, const pf::backend::Vertex* v, int count,
                   pf::backend::Blend blend) override {
        // count is in quads, not vertices: quad i owns vertices i * 4 to i * 4 + 3, so the array
        // must hold count * 4 of them. They are copied because the caller's array need not outlive
        // the call.
        for (int i = 0; i < count; ++i) {
            Quad q{texture, blend, {}};
            for (int c = 0; c < 4; ++c) q.v[c] = v[i * 4 + c];
            quads.push_back(q);
        }
    }
    bool readPixels(pf::backend::TextureHandle*, std::vector<uint8_t>&, int&, int&) override { return false; }
    void present() override {}
};

// Compresses the bytes in one go, wrapped as gzip or as zlib, so both kinds of embedded picture
// can be built from the same input.
std::string gzipped(const std::vector<uint8_t>& in, bool gzipHeader) {
    z_stream zs{};
    // Window bits of 15 give a zlib wrapper, and adding 16 tells zlib to write a gzip header and
    // trailer instead.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, gzipHeader ? 15 + 16 : 15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case output size, so the single deflate call with Z_FINISH
    // below has room to end the stream and needs no loop.
    std::string out(deflateBound(&zs, in.size()) + 64, '\0');
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts the unused tail of the worst-case buffer. Left in, the spare zero bytes would be
    // encoded as part of the picture data.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Packs three bytes into 24 bits and writes them as four characters of six bits, with '=' for
// absent bytes. The single byte 77 gives indexes 19 and 16, hence "TQ==". A lineLength of 0 means
// no line breaks.
std::string base64(const std::string& bytes, int lineLength = 0) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 2]));
        out += abc[(n >> 18) & 63];
        out += abc[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[n & 63] : '=';
        // The + 1 counts the newline already in the output: at 64 a break falls at size 64, then
        // at 129, as 129 % 65 is 64. Output grows by four characters at a time, so lineLength has
        // to be a multiple of four for even lines.
        if (lineLength && out.size() % (lineLength + 1) == static_cast<std::size_t>(lineLength)) out += '\n';
    }
    return out;
}

// A 4 by 4 picture with every byte 255, so opaque white. Particle colours are then those of the
// vertices alone.
std::vector<uint8_t> tinyPng() {
    std::vector<uint8_t> rgba(4 * 4 * 4, 255), png;
    std::string error;
    pf::png::encode(rgba.data(), 4, 4, false, png, error);
    return png;
}

// Formats a number as a plist <real>. %g keeps six significant digits, which is enough for the
// values used here: R(0.5) gives <real>0.5</real>.
std::string R(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "<real>%g</real>", v);
    return b;
}

// A plain system, overridden per test: ten white particles of size 10 living 1 s, born over 0.5 s.
std::string plistOf(std::map<std::string, std::string> overrides) {
    // With these defaults the rate is 10 particles over a 1 s life, 10 a second, so the 0.5 s
    // duration yields about five. No speed, gravity or variance is given, so a test adds just the
    // motion it wants to see.
    std::map<std::string, std::string> kv = {
        {"maxParticles", R(10)},       {"particleLifespan", R(1)},
        {"duration", R(0.5)},          {"startParticleSize", R(10)},
        {"finishParticleSize", R(10)}, {"startColorRed", R(1)},
        {"startColorGreen", R(1)},     {"startColorBlue", R(1)},
        {"startColorAlpha", R(1)},     {"finishColorRed", R(1)},
        {"finishColorGreen", R(1)},    {"finishColorBlue", R(1)},
        {"finishColorAlpha", R(1)},    {"textureFileName", "<string>dot.png</string>"},
    };
    // An override replaces a default or adds a new key. An empty value removes the key from the
    // file, which is how tests check what a missing key does.
    for (auto& [k, v] : overrides) kv[k] = v;
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (auto& [k, v] : kv)
        if (!v.empty()) s += "  <key>" + k + "</key>" + v + "\n";
    return s + "</dict>\n</plist>\n";
}

// What a common particle designer writes: a doctype, every number a <real>, the tool's own keys.
const char* kDesignerFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>angle</key>
	<real>90</real>
	<key>angleVariance</key>
	<real>30</real>
	<key>blendAdditive</key>
	<false/>
	<key>blendFuncDestination</key>
	<real>771</real>
	<key>blendFuncSource</key>
	<real>770</real>
	<key>configName</key>
	<string>sparkle</string>
	<key>duration</key>
	<real>0.3</real>
	<key>emissionRate</key>
	<real>500</real>
	<key>emitterType</key>
	<real>0</real>
	<key>finishColorAlpha</key>
	<real>0</real>
	<key>finishColorBlue</key>
	<real>1</real>
	<key>finishParticleSize</key>
	<real>4</real>
	<key>gravityx</key>
	<real>0</real>
	<key>gravityy</key>
	<real>-200</real>
	<key>maxParticles</key>
	<real>40</real>
	<key>particleLifespan</key>
	<real>0.6</real>
	<key>particleLifespanVariance</key>
	<real>0.2</real>
	<key>sourcePositionVariancex</key>
	<real>10</real>
	<key>sourcePositionx</key>
	<real>512</real>
	<key>sourcePositiony</key>
	<real>384</real>
	<key>speed</key>
	<real>150</real>
	<key>speedVariance</key>
	<real>20</real>
	<key>startColorAlpha</key>
	<real>1</real>
	<key>startColorRed</key>
	<real>1</real>
	<key>startParticleSize</key>
	<real>24</real>
	<key>startParticleSizeVariance</key>
	<real>6</real>
	<key>textureFileName</key>
	<string>dot.png</string>
	<key>yCoordFlipped</key>
	<integer>-1</integer>
</dict>
</plist>
)";

// Numbers as <integer> and <string>, an empty <integer/>, a <true/>, radius mode.
const char* kLooseRadiusFile = R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
<key>emitterType</key><integer>1</integer>
<key>maxParticles</key><string>30</string>
<key>duration</key><string> 0.25 </string>
<key>particleLifespan</key><integer>1</integer>
<key>particleLifespanVariance</key><integer/>
<key>maxRadius</key><integer>80</integer>
<key>minRadius</key><integer>0</integer>
<key>rotatePerSecond</key><string>+180</string>
<key>rotationIsDir</key><true/>
<key>startParticleSize</key><integer>12</integer>
<key>finishParticleSize</key><integer>-1</integer>
<key>startColorAlpha</key><string>1</string>
<key>finishColorAlpha</key><real>1</real>
<key>startColorGreen</key><integer>1</integer>
<key>textureFileName</key><string>dot.png</string>
<key>tintColor</key><dict><key>r</key><real>1</real></dict>
</dict></plist>
)";

// A bare top-level dict holding its picture, gzip-compressed and line-wrapped; the file it names
// is not in the folder.
std::string embeddedFile(bool gzipHeader, bool nameMissingFile) {
    // The picture travels as PNG, then compressed, then base64 in lines of 64, so the loader has
    // to undo these in reverse order and skip the newlines.
    std::vector<uint8_t> png = tinyPng();
    std::string data = base64(gzipped(png, gzipHeader), 64);
    std::map<std::string, std::string> kv = {{"textureImageData", "<string>" + data + "</string>"}};
    // Either the file names a picture that SetUp never writes, or the empty value drops the key
    // altogether. In both cases the embedded data is the sole source of the picture.
    kv["textureFileName"] = nameMissingFile ? "<string>not_there.png</string>" : "";
    kv["speed"] = R(100);
    std::string s = plistOf(kv);
    // Puts an XML comment between the <plist> tag and the <dict>, so a loader that takes the first
    // child for the dictionary would stumble.
    return s.substr(0, s.find("<dict>")) + "<!-- tool output -->\n" + s.substr(s.find("<dict>"));
}

// Gives each test a fresh runtime, assets folder, recording drawing and running scene. The runtime
// and director hold pointers into this object, which is why TearDown has to cut them off before
// the members are destroyed.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The renderer over the counting drawing below goes with the backend.
        runtime.installBackend(pf::headless::install, [] {
            pf::Director::get().setRenderer(nullptr);
            pf::headless::uninstall();
        });
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the suite and test name, so two tests do not share files. Names of
        // parameterised tests contain '/', which would make nested folders and is replaced.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("quorvel-particles-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        pf::setAssetsDir(dir.string());
        // Test cases reuse names such as "m.plist" with different content. Within one process, a
        // definition or texture kept from an earlier case would otherwise answer for the new file.
        pf::ParticleSystem::forgetLoadedFiles();
        pf::TextureCache::get().clear();
        std::vector<uint8_t> png = tinyPng();
        write("dot.png", std::string(png.begin(), png.end()));
        runtime.setLogFile(devNull());
        runtime.setLogObserver([this](const std::string& l) { logLines.push_back(l); });
        // Drops the first word of each trace line, so tests can compare the rest exactly. A line
        // without a space is kept whole, because npos + 1 wraps to 0.
        runtime.setTraceObserver([this](const std::string& l) { traceLines.push_back(l.substr(l.find(' ') + 1)); });
        pf::backend::current().drawing = &drawing;
        pf::Director::get().setRenderer(&renderer);
        scene = pf::Scene::create();
        pf::Director::get().runWithScene(scene);
    }
    // Shutdown runs while the drawing, renderer and line lists still exist. The runtime is
    // declared first and so destroyed last, after the things its observers and the director point
    // to.
    void TearDown() override {
        runtime.shutdown();
        fs::remove_all(dir);
    }
    pf::Runtime runtime;
    // Opened once and shared by the tests of the process, and left open because the static handle
    // outlives each fixture. Log lines still reach the observer.
    static std::FILE* devNull() {
        static std::FILE* f = std::fopen("/dev/null", "w");
        return f;
    }

    // Binary mode keeps NUL bytes and line ends as given, which the garbage file needs. The
    // temporary stream closes at the end of the statement, so the content is on disk before a
    // loader opens it.
    void write(const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    // Returns null when the file does not load and then leaves the scene untouched, so broken
    // input shows up at the caller's assertion. The position is set before the system enters its
    // parent, by default the scene, so it does not start at the origin.
    pf::ParticleSystem* add(const std::string& name, pf::Vec2 at, pf::Node* parent = nullptr) {
        pf::ParticleSystem* ps = pf::ParticleSystem::create(name);
        if (ps) {
            ps->setPosition(at);
            (parent ? parent : scene)->addChild(ps);
        }
        return ps;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) pf::Director::get().frame(kStep, true);
    }
    // Frames until the system has a particle (at most `limit`); false if none came.
    bool untilBorn(pf::ParticleSystem* ps, int limit = 600) {
        // Stops on the very frame of the first birth, so callers can count a particle's age from
        // here. The default limit of 600 frames is ten seconds.
        for (int i = 0; i < limit && ps->getParticleCount() == 0; ++i) frames(1);
        return ps->getParticleCount() > 0;
    }
    // A system with duration -1 that can emit uses up the whole limit and gives false, so this
    // suits systems with an end.
    bool untilFinished(pf::ParticleSystem* ps, int limit = 600) {
        for (int i = 0; i < limit && !ps->isFinished(); ++i) frames(1);
        return ps->isFinished();
    }

    fs::path dir;
    RecordingDrawing drawing;
    pf::Renderer renderer{&drawing};
    pf::Scene* scene = nullptr;
    // Filled by the observers set in SetUp. Tests read an empty logLines as a load without
    // complaint.
    std::vector<std::string> logLines, traceLines;
};

// ---- files that load ------------------------------------------------------------------------

struct GoodFile {
    // Also the source of the test's name, which takes the part before the dot.
    const char* name;
    std::string content;
};

class LooseFiles : public ParticleTest, public ::testing::WithParamInterface<GoodFile> {};

TEST_P(LooseFiles, LoadRunAndFinish) {
    const GoodFile& f = GetParam();
    write(f.name, f.content);
    pf::ParticleSystem* ps = add(f.name, {384, 512});
    // The message is built only on failure, and a null result might come without a log line, so
    // front() is guarded here.
    ASSERT_NE(ps, nullptr) << (logLines.empty() ? "" : logLines.front());
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    // Exactly one trace line for the file: none would mean the load went unreported, and two that
    // it was reported again.
    EXPECT_EQ(std::count(traceLines.begin(), traceLines.end(), std::string("particle ") + f.name), 1);

    ASSERT_TRUE(untilBorn(ps));
    frames(1);
    ASSERT_FALSE(drawing.quads.empty()) << "alive particles are drawn with their picture";
    EXPECT_NE(drawing.quads.front().texture, nullptr);
    std::vector<pf::Vec2> before;
    for (const Quad& q : drawing.quads) before.push_back(q.centre());
    frames(6);
    ASSERT_FALSE(drawing.quads.empty());
    bool moved = false;
    // Quads are compared by index up to the shorter list, since births and deaths may change the
    // count in between. One pair more than half a unit apart is enough; at speed 80, six frames
    // cover about 8 units.
    for (std::size_t i = 0; i < std::min(before.size(), drawing.quads.size()); ++i)
        moved = moved ||
                std::hypot(drawing.quads[i].centre().x - before[i].x, drawing.quads[i].centre().y - before[i].y) > 0.5f;
    EXPECT_TRUE(moved);

    ASSERT_TRUE(untilFinished(ps)) << "duration over and every particle dead";
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(ps->getParent(), scene) << "a finished system stays in the scene";
    // The recorded quads are from an earlier frame, so one more frame is drawn before checking
    // that nothing is left.
    frames(1);
    EXPECT_TRUE(drawing.quads.empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, LooseFiles,
                         ::testing::Values(GoodFile{"designer.plist", kDesignerFile},
                                           GoodFile{"loose_radius.plist", kLooseRadiusFile},
                                           GoodFile{"embedded_gzip.plist", embeddedFile(true, true)},
                                           GoodFile{"embedded_zlib.plist", embeddedFile(false, false)},
                                           GoodFile{"bare_dict.plist",
                                                    [] {
                                                        std::string s = plistOf({{"speed", R(80)}});
                                                        // Cuts out the dictionary alone, without XML header
                                                        // or <plist>. The 7 is the length of "</dict>", and
                                                        // the first match is the right one because plistOf
                                                        // writes no nested dictionary here.
                                                        std::size_t a = s.find("<dict>"), b = s.find("</dict>") + 7;
                                                        return s.substr(a, b - a);
                                                    }()}),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in parameter
                             // names, so the name is cut before the dot.
                             std::string n = info.param.name;
                             return n.substr(0, n.find('.'));
                         });

// ---- files that do not ----------------------------------------------------------------------

struct BadFile {
    const char* name;
    std::string content;  // "<none>": no such file
    const char* reason;   // part of the log line
};

class BrokenFiles : public ParticleTest, public ::testing::WithParamInterface<BadFile> {};

// A file that cannot be used costs a null and a single log line holding its name and the reason.
// The second create checks that asking again fails the same way without filling the log.
TEST_P(BrokenFiles, YieldNullAndOneLogLine) {
    const BadFile& f = GetParam();
    if (f.content != "<none>") write(f.name, f.content);
    EXPECT_EQ(pf::ParticleSystem::create(f.name), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(f.name), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find(f.reason), std::string::npos) << logLines[0];
    EXPECT_EQ(pf::ParticleSystem::create(f.name), nullptr);
    EXPECT_EQ(logLines.size(), 1u) << "logged once by name";
    frames(3);  // and the game goes on
}

// 5 MiB of zeros shrink to a few kilobytes, so the definition file looks harmless in size and the
// loader has to stop by counting what comes out of the inflation.
std::string bomb() {
    std::vector<uint8_t> zeros(5u << 20, 0);
    return "<string>" + base64(gzipped(zeros, true)) + "</string>";
}

// Each case breaks a different stage: reading, XML, dictionary, limits, picture path, base64,
// inflating. The garbage entry passes its length of 11, since its NUL bytes would end a plain C
// string early. The not_zipped text uses valid base64 characters, so it gets past that stage and
// has to fail at a later one.
INSTANTIATE_TEST_SUITE_P(
    Hostile, BrokenFiles,
    ::testing::Values(
        BadFile{"no_dict.plist", "<?xml version=\"1.0\"?><plist><array><real>1</real></array></plist>",
                "no top-level dict"},
        BadFile{"truncated.plist", std::string(kDesignerFile).substr(0, 700), "not XML"},
        BadFile{"garbage.plist", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "not XML"},
        BadFile{"empty.plist", "", "empty"}, BadFile{"nowhere.plist", "<none>", "cannot be read"},
        BadFile{"escape.plist", plistOf({{"textureFileName", "<string>../../etc/passwd</string>"}}),
                "outside the assets folder"},
        BadFile{"absolute.plist", plistOf({{"textureFileName", "<string>/etc/passwd</string>"}}),
                "outside the assets folder"},
        BadFile{"huge.plist", plistOf({{"maxParticles", "<integer>100000000</integer>"}}), "maxParticles"},
        BadFile{"negative.plist", plistOf({{"maxParticles", R(-5)}}), "maxParticles"},
        BadFile{"bomb.plist", plistOf({{"textureImageData", bomb()}}), "inflates past"},
        BadFile{"not_base64.plist", plistOf({{"textureImageData", "<string>@@@@</string>"}}), "not base64"},
        BadFile{"not_zipped.plist", plistOf({{"textureImageData", "<string>aGVsbG8gd29ybGQ=</string>"}}),
                "textureImageData"}),
    [](const auto& info) {
        std::string n = info.param.name;
        return n.substr(0, n.find('.'));
    });

// The name given to create() is checked too, not just the texture name inside a file.
TEST_F(ParticleTest, UnsafePlistNameIsRefused) {
    EXPECT_EQ(pf::ParticleSystem::create("../outside.plist"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("../outside.plist"), std::string::npos);
}

// ---- what the particles do ------------------------------------------------------------------

// One particle at a time, no spread: its quad shows exactly where it is.
std::string single(std::map<std::string, std::string> kv) {
    // emplace leaves a key alone if the caller has set it, so these are defaults and not
    // overrides. One particle per 2 s life is a slow rate, and the usual 0.5 s duration could end
    // before the first birth; -1 keeps the system running until it comes.
    kv.emplace("maxParticles", R(1));
    kv.emplace("particleLifespan", R(2));
    kv.emplace("duration", R(-1));
    return plistOf(kv);
}

struct Motion {
    const char* what;
    std::map<std::string, std::string> keys;
    double seconds;
    pf::Vec2 offset;  // expected offset from the birth point after `seconds`
    float tolerance;
};

class Motions : public ParticleTest, public ::testing::WithParamInterface<Motion> {};

// The emitter stands at (200, 300), and the quad's centre minus that point is the distance
// travelled.
TEST_P(Motions, ParticleEndsWhereTheModeTakesIt) {
    const Motion& m = GetParam();
    write("m.plist", single(m.keys));
    pf::ParticleSystem* ps = add("m.plist", {200, 300});
    ASSERT_TRUE(untilBorn(ps));
    // untilBorn already ran the frame of birth, so one frame is taken off: 1.0 s becomes 59 more
    // frames and 0.5 s becomes 29. Rounding matters because dividing by kStep may land just below
    // a whole number.
    frames(static_cast<int>(std::lround(m.seconds / kStep)) - 1);
    ASSERT_EQ(drawing.quads.size(), 1u);
    pf::Vec2 c = drawing.quads[0].centre();
    EXPECT_NEAR(c.x - 200, m.offset.x, m.tolerance);
    EXPECT_NEAR(c.y - 300, m.offset.y, m.tolerance);
}

// Offsets follow from plain motion: a pull of 100 for 1 s gives 100 / 2 = 50 down, and 40 sideways
// gives 20 beside the 10 from speed. Halfway through its life the spiral's radius is 50.
// Tolerances leave room for stepping in sixtieths of a second.
INSTANTIATE_TEST_SUITE_P(
    Modes, Motions,
    ::testing::Values(
        Motion{"still", {}, 1.0, {0, 0}, 0.01f}, Motion{"up", {{"speed", R(60)}, {"angle", R(90)}}, 1.0, {0, 60}, 1.5f},
        Motion{"left", {{"speed", R(60)}, {"angle", R(180)}}, 0.5, {-30, 0}, 1.5f},
        Motion{"falling", {{"gravityy", R(-100)}}, 1.0, {0, -50}, 3.f},
        Motion{"windy", {{"gravityx", R(40)}, {"speed", R(10)}, {"angle", R(90)}}, 1.0, {20, 10}, 2.f},
        // radius mode: born 100 out along +x, a quarter turn counter-clockwise in a second
        Motion{"circling",
               {{"emitterType", R(1)}, {"maxRadius", R(100)}, {"minRadius", R(100)}, {"rotatePerSecond", R(90)}},
               1.0,
               {0, 100},
               3.f},
        // radius mode: shrinking from 100 to 0 over its 2 s life
        Motion{"spiral_in", {{"emitterType", R(1)}, {"maxRadius", R(100)}, {"minRadius", R(0)}}, 1.0, {50, 0}, 3.f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ParticleTest, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    // 100 particles over 10 s are 10 a second, so about five are born at each place. None dies
    // within the second tested, and without speed each stays exactly where it was born.
    write("trail.plist", plistOf({{"maxParticles", R(100)}, {"particleLifespan", R(10)}, {"duration", R(-1)}}));
    pf::Node* holder = pf::Node::create();
    scene->addChild(holder);
    pf::ParticleSystem* ps = add("trail.plist", {100, 100}, holder);
    frames(30);
    ps->setPosition(300, 100);
    frames(30);
    int atOld = 0, atNew = 0;
    for (const Quad& q : drawing.quads) {
        if (std::hypot(q.centre().x - 100, q.centre().y - 100) < 0.01f) ++atOld;
        if (std::hypot(q.centre().x - 300, q.centre().y - 100) < 0.01f) ++atNew;
    }
    EXPECT_GT(atOld, 0) << "the spray born before the move is left behind";
    EXPECT_GT(atNew, 0);
    // Every quad has to be at one of the two places, so none was dragged along or smeared between
    // them.
    EXPECT_EQ(atOld + atNew, static_cast<int>(drawing.quads.size()));

    // They live in the parent's space: moving the parent carries them all.
    holder->setPosition(0, 50);
    frames(1);
    for (const Quad& q : drawing.quads) {
        float dx = std::min(std::fabs(q.centre().x - 100), std::fabs(q.centre().x - 300));
        EXPECT_LT(dx, 0.01f);
        EXPECT_NEAR(q.centre().y, 150, 0.01f);
    }
}

// Both systems load the same file and start together, so waiting for the plain one serves for both
// and their particles have the same age.
TEST_F(ParticleTest, EmitterScaleScalesSizesAndOffsets) {
    write("s.plist", single({{"speed", R(60)}}));
    pf::ParticleSystem* plain = add("s.plist", {100, 100});
    pf::ParticleSystem* big = add("s.plist", {100, 600});
    big->setScale(2.f, 2.f);
    ASSERT_TRUE(untilBorn(plain));
    frames(30);
    ASSERT_EQ(drawing.quads.size(), 2u);
    // Told apart by height, 100 against 600, so the test does not depend on the order of drawing.
    const Quad& a = drawing.quads[0].centre().y < 400 ? drawing.quads[0] : drawing.quads[1];
    const Quad& b = drawing.quads[0].centre().y < 400 ? drawing.quads[1] : drawing.quads[0];
    EXPECT_NEAR(a.width(), 10, 0.01);
    EXPECT_NEAR(b.width(), 20, 0.01);
    // After about 30 frames at speed 60 the plain particle is some 30 units out and the scaled one
    // some 60.
    EXPECT_NEAR(b.centre().x - 100, 2 * (a.centre().x - 100), 0.05);
}

// Expected values halfway between the start, size 10 and alpha 1, and the finish given here. A
// finish size of -1 stands for keeping the start size.
struct Interpolation {
    const char* what;
    double finishSize;
    double finishAlpha;
    float widthAtHalfLife;
    int alphaAtHalfLife;
};

class Interpolations : public ParticleTest, public ::testing::WithParamInterface<Interpolation> {};

TEST_P(Interpolations, SizeAndColourMoveLinearlyOverLife) {
    const Interpolation& c = GetParam();
    write("i.plist", single({{"finishParticleSize", R(c.finishSize)},
                             {"finishColorAlpha", R(c.finishAlpha)},
                             {"finishColorRed", R(0)}}));
    pf::ParticleSystem* ps = add("i.plist", {384, 512});
    ASSERT_TRUE(untilBorn(ps));
    frames(59);  // one second of a two-second life
    ASSERT_EQ(drawing.quads.size(), 1u);
    // Halfway from 10 to 30 is 20, and alpha from 1 to 0.5 is 0.75 * 255, about 191. One frame is
    // 1/120 of the life, about 2 colour levels, so a tolerance of 3 allows being a frame off.
    EXPECT_NEAR(drawing.quads[0].width(), c.widthAtHalfLife, 0.5);
    EXPECT_NEAR(drawing.quads[0].v[0].a, c.alphaAtHalfLife, 3);
    EXPECT_NEAR(drawing.quads[0].v[0].r, 128, 3);
    EXPECT_EQ(drawing.quads[0].v[0].g, 255);
}

INSTANTIATE_TEST_SUITE_P(Life, Interpolations,
                         ::testing::Values(Interpolation{"growing_fading", 30, 0, 20.f, 128},
                                           Interpolation{"keep_start_size", -1, 1, 10.f, 255},
                                           Interpolation{"shrinking", 0, 0.5, 5.f, 191}),
                         [](const auto& info) { return std::string(info.param.what); });

// A src or dst of -1 means that the key is left out of the file.
struct BlendCase {
    const char* what;
    int src, dst;
    pf::backend::BlendFactor wantSrc, wantDst;
};

class Blends : public ParticleTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blends, FactorsComeFromTheFile) {
    const BlendCase& b = GetParam();
    std::map<std::string, std::string> kv;
    if (b.src >= 0) kv["blendFuncSource"] = "<integer>" + std::to_string(b.src) + "</integer>";
    if (b.dst >= 0) kv["blendFuncDestination"] = "<integer>" + std::to_string(b.dst) + "</integer>";
    write("b.plist", single(kv));
    ASSERT_TRUE(untilBorn(add("b.plist", {384, 512})));
    frames(1);
    ASSERT_EQ(drawing.quads.size(), 1u);
    EXPECT_EQ(drawing.quads[0].blend.src, b.wantSrc);
    EXPECT_EQ(drawing.quads[0].blend.dst, b.wantDst);
}

using F = pf::backend::BlendFactor;
// The files carry OpenGL's numeric blend constants, which must map to the backend's own factors.
// With both keys missing, ordinary alpha blending applies.
INSTANTIATE_TEST_SUITE_P(Gl, Blends,
                         ::testing::Values(BlendCase{"missing", -1, -1, F::SrcAlpha, F::OneMinusSrcAlpha},
                                           BlendCase{"additive", 770, 1, F::SrcAlpha, F::One},
                                           BlendCase{"premultiplied", 1, 771, F::One, F::OneMinusSrcAlpha},
                                           BlendCase{"multiply", 774, 0, F::DstColor, F::Zero},
                                           BlendCase{"dst_alpha", 772, 1, F::DstAlpha, F::One}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ParticleTest, EmissionRateIsMaxParticlesOverLifespan) {
    // Lives of 1 to 3 s: uncapped, the longer-lived ones would push the count past 20.
    write("rate.plist", plistOf({{"maxParticles", R(20)},
                                 {"particleLifespan", R(2)},
                                 {"particleLifespanVariance", R(1)},
                                 {"duration", R(-1)}}));
    pf::ParticleSystem* ps = add("rate.plist", {384, 512});
    frames(30);
    // 20 particles over a mean life of 2 s are 10 a second, hence five after 30 frames.
    EXPECT_NEAR(ps->getParticleCount(), 5, 1) << "10 a second";
    int most = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        most = std::max(most, ps->getParticleCount());
    }
    // Equality checks both sides: the count does reach the cap within ten seconds and does not
    // pass it.
    EXPECT_EQ(most, 20) << "never more than maxParticles";
    EXPECT_FALSE(ps->isFinished()) << "duration -1 runs forever";
}

// One file has no maxParticles and the other no lifespan. Both still load, unlike a negative
// maxParticles, and count as finished before any frame has run, even though a duration of -1 would
// otherwise run forever.
TEST_F(ParticleTest, SystemsThatCanNeverEmitAreFinishedAtOnce) {
    write("none.plist", plistOf({{"maxParticles", ""}}));
    write("lifeless.plist", plistOf({{"particleLifespan", ""}, {"duration", R(-1)}}));
    for (const char* name : {"none.plist", "lifeless.plist"}) {
        pf::ParticleSystem* ps = add(name, {384, 512});
        ASSERT_NE(ps, nullptr) << name;
        EXPECT_TRUE(ps->isFinished()) << name;
    }
    frames(10);
    EXPECT_TRUE(drawing.quads.empty());
}

TEST_F(ParticleTest, OnlySystemsInTheRunningSceneAdvance) {
    write("p.plist", plistOf({{"duration", R(-1)}}));
    pf::ParticleSystem* loose = pf::ParticleSystem::create("p.plist");
    // No parent holds this system, so the test keeps its own reference until the release at the
    // end.
    loose->retain();
    pf::ParticleSystem* placed = add("p.plist", {384, 512});
    frames(60);
    EXPECT_EQ(loose->getParticleCount(), 0);
    EXPECT_GT(placed->getParticleCount(), 0);
    int count = placed->getParticleCount();
    // Taken before removeFromParent, which gives up the parent's hold, so the count can still be
    // read afterwards.
    placed->retain();
    placed->removeFromParent();
    frames(30);
    EXPECT_EQ(placed->getParticleCount(), count) << "left the scene: no longer stepped";
    placed->release();
    loose->release();
}

TEST_F(ParticleTest, FinishedSystemsDrawNothingAndStayFinishedWhenMoved) {
    write("burst.plist", plistOf({{"duration", R(0.1)}, {"particleLifespan", R(0.2)}}));
    std::vector<pf::ParticleSystem*> systems;
    for (int i = 0; i < 50; ++i) systems.push_back(add("burst.plist", {float(10 * i), 100.f}));
    // The 50 systems share one file and start in the same frame, so when the last is finished the
    // others should be too.
    ASSERT_TRUE(untilFinished(systems.back()));
    for (pf::ParticleSystem* ps : systems) EXPECT_TRUE(ps->isFinished());
    pf::Node* other = pf::Node::create();
    scene->addChild(other);
    // The extra reference carries the system across the gap between its two parents, and it is
    // given back once the new parent holds it.
    systems[0]->retain();
    systems[0]->removeFromParent();
    other->addChild(systems[0]);
    systems[0]->release();
    frames(5);
    EXPECT_TRUE(drawing.quads.empty());
    EXPECT_TRUE(systems[0]->isFinished());
    // 49 systems that stayed plus the new node: being finished does not take a system out of the
    // scene.
    EXPECT_EQ(scene->getChildren().size(), 50u);
}

// Speed 100 for 1 s, size 10, no spread: a particle reaches 100 + 7.5 from the emitter.
std::string parkedPlist() { return plistOf({{"duration", R(-1)}, {"speed", R(100)}, {"angle", R(270)}}); }

TEST_F(ParticleTest, AnEmitterParkedFarOffTheViewDoesNotEmitAndEmitsAgainWhereItIsMoved) {
    write("spray.plist", parkedPlist());
    pf::ParticleSystem* ps = add("spray.plist", {414.95f, -2000.f});
    // Two seconds would bring about 20 births at 10 a second, so a count of zero shows that
    // emission is held back and not just slow.
    frames(120);
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_FALSE(ps->isFinished()) << "a system that runs forever still runs, parked";
    ps->setPosition(384, 512);
    frames(1);
    EXPECT_EQ(ps->getParticleCount(), 0) << "no burst of what it did not emit while parked";
    frames(29);
    EXPECT_NEAR(ps->getParticleCount(), 5, 1) << "at its rate of 10 a second from where it stands now";
    ps->setPosition(414.95f, -2000.f);
    // Two seconds are twice the 1 s life, so particles born in view have time to die, which also
    // shows that a parked system still ages them.
    frames(120);
    EXPECT_EQ(ps->getParticleCount(), 0) << "parked again: the ones born die, no new ones";
}

// The edge is the particles' reach (107.5 here) beyond the view, each side, through the emitter's
// scale and its parent's place.
struct ReachCase {
    // The position is in the holder's space, and the holder sits at the origin, so it is also the
    // place in the scene.
    const char* what;
    pf::Vec2 at;
    float scale;
    bool emits;
};
class Reach : public ParticleTest, public ::testing::WithParamInterface<ReachCase> {};
TEST_P(Reach, EmittersEmitWhileTheirParticlesCouldReachTheView) {
    write("spray.plist", parkedPlist());
    pf::Node* holder = pf::Node::create();
    holder->setPosition(0, 0);
    scene->addChild(holder);
    pf::ParticleSystem* ps = add("spray.plist", GetParam().at, holder);
    ps->setScale(GetParam().scale);
    // One second is ample for an emitter within reach to have live particles at 10 a second, so a
    // zero count means it was held back.
    frames(60);
    EXPECT_EQ(ps->getParticleCount() > 0, GetParam().emits);
}
// The view is 768 by 1024. With a reach of 107.5, 105 outside an edge still emits and 110 does
// not. Scale multiplies the reach: 215 at scale 2 covers a distance of 200, while 53.75 at scale
// 0.5 falls short of 60.
INSTANTIATE_TEST_SUITE_P(Edges, Reach,
                         ::testing::Values(ReachCase{"below_just_within_reach", {384, -105}, 1, true},
                                           ReachCase{"below_just_beyond_reach", {384, -110}, 1, false},
                                           ReachCase{"above_just_within_reach", {384, 1024 + 105}, 1, true},
                                           ReachCase{"above_just_beyond_reach", {384, 1024 + 110}, 1, false},
                                           ReachCase{"left_just_beyond_reach", {-110, 512}, 1, false},
                                           ReachCase{"right_just_within_reach", {768 + 105, 512}, 1, true},
                                           ReachCase{"scaled_up_reaches_further", {384, -200}, 2, true},
                                           ReachCase{"scaled_down_reaches_less", {384, -60}, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Buffers are held from the first birth until the system finishes. Afterwards the node stays a
// child of the scene and still knows its file name.
TEST_F(ParticleTest, AFinishedSystemStaysInTheSceneAndFreesItsBuffers) {
    write("burst.plist", plistOf({{"duration", R(0.1)}, {"particleLifespan", R(0.2)}}));
    pf::ParticleSystem* ps = add("burst.plist", {384, 512});
    ASSERT_TRUE(untilBorn(ps));
    EXPECT_TRUE(ps->holdsBuffers());
    frames(1);
    EXPECT_TRUE(ps->holdsBuffers()) << "while it has particles";
    ASSERT_TRUE(untilFinished(ps));
    EXPECT_FALSE(ps->holdsBuffers());
    EXPECT_EQ(ps->getParent(), scene);
    EXPECT_EQ(ps->pictureName(), "burst.plist");
    frames(3);
    EXPECT_TRUE(drawing.quads.empty());
}

TEST_F(ParticleTest, ParticlesOffTheViewAreNotDrawn) {
    // Particles born in view, then the emitter's parent moves them all away.
    write("slow.plist", plistOf({{"duration", R(-1)}, {"particleLifespan", R(5)}}));
    pf::Node* holder = pf::Node::create();
    scene->addChild(holder);
    pf::ParticleSystem* ps = add("slow.plist", {384, 512}, holder);
    // At 10 particles over 5 s the rate is 2 a second, so a full second is run to have something
    // on screen.
    frames(60);
    ASSERT_GT(drawing.quads.size(), 0u);
    holder->setPosition(0, 3000);
    frames(1);
    // The particles are still alive and the renderer counts culled ones, so the empty frame comes
    // from leaving them out and not from their having died.
    EXPECT_GT(ps->getParticleCount(), 0);
    EXPECT_TRUE(drawing.quads.empty());
    EXPECT_GT(renderer.culledCount(), 0);
}

}  // namespace
