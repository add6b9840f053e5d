/*
 * Feeds raw bytes to the parsers and the PNG decoder; refused input still returns 0, which
 * test_fuzz expects, so failures show as a crash or trap.
 */
#include "tests/fuzz/targets.h"

#include <string>
#include <vector>

#include "app/automation/script.h"
#include "platform/core/particle_file.h"
#include "platform/core/png_codec.h"

namespace fuzz {

int particles(const uint8_t* data, std::size_t size) {
    pf::ParticleDefinition def;
    std::string error;
    if (pf::parseParticleDefinition(data, size, def, error) && !def.textureImage.empty()) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        pf::png::decode(def.textureImage.data(), def.textureImage.size(), rgba, w, h, error);
    }
    return 0;
}

int script(const uint8_t* data, std::size_t size) {
    std::vector<ScriptCommand> commands;
    std::string error;
    // Passing the size keeps zero bytes in the text instead of ending it at the first one.
    parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz", commands, error);
    return 0;
}

int picture(const uint8_t* data, std::size_t size) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    // Both sides are cast before multiplying, so the product is not computed in int; 2 x 3 pixels
    // must give 24 bytes.
    if (pf::png::decode(data, size, rgba, w, h, error) &&
        rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        __builtin_trap();  // the pixels must be exactly the size the header gave
    return 0;
}

}  // namespace fuzz
