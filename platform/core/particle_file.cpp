// Reading particle definition files: a property list whose top-level dict holds <key>/value
// pairs. Real files are loose (numbers as <real>, <integer> or <string>, empty integers, missing
// and unknown keys), so every value is read leniently, while what could hurt (a texture path out
// of the assets folder, huge counts, a picture that inflates without end) is refused.
#include "platform/core/particle_file.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pf/files.h"

namespace pf {
namespace {

using Field = double* (*)(ParticleDefinition&);
// Ties the text of a plist key to the double it fills. The field is reached through a captureless
// lambda returning its address, so one table serves whichever definition is being parsed. Flags,
// counts and enum codes must therefore be stored as doubles too, and are converted once parsing is
// over.
struct Key {
    const char* name;
    Field field;
};

// The member's name is also the key text looked for in the file, so renaming a member changes
// which files are understood.
#define PF_KEY(name)                                          \
    {                                                         \
#name, [](ParticleDefinition & d) { return &d.name; } \
    }
// Adjacent string literals join, so the prefix "startColor" yields the four keys startColorRed,
// startColorGreen, startColorBlue and startColorAlpha.
#define PF_RGBA(prefix, member)                                               \
    {prefix "Red", [](ParticleDefinition& d) { return &d.member.r; }},        \
        {prefix "Green", [](ParticleDefinition& d) { return &d.member.g; }},  \
        {prefix "Blue", [](ParticleDefinition& d) { return &d.member.b; }}, { \
        prefix "Alpha", [](ParticleDefinition& d) { return &d.member.a; }     \
    }

// Every numeric key the game uses. Anything else in a file is ignored.
const Key kKeys[] = {
    PF_KEY(maxParticles),
    PF_KEY(duration),
    PF_KEY(emitterType),
    PF_KEY(particleLifespan),
    PF_KEY(particleLifespanVariance),
    PF_KEY(angle),
    PF_KEY(angleVariance),
    PF_KEY(sourcePositionVariancex),
    PF_KEY(sourcePositionVariancey),
    PF_KEY(startParticleSize),
    PF_KEY(startParticleSizeVariance),
    PF_KEY(finishParticleSize),
    PF_KEY(finishParticleSizeVariance),
    PF_KEY(rotationStart),
    PF_KEY(rotationStartVariance),
    PF_KEY(rotationEnd),
    PF_KEY(rotationEndVariance),
    PF_RGBA("startColor", startColor),
    PF_RGBA("startColorVariance", startColorVariance),
    PF_RGBA("finishColor", finishColor),
    PF_RGBA("finishColorVariance", finishColorVariance),
    PF_KEY(blendFuncSource),
    PF_KEY(blendFuncDestination),
    PF_KEY(gravityx),
    PF_KEY(gravityy),
    PF_KEY(speed),
    PF_KEY(speedVariance),
    PF_KEY(radialAcceleration),
    PF_KEY(radialAccelVariance),
    PF_KEY(tangentialAcceleration),
    PF_KEY(tangentialAccelVariance),
    PF_KEY(rotationIsDir),
    PF_KEY(maxRadius),
    PF_KEY(maxRadiusVariance),
    PF_KEY(minRadius),
    PF_KEY(minRadiusVariance),
    PF_KEY(rotatePerSecond),
    PF_KEY(rotatePerSecondVariance),
};
#undef PF_KEY
#undef PF_RGBA

// Accepts null because tinyxml2's GetText returns null for an element without text; such an
// element then reads as an empty string.
std::string trimmed(const char* text) {
    if (!text) return {};
    const char* b = text;
    while (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r') ++b;
    const char* e = b + std::strlen(b);
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\n' || e[-1] == '\r')) --e;
    return std::string(b, e);
}

// A number from <real>, <integer>, <string>, <true/> or <false/>; false when there is none (an
// empty <integer/>, text that is no finite number): the key then keeps its default.
bool numberOf(const tinyxml2::XMLElement* value, double& out) {
    const char* kind = value->Name();
    if (!std::strcmp(kind, "true")) {
        out = 1;
        return true;
    }
    if (!std::strcmp(kind, "false")) {
        out = 0;
        return true;
    }
    if (std::strcmp(kind, "real") != 0 && std::strcmp(kind, "integer") != 0 && std::strcmp(kind, "string") != 0)
        return false;
    std::string text = trimmed(value->GetText());
    // std::from_chars rejects a leading plus sign, so "+5" is cut to "5" first.
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    if (text.empty()) return false;
    double v = 0;
#if defined(__EMSCRIPTEN__)
    // This libc++ has no from_chars for double: strtod (always the C locale here) over the same
    // characters from_chars takes, so "inf", "nan" and hex stay refused.
    if (text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
#else
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed, so "12px" is refused rather than read as 12. The finite
    // test is needed because from_chars itself accepts "inf" and "nan". out is written only after
    // these checks, which is what lets a key keep its default.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
#endif
    out = v;
    return true;
}

// Takes either a plist wrapper or a bare dict as the root. The returned element belongs to doc and
// is valid only while doc lives.
const tinyxml2::XMLElement* topDict(const tinyxml2::XMLDocument& doc) {
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) return nullptr;
    if (!std::strcmp(root->Name(), "dict")) return root;
    if (!std::strcmp(root->Name(), "plist")) return root->FirstChildElement("dict");
    return nullptr;
}

// Decodes the base64 text, then tells a plain PNG from compressed data by its eight signature
// bytes. Both paths are held to the same size limit.
bool embeddedImage(const std::string& text, std::vector<uint8_t>& out, std::string& error) {
    std::vector<uint8_t> packed;
    if (!decodeBase64(text, packed)) {
        error = "textureImageData is not base64";
        return false;
    }
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (packed.size() >= 8 && !std::memcmp(packed.data(), pngSignature, 8)) {
        // Some tools leave the picture uncompressed.
        if (packed.size() > ParticleDefinition::kMaxImageBytes) {
            error = "textureImageData is larger than " + std::to_string(ParticleDefinition::kMaxImageBytes) + " bytes";
            return false;
        }
        out.swap(packed);
        return true;
    }
    std::string why;
    if (!inflateBounded(packed, ParticleDefinition::kMaxImageBytes, out, why)) {
        // inflateBounded words its errors as the rest of a sentence, giving for example
        // "textureImageData is truncated".
        error = "textureImageData " + why;
        return false;
    }
    return true;
}

}  // namespace

// Whitespace is skipped and padding is optional: "TQ" and "TQ==" both give the single byte 'M'. On
// false, out may still hold the bytes decoded so far.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            padding = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return false;
        if (padding) return false;  // data after the padding
        // acc gathers six bits per character and bits counts those not yet written out. For "TW",
        // 19 and 22 make 1238 with 12 bits; shifting right by 4 gives 77, 'M', and 4 bits wait for
        // the next character. Older bits stay in acc, hence the 0xFF mask; as it is unsigned,
        // shifting them off the top is well defined.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return true;
}

// Inflates one chunk at a time and checks the limit before each append, so out never grows past
// limit however far the input would expand. On failure out is left empty. Once inflateInit2 has
// succeeded, every return must first call inflateEnd or zlib's state leaks.
bool inflateBounded(const std::vector<uint8_t>& in, std::size_t limit, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (in.empty()) {
        error = "is empty";
        return false;
    }
    z_stream zs;
    // Null allocator fields make zlib use its own default allocation functions.
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {  // 15 + 32: zlib or gzip header, detected
        error = "cannot be inflated";
        return false;
    }
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            // Each round offers an empty chunk, so a lack of buffer space here can only mean that
            // the input ran out before the stream ended.
            error = rc == Z_BUF_ERROR ? "is truncated" : "is not a gzip or zlib stream";
            inflateEnd(&zs);
            out.clear();
            return false;
        }
        std::size_t got = sizeof chunk - zs.avail_out;
        // A result of exactly limit bytes is still accepted.
        if (out.size() + got > limit) {
            error = "inflates past " + std::to_string(limit) + " bytes";
            inflateEnd(&zs);
            out.clear();
            return false;
        }
        out.insert(out.end(), chunk, chunk + got);
        // The last input was consumed without output or an end marker, so another round would have
        // nothing to work on.
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            error = "is truncated";
            inflateEnd(&zs);
            out.clear();
            return false;
        }
    }
    inflateEnd(&zs);
    return true;
}

