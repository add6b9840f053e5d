// Particle definitions and sounds fit their use: bursts end, the spray and steam that follow a
// tool go on, every texture can be found, and looping sounds join without a click.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "catalog.h"
#include "particles.h"
#include "sounds.h"

namespace {

const std::string kAssets = QUORVEL_ASSETS_DIR;

// In a plist dict keys and values are siblings in turn, so a key's value is the element right
// after it. A value without text of its own is stored as an empty string, and of two equal keys
// the later wins.
std::map<std::string, std::string> read_dict(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    std::map<std::string, std::string> out;
    const tinyxml2::XMLElement* dict =
        doc.FirstChildElement("plist") ? doc.FirstChildElement("plist")->FirstChildElement("dict") : nullptr;
    EXPECT_NE(dict, nullptr);
    // EXPECT_NE records the failure but goes on, so this return is what keeps the loop off a null
    // pointer.
    if (!dict) return out;
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        out[k->GetText() ? k->GetText() : ""] = v && v->GetText() ? v->GetText() : "";
    }
    return out;
}

// Each character adds six bits to val, and bits holds the number of unread bits less eight, so
// zero or more means a byte is ready. For "TWFu", T leaves bits at -2, W brings it to 4 and gives
// 'M', F brings it to 2 and gives 'a', and u brings it to 0 and gives 'n'.
std::vector<unsigned char> unbase64(const std::string& s) {
    std::vector<unsigned char> out;
    uint32_t val = 0;
    int bits = -8;
    for (char c : s) {
        const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* p = std::find(t, t + 64, c);
        // Line breaks and the closing '=' signs are passed over; bits left at the end that don't
        // fill a byte are dropped.
        if (p == t + 64) continue;
        val = ((val << 6) | static_cast<uint32_t>(p - t)) & 0xffffffu;
        bits += 6;
        if (bits >= 0) {
            out.push_back(static_cast<unsigned char>((val >> bits) & 0xff));
            bits -= 8;
        }
    }
    return out;
}

// True for a folder as well as for a file.
bool exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

TEST(Particles, BurstsFinishAndToolEffectsLoop) {
    // The spray, the steam and the lotion sparkle follow a held tool for as long as it is used.
    const std::map<std::string, bool> loops = {{"shower_particle.plist", true},
                                               {"steam.plist", true},
                                               {"multicolor_shine_star copy.plist", true},
                                               {"like.plist", false},
                                               {"ToolCompleteParticle.plist", false},
                                               {"dress.plist", false},
                                               {"ExplodingRing.plist", false},
                                               {"Complete_Star_Blue_Particle.plist", false},
                                               {"attrection_star.plist", false},
                                               {"eyebrow.plist", false}};
    auto defs = content::particle_definitions();
    // Equal counts show that no listed file shares a name with another or lacks a definition.
    ASSERT_EQ(defs.size(), content::particle_files().size());
    for (const auto& [name, loop] : loops) {
        // Has to stop the test here: defs[name] below would otherwise insert an empty definition
        // and go on with it.
        ASSERT_TRUE(defs.count(name)) << name;
        auto d = read_dict(defs[name]);
        double duration = std::stod(d["duration"]);
        if (loop) {
            // A duration of -1 marks an emitter that runs until it is stopped.
            EXPECT_EQ(duration, -1) << name;
        } else {
            EXPECT_GT(duration, 0) << name;
            // A particle born at the very end of the burst still lives its full span, so the
            // longest life is added: 0.5 + 1.0 + 0.25 would make 1.75 seconds.
            EXPECT_LE(duration + std::stod(d["particleLifespan"]) + std::stod(d["particleLifespanVariance"]), 3.0)
                << name << " should be over within a few seconds";
        }
        int max = std::stoi(d["maxParticles"]);
        EXPECT_GT(max, 0) << name;
        EXPECT_LE(max, 500) << name;
    }
}

TEST(Particles, EveryTextureCanBeFound) {
    for (const auto& [name, xml] : content::particle_definitions()) {
        auto d = read_dict(xml);
        std::string file = d["textureFileName"];
        // The name is joined to the assets folder, so it must be relative and must not climb out
        // of it.
        EXPECT_TRUE(file.find("..") == std::string::npos && (file.empty() || file[0] != '/')) << name;
        // An empty name makes the path the assets folder itself, which exists, so it has to be
        // ruled out separately.
        if (exists(kAssets + "/" + file) && !file.empty()) continue;
        // no file: the picture must travel inside the definition
        ASSERT_FALSE(d["textureImageData"].empty()) << name << ": no texture file and no embedded picture";
        std::vector<unsigned char> z = unbase64(d["textureImageData"]);
        std::vector<unsigned char> png(1 << 20);
        // uncompress reads n as the room available and sets it to the length written. A picture
        // larger than the 1 MiB buffer makes it fail instead of being cut.
        uLongf n = png.size();
        ASSERT_EQ(uncompress(png.data(), &n, z.data(), z.size()), Z_OK) << name;
        ASSERT_GE(n, 8u);
        EXPECT_EQ(std::string(png.begin(), png.begin() + 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
    }
}

TEST(Sounds, LoopsJoinWithoutAClick) {
    for (content::SoundKind k :
         {content::SoundKind::WaterLoop, content::SoundKind::TowelLoop, content::SoundKind::CreamLoop,
          content::SoundKind::SteamLoop, content::SoundKind::Tune}) {
        content::Samples s = content::synthesise(k);
        ASSERT_GT(s.size(), 1000u);
        std::vector<double> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        // Puts the 99th percentile step in its sorted place without sorting the rest: 9,999 steps
        // use index 9,899. This reorders steps, so the seam below is taken from the samples.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        double p99 = steps[steps.size() * 99 / 100];
        double seam = std::fabs(s.front() - s.back());
        // The jump from the last sample back to the first is judged against the sound's own steps:
        // with a p99 of 0.05 it may reach 0.1. A percentile, unlike the maximum, isn't raised by a
        // single stray jump inside the loop.
        EXPECT_LE(seam, 2.0 * p99) << "loop " << int(k) << " jumps " << seam << " at its seam (p99 step " << p99 << ")";
    }
}

TEST(Sounds, TheTuneLastsHalfAMinute) {
    content::Samples s = content::synthesise(content::SoundKind::Tune);
    // The number of samples over the sample rate is the length in seconds.
    EXPECT_GE(s.size() / content::kSampleRate, 30.0);
}

}  // namespace
