// Everything the build generates into the assets folder, in one place: the picture table (file
// name -> size in pixels, where its centre lies in its scene, what it shows), the sounds, the
// particle definitions and the font. The manifest is written from these tables.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace content {

struct Picture;
using DrawFn = void (*)(cairo_t* cr, const Picture& p);

// One generated picture. Pictures that are layers of a character are drawn in their scene's
// layer coordinates (768 x 1024, y up) and cut around (cx, cy), the position the scene gives
// them (anchor 0.5, 0.5), so the layers line up. Stand-alone pictures use cx = cy = 0.
struct Picture {
    std::string name;
    int w = 0, h = 0;
    double cx = 0, cy = 0;
    int item = 0;  // 1..10 for the items of a category, else the row's variant number
    DrawFn draw = nullptr;
    std::string what;
    // Item icons: the tile that is drawn, centred (tile_x, tile_y) off the file's centre, tile_w x
    // tile_h (picture units, y up); the rest of the file is transparent hit area. 0: no tile.
    double tile_x = 0, tile_y = 0, tile_w = 0, tile_h = 0;
};

// Every picture, patterns expanded (items 1 to 10), in table order.
const std::vector<Picture>& pictures();
const Picture* find_picture(const std::string& name);

enum class SoundKind {
    Click,
    Tap,
    Pop,
    Sparkle,
    Swish,
    Chime,
    Shutter,
    WaterLoop,
    TowelLoop,
    CreamLoop,
    SteamLoop,
    Speech,
    Tune
};
struct Sound {
    std::string name;  // .mp3 files are MP3, .wav files are WAV
    SoundKind kind;
    std::string words;  // for Speech
    std::string what;
};
const std::vector<Sound>& sounds();

struct ParticleFile {
    std::string name;
    std::string what;
};
const std::vector<ParticleFile>& particle_files();

// The font file the game loads, and the licence kept beside it.
extern const char* const kFontName;
extern const char* const kFontLicenceName;

// File names the game's scenes are known to ask for (the list the game's content is checked
// against, patterns written with %d as in the scenes).
const std::vector<std::string>& required_names();

// Expands "%d" in a pattern for items 1 to 10; a name without "%d" comes back alone.
std::vector<std::string> expand_pattern(const std::string& pattern);

}  // namespace content
