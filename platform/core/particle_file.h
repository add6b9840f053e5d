// A particle definition file (.plist) as read: the keys of docs/particles.md with their defaults,
// and the embedded picture already inflated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pf/backend.h"

namespace pf {

struct ParticleRgba {
    double r = 0, g = 0, b = 0, a = 0;
};

struct ParticleDefinition {
    // Limits on what a file may ask for.
    static constexpr int kMaxParticles = 5000;
    static constexpr std::size_t kMaxImageBytes = 4u << 20;  // embedded picture, inflated
    static constexpr std::size_t kMaxFileBytes = 8u << 20;   // the .plist itself

    double maxParticles = 0;
    double duration = -1;  // < 0: forever
    double emitterType = 0;
    double particleLifespan = 0, particleLifespanVariance = 0;
    double angle = 0, angleVariance = 0;
    double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    double startParticleSize = 0, startParticleSizeVariance = 0;
    double finishParticleSize = 0, finishParticleSizeVariance = 0;  // -1: keep the start size
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    ParticleRgba startColor, startColorVariance, finishColor, finishColorVariance;
    double blendFuncSource = 770, blendFuncDestination = 771;
    // gravity mode
    double gravityx = 0, gravityy = 0;
    double speed = 0, speedVariance = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double rotationIsDir = 0;
    // radius mode
    double maxRadius = 0, maxRadiusVariance = 0;
    double minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;

    std::string textureFileName;
    std::vector<uint8_t> textureImage;  // the embedded picture file (PNG), inflated; may be empty

    // Read off the values above once they are all in.
    int capacity = 0;         // maxParticles as a count
    bool radiusMode = false;  // emitterType 1
    backend::Blend blend;     // from the two GL factors
};

// Parses the bytes of a definition file. False with the reason in `error` for a file that is not
// a property list with a top-level dict, asks for more than the limits, or names a texture file
// outside the assets folder.
bool parseParticleDefinition(const uint8_t* data, std::size_t size, ParticleDefinition& out, std::string& error);

// Base64 (whitespace ignored) -> bytes; false on a character outside the alphabet.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);
// gzip or zlib stream (detected) -> bytes, at most `limit` of them; false with the reason.
bool inflateBounded(const std::vector<uint8_t>& in, std::size_t limit, std::vector<uint8_t>& out, std::string& error);

}  // namespace pf