// Reads the pairs into out, checks them, then derives the fields that the particle system uses
// directly. On false, out may be partly filled and should be dropped, as loadDefinition does.
bool parseParticleDefinition(const uint8_t* data, std::size_t size, ParticleDefinition& out, std::string& error) {
    out = ParticleDefinition{};
    if (!data || size == 0) {
        error = "empty file";
        return false;
    }
    // Checked before parsing, since the XML tree takes memory in proportion to the file.
    if (size > ParticleDefinition::kMaxFileBytes) {
        error = "file larger than " + std::to_string(ParticleDefinition::kMaxFileBytes) + " bytes";
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS) {
        error = std::string("not XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "parse error");
        return false;
    }
    const tinyxml2::XMLElement* dict = topDict(doc);
    if (!dict) {
        error = "no top-level dict";
        return false;
    }

    std::string imageData;
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::strcmp(key->Name(), "key") != 0) continue;
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value) break;
        // The next round takes that second key as a key of its own: with keys a, b and then a
        // real, a is skipped and b gets the number.
        if (!std::strcmp(value->Name(), "key")) continue;  // a key without value
        std::string name = trimmed(key->GetText());
        if (name == "textureFileName") {
            out.textureFileName = trimmed(value->GetText());
        } else if (name == "textureImageData") {
            // Kept untrimmed, because decodeBase64 skips whitespace itself.
            imageData = value->GetText() ? value->GetText() : "";
        } else {
            for (const Key& k : kKeys)
                if (name == k.name) {
                    double v;
                    if (numberOf(value, v)) *k.field(out) = v;
                    break;
                }
        }
        // Moves onto the value so that the loop's own step lands on the element after the pair.
        key = value;
    }

    // Tested while still a double, because casting an out-of-range double to int is undefined. NaN
    // cannot get here, as numberOf refuses it.
    if (out.maxParticles < 0 || out.maxParticles > ParticleDefinition::kMaxParticles) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", out.maxParticles);  // any double, however large
        error = std::string("maxParticles ") + shown + " is outside 0.." +
                std::to_string(ParticleDefinition::kMaxParticles);
        return false;
    }
    if (!out.textureFileName.empty() && !isSafeAssetPath(out.textureFileName)) {
        error = "textureFileName \"" + out.textureFileName + "\" is outside the assets folder";
        return false;
    }
    // Blank data counts as no picture and leaves textureImage empty, which makes textureFor rely
    // on the named file alone. Data that is present but unusable fails the whole definition.
    if (!trimmed(imageData.c_str()).empty() && !embeddedImage(imageData, out.textureImage, error)) return false;

    // The fraction is dropped: 12.7 gives a capacity of 12.
    out.capacity = static_cast<int>(out.maxParticles);
    // Only a value rounding to 1 selects radius mode; any other means gravity mode.
    out.radiusMode = std::lround(out.emitterType) == 1;
    backend::BlendFactor f;
    // A code that blendFactorFromGL does not accept leaves the default blend factor in place.
    if (backend::blendFactorFromGL(static_cast<int>(std::lround(out.blendFuncSource)), f)) out.blend.src = f;
    if (backend::blendFactorFromGL(static_cast<int>(std::lround(out.blendFuncDestination)), f)) out.blend.dst = f;
    return true;
}

}  // namespace pf
