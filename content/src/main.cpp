// quorvel_content: generates the game's assets.
//   quorvel_content pictures DIR SHARD COUNT   pictures whose table index % COUNT == SHARD
//   quorvel_content sounds DIR WORKDIR         sounds (needs espeak-ng and lame)
//   quorvel_content particles DIR              particle definitions
//   quorvel_content font DIR FONT LICENCE      the font and its licence
//   quorvel_content manifest DIR               manifest.tsv of every generated file
//   quorvel_content web-icons DIR              the browser page's home-screen icons
//   quorvel_content sheet DIR                  contact-sheet.png of every picture
//   quorvel_content preview DIR SCENE OUT.png  a rough preview of one scene's layers
//   quorvel_content girl-sheet OUT.png (LABEL FILE X Y W H)...  cuts of screenshots side by side
//   quorvel_content shot-sheet OUT.png TITLE COLUMNS HEIGHT (LABEL FILE X Y W H)...  the same in rows
#include <cairo.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "canvas.h"
#include "catalog.h"
#include "font.h"
#include "particles.h"
#include "render.h"
#include "sounds.h"

using namespace content;

namespace {

void mkdirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    }
}

std::string read_file(const std::string& from) {
    std::ifstream in(from, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + from + " (install the Debian package fonts-comic-neue)");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_file(const std::string& to, const std::string& bytes) {
    std::ofstream out(to, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + to);
}

int usage() {
    std::cerr << "usage: quorvel_content pictures DIR SHARD COUNT | sounds DIR WORK | particles DIR |"
                 " font DIR FONT LICENCE | manifest DIR | web-icons DIR | sheet DIR | preview DIR SCENE OUT |"
                 " girl-sheet OUT (LABEL FILE X Y W H)... |"
                 " shot-sheet OUT TITLE COLUMNS HEIGHT (LABEL FILE X Y W H)...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    std::string cmd = argv[1], dir = argv[2];
    try {
        // The cuts of a sheet: (LABEL FILE X Y W H) from argument `first` on.
        auto cuts = [&](int first) {
            std::vector<SheetShot> shots;
            for (int i = first; i + 5 < argc; i += 6)
                shots.push_back({argv[i], argv[i + 1], std::atoi(argv[i + 2]), std::atoi(argv[i + 3]),
                                 std::atoi(argv[i + 4]), std::atoi(argv[i + 5])});
            return shots;
        };
        if (cmd == "girl-sheet") {
            if ((argc - 3) % 6 != 0 || argc == 3) return usage();
            write_girl_sheet(dir, cuts(3));
            return 0;
        }
        if (cmd == "shot-sheet") {
            if (argc < 12 || (argc - 6) % 6 != 0) return usage();
            write_shot_sheet(dir, argv[3], std::atoi(argv[4]), std::atoi(argv[5]), cuts(6));
            return 0;
        }
        mkdirs(dir);
        if (cmd == "pictures" && argc == 5) {
            int shard = std::atoi(argv[3]), count = std::atoi(argv[4]);
            if (count <= 0) return usage();
            mkdirs(dir + "/particles");
            const auto& all = pictures();
            for (size_t i = 0; i < all.size(); ++i)
                if (static_cast<int>(i % count) == shard) render_picture(all[i], dir + "/" + all[i].name);
        } else if (cmd == "sounds" && argc == 4) {
            write_sounds(dir, argv[3]);
        } else if (cmd == "particles") {
            write_particles(dir);
        } else if (cmd == "font" && argc == 5) {
            mkdirs(dir + "/fonts");
            write_file(dir + "/" + kFontName, tighten_font(read_file(argv[3]), kFontTightening));
            write_file(dir + "/" + kFontLicenceName, read_file(argv[4]));
        } else if (cmd == "manifest") {
            write_manifest(dir + "/manifest.tsv");
        } else if (cmd == "preview" && argc == 5) {
            write_preview(dir, argv[3], argv[4]);
        } else if (cmd == "web-icons") {
            write_web_icons(dir);
        } else if (cmd == "sheet") {
            write_contact_sheet(dir, dir + "/contact-sheet.png");
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "quorvel_content " << cmd << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
