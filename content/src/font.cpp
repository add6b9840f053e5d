/*
 * Narrows the horizontal advances of an sfnt font held in a string, then repairs the checksums
 * that cover them. The table directory is walked first to find head, hhea and hmtx, the advances
 * are edited in place, and the sums come last because they must cover the final bytes. The size of
 * the font and the position of its tables stay the same.
 */
#include "font.h"

#include <cstdint>
#include <stdexcept>

namespace content {

const int kFontTightening = 40;

namespace {

uint32_t get16(const std::string& b, size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("font is cut short");
    return (uint32_t(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]);
}
uint32_t get32(const std::string& b, size_t at) { return (get16(b, at) << 16) | get16(b, at + 2); }
// Has no bounds check, unlike get16, so a caller must already know that both bytes lie inside the
// string.
void put16(std::string& b, size_t at, uint32_t v) {
    b[at] = char((v >> 8) & 0xff);
    b[at + 1] = char(v & 0xff);
}
void put32(std::string& b, size_t at, uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xffff);
}

// The OpenType checksum: the sum of big-endian 32-bit words, the last one padded with zeros.
uint32_t checksum(const std::string& b, size_t at, size_t len) {
    uint32_t sum = 0;
    for (size_t i = 0; i < len; i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < len ? uint8_t(b[at + i + k]) : 0u);
        sum += word;
    }
    return sum;
}

struct Table {
    size_t record = 0, offset = 0, length = 0;
    bool found = false;
};

}  // namespace

std::string tighten_font(const std::string& font, int per_mille) {
    std::string out = font;
    size_t tables = get16(out, 4);
    Table head, hhea, hmtx;
    for (size_t i = 0; i < tables; ++i) {
        size_t rec = 12 + 16 * i;
        uint32_t tag = get32(out, rec);
        Table t{rec, get32(out, rec + 8), get32(out, rec + 12), true};
        if (t.offset + t.length > out.size()) throw std::runtime_error("font table lies outside the file");
        if (tag == 0x68656164)
            head = t;  // 'head'
        else if (tag == 0x68686561)
            hhea = t;  // 'hhea'
        else if (tag == 0x686d7478)
            hmtx = t;  // 'hmtx'
    }
    // The minimum lengths cover the fixed offsets used below: 8 and 18 in head, 34 in hhea.
    if (!head.found || !hhea.found || !hmtx.found || head.length < 54 || hhea.length < 36)
        throw std::runtime_error("font has no head, hhea or hmtx table");

    uint32_t units_per_em = get16(out, head.offset + 18);
    uint32_t metrics = get16(out, hhea.offset + 34);
    if (metrics * 4 > hmtx.length) throw std::runtime_error("font's hmtx is shorter than hhea says");
    // With 1000 units per em and 40 thousandths, by is 40: an advance of 600 becomes 560, while 50
    // stops at its floor of 33.
    uint32_t by = units_per_em * uint32_t(per_mille) / 1000;
    for (uint32_t g = 0; g < metrics; ++g) {
        size_t at = hmtx.offset + 4 * g;
        uint32_t advance = get16(out, at);
        if (advance == 0) continue;
        uint32_t floor = advance * 2 / 3;
        // Testing advance > by first keeps the unsigned subtraction from wrapping round.
        put16(out, at, advance > by && advance - by > floor ? advance - by : floor);
    }

    put32(out, hmtx.record + 4, checksum(out, hmtx.offset, hmtx.length));
    // The adjustment field must be zero while head and then the whole file are summed.
    put32(out, head.offset + 8, 0);
    put32(out, head.record + 4, checksum(out, head.offset, head.length));
    put32(out, head.offset + 8, 0xB1B0AFBAu - checksum(out, 0, out.size()));
    return out;
}

}  // namespace content
