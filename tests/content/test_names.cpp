// Every file the game can ask for is generated, and the manifest tells the truth about the
// assets folder.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog.h"

namespace {

const std::string kAssets = QUORVEL_ASSETS_DIR;
const std::string kSource = QUORVEL_SOURCE_DIR;

// Files the game writes itself rather than loads.
const std::set<std::string> kWrittenByGame = {"Image_Save.png"};

bool is_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

void walk(const std::string& dir, const std::string& rel, std::vector<std::string>& out, bool sources) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string path = dir + "/" + n, r = rel.empty() ? n : rel + "/" + n;
        struct stat st;
        if (stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            walk(path, r, out, sources);
        } else if (!sources) {
            out.push_back(r);
        } else if (n.size() > 2 && (n.rfind(".cpp") == n.size() - 4 || n.rfind(".h") == n.size() - 2)) {
            out.push_back(path);
        }
    }
    closedir(d);
}

// Name -> kind from manifest.tsv.
std::map<std::string, std::string> manifest() {
    std::map<std::string, std::string> m;
    std::istringstream in(read(kAssets + "/manifest.tsv"));
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string name, kind;
        std::getline(row, name, '\t');
        std::getline(row, kind, '\t');
        m[name] = kind;
    }
    return m;
}

// String literals naming a content file in the game's C++ sources and in the table of placed
// pictures the scenes read, with "%d" patterns expanded for items 1 to 10.
std::set<std::string> names_in_code() {
    std::vector<std::string> files;
    walk(kSource + "/app", "", files, true);
    walk(kSource + "/scenes", "", files, true);
    walk(kSource + "/content/include", "", files, true);
    std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*\\.(?:png|mp3|wav|plist|ttf))\"");
    std::set<std::string> names;
    for (const std::string& f : files) {
        std::string text = read(f);
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            for (const std::string& n : content::expand_pattern((*it)[1].str())) names.insert(n);
    }
    return names;
}

TEST(ContentNames, EveryFileTheGameCodeNamesIsGenerated) {
    auto m = manifest();
    std::set<std::string> names = names_in_code();
    ASSERT_FALSE(names.empty()) << "no content names found in app/, scenes/ and content/include/";
    for (const std::string& n : names) {
        if (kWrittenByGame.count(n)) continue;
        EXPECT_TRUE(m.count(n)) << "the game names \"" << n << "\" but the manifest lacks it";
        EXPECT_TRUE(is_file(kAssets + "/" + n)) << "the game names \"" << n << "\" but it is not generated";
    }
}

TEST(ContentNames, EveryNameOnTheScenesListIsGenerated) {
    auto m = manifest();
    for (const std::string& pattern : content::required_names())
        for (const std::string& n : content::expand_pattern(pattern)) {
            EXPECT_TRUE(m.count(n)) << n;
            EXPECT_TRUE(is_file(kAssets + "/" + n)) << n;
        }
}

TEST(ContentNames, ManifestListsExactlyTheFilesOfTheAssetsFolder) {
    auto m = manifest();
    std::vector<std::string> files;
    walk(kAssets, "", files, false);
    std::set<std::string> on_disk(files.begin(), files.end());
    on_disk.erase("manifest.tsv");
    on_disk.erase("contact-sheet.png");
    on_disk.erase("girl-sheet.png");      // made by make girl-sheet from screenshots, for review
    on_disk.erase("scene-pictures.txt");  // recorded by the build from a play of the game, not content
    for (const auto& [name, kind] : m) EXPECT_TRUE(on_disk.count(name)) << "listed, not generated: " << name;
    for (const std::string& f : on_disk) EXPECT_TRUE(m.count(f)) << "generated, not listed: " << f;
}

TEST(ContentNames, FilesAreWhatTheirNamesSay) {
    // .png is PNG, .mp3 is MPEG audio (not a renamed WAV), .wav is RIFF WAVE, the font is a font.
    for (const auto& [name, kind] : manifest()) {
        std::string head = read(kAssets + "/" + name).substr(0, 12);
        ASSERT_GE(head.size(), 4u) << name;
        auto ends = [&](const char* ext) {
            std::string e = ext;
            return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
        };
        if (ends(".png")) {
            EXPECT_EQ(head.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
        } else if (ends(".mp3")) {
            bool id3 = head.substr(0, 3) == "ID3";
            bool sync = (unsigned char)head[0] == 0xff && ((unsigned char)head[1] & 0xe0) == 0xe0;
            EXPECT_TRUE(id3 || sync) << name << " is not MP3";
        } else if (ends(".wav")) {
            EXPECT_EQ(head.substr(0, 4), "RIFF") << name;
            EXPECT_EQ(head.substr(8, 4), "WAVE") << name;
        } else if (ends(".ttf")) {
            bool otf = head.substr(0, 4) == "OTTO" || head.substr(0, 4) == std::string("\0\1\0\0", 4);
            EXPECT_TRUE(otf) << name;
        }
    }
}

}  // namespace
