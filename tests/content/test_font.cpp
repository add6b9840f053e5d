// The game's font: the description screen's lines fit the screen with it, and the tightening
// that makes them fit leaves a font FreeType reads, with valid checksums.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog.h"
#include "font.h"

namespace {

// A file that can't be opened gives an empty string instead of an error, so a caller that needs
// the bytes has to check for that itself. Binary mode keeps them exactly as stored.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads a big-endian 32-bit number, the byte order of font files. Bytes past the end count as
// zero, so a position near the end is still readable.
uint32_t word(const std::string& b, size_t at) {
    uint32_t w = 0;
    for (size_t k = 0; k < 4; ++k) w = (w << 8) | (at + k < b.size() ? uint8_t(b[at + k]) : 0u);
    return w;
}
// Big-endian like word(), but without its check of the end: at + 1 must lie inside the string.
uint32_t half(const std::string& b, size_t at) { return (uint32_t(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]); }

struct TableRecord {
    uint32_t checksum = 0, offset = 0, length = 0;
};
// Walks the font's table directory. The 16-bit number at byte 4 counts the records, which start at
// byte 12 and take 16 bytes each: tag, checksum, offset, length. The second record is thus at 28,
// with its offset field at 36. A tag that isn't found throws, which fails the test that asked.
TableRecord table(const std::string& font, const char* tag) {
    for (size_t i = 0; i < half(font, 4); ++i) {
        size_t rec = 12 + 16 * i;
        if (font.compare(rec, 4, tag) == 0) return {word(font, rec + 4), word(font, rec + 8), word(font, rec + 12)};
    }
    throw std::runtime_error(std::string("no table ") + tag);
}
// Adds up big-endian 32-bit words, wrapping at 2^32, as font checksums are defined. A last word
// cut short by len is filled with zeros, even where other bytes follow it in the file: with len 6
// the second word is bytes 4 and 5, then two zeros.
uint32_t sum(const std::string& b, size_t at, size_t len) {
    uint32_t s = 0;
    for (size_t i = 0; i < len; i += 4) {
        uint32_t w = 0;
        for (size_t k = 0; k < 4; ++k) w = (w << 8) | (i + k < len ? uint8_t(b[at + i + k]) : 0u);
        s += w;
    }
    return s;
}

struct Line {
    std::string text;
    float size;
};

// The description screen's lines and their x, read from the scene's source so the check follows
// the text the game really shows.
std::vector<Line> description_lines(float* x) {
    std::string src = slurp(std::string(QUORVEL_SOURCE_DIR) + "/scenes/menu/Description_screen.cpp");
    std::smatch m;
    // Without a match *x keeps the caller's value; the test starts it at 0 and then requires more
    // than 0, so a renamed constant is noticed.
    if (std::regex_search(src, m, std::regex("kLinesX\\s*=\\s*([0-9.]+)f"))) *x = std::stof(m[1]);
    std::vector<Line> lines;
    // Matches rows such as {"Some text", 120.0f, 30.0f}, keeping the text and the second number,
    // which is the size. A row written in another form is skipped silently, which is why the test
    // insists on an exact count.
    std::regex row("\\{\"([^\"]+)\",\\s*[0-9.]+f,\\s*([0-9.]+)f\\}");
    for (std::sregex_iterator it(src.begin(), src.end(), row), end; it != end; ++it)
        lines.push_back({(*it)[1], std::stof((*it)[2])});
    return lines;
}

TEST(Font, DescriptionLinesFitTheScreen) {
    float x = 0;
    std::vector<Line> lines = description_lines(&x);
    ASSERT_EQ(lines.size(), 9u) << "the description's line table was not found";
    ASSERT_GT(x, 0.f);
    ASSERT_EQ(TTF_Init(), 0);
    const std::string font = std::string(QUORVEL_ASSETS_DIR) + "/" + content::kFontName;
    for (const Line& line : lines) {
        // The size is fixed when a font is opened, so each line opens its own; a fractional size
        // is cut to a whole number.
        TTF_Font* f = TTF_OpenFont(font.c_str(), int(line.size));
        ASSERT_NE(f, nullptr) << font;
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(f, line.text.c_str(), &w, &h), 0);
        TTF_CloseFont(f);
        // centred at x on a 768-wide screen, with a margin of 8 on each side
        EXPECT_GE(x - w / 2.0, 8.0) << line.text << " is " << w << " wide";
        EXPECT_LE(x + w / 2.0, 760.0) << line.text << " is " << w << " wide";
    }
    TTF_Quit();
}

TEST(Font, TighteningMovesLettersCloserAndKeepsTheFontValid) {
    const std::string original = slurp(QUORVEL_COMIC_NEUE);
    ASSERT_FALSE(original.empty());
    const std::string tight = content::tighten_font(original, 40);
    ASSERT_EQ(tight.size(), original.size());

    // Bytes 18 and 19 of head hold the units per em. The 40 given to tighten_font is in
    // thousandths of that: 40 units for an em of 1000.
    uint32_t em = half(original, table(original, "head").offset + 18);
    TableRecord hmtx = table(tight, "hmtx");
    // Bytes 34 and 35 of hhea count the full entries at the start of hmtx, each four bytes: the
    // advance, then the left side bearing.
    uint32_t metrics = half(tight, table(tight, "hhea").offset + 34);
    int narrower = 0;
    for (uint32_t g = 0; g < metrics; ++g) {
        // One offset serves both fonts, as tightening must not move tables. With an em of 1000 an
        // advance of 600 has to become 560 or 400. For an advance below 40 the unsigned
        // subtraction wraps round to a huge number, so only the two-thirds result can match.
        uint32_t before = half(original, hmtx.offset + 4 * g), after = half(tight, hmtx.offset + 4 * g);
        if (before == 0)
            EXPECT_EQ(after, 0u) << "glyph " << g << " had no advance";
        else
            EXPECT_TRUE(after == before - em * 40 / 1000 || after == before * 2 / 3) << "glyph " << g;
        EXPECT_EQ(half(tight, hmtx.offset + 4 * g + 2), half(original, hmtx.offset + 4 * g + 2)) << "side bearing";
        narrower += after < before;
    }
    // Guards against a loop that compared nothing, as it would if the count of metrics were zero.
    EXPECT_GT(narrower, 100);
    // every byte outside hmtx and head's checksum adjustment is untouched
    TableRecord head = table(tight, "head");
    // The directory records are left out because a changed table needs a new checksum there; the
    // 12 header bytes before them are still compared.
    for (size_t i = 0; i < tight.size(); ++i) {
        bool metrics_bytes = i >= hmtx.offset && i < hmtx.offset + hmtx.length;
        bool adjustment = i >= head.offset + 8 && i < head.offset + 12;
        bool records = i >= 12 && i < 12 + 16 * half(tight, 4);
        if (!metrics_bytes && !adjustment && !records && tight[i] != original[i]) FAIL() << "byte " << i << " changed";
    }
    EXPECT_EQ(hmtx.checksum, sum(tight, hmtx.offset, hmtx.length));
    // The adjustment field is chosen so that the whole file, field included, sums to this
    // constant. A checksum left stale in any record would be absorbed by it, hence the separate
    // check of hmtx above.
    EXPECT_EQ(sum(tight, 0, tight.size()), 0xB1B0AFBAu) << "head.checkSumAdjustment";
}

TEST(Font, UnreadableFontsAreRefused) {
    const std::string original = slurp(QUORVEL_COMIC_NEUE);
    std::string table_past_end = original;
    // the first table's offset points past the end of the file
    for (int k = 0; k < 4; ++k) table_past_end[12 + 8 + k] = char(0x7f);
    // Each case stops the reading at a different depth: 40 bytes hold the header, one whole record
    // and 12 bytes of the second, while the last case keeps every record but none of the tables
    // they point to.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"header only", original.substr(0, 12)},
        {"cut in the table records", original.substr(0, 40)},
        {"table past the end", table_past_end},
        {"cut after the records", original.substr(0, 12 + 16 * half(original, 4))},
    };
    for (const auto& c : cases) EXPECT_THROW(content::tighten_font(c.second, 40), std::runtime_error) << c.first;
}

}  // namespace
