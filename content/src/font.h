// The game's font: Comic Neue, its letters set closer together so that the description screen's
// longest lines fit the 768-wide screen at their point size.
#pragma once

#include <string>

namespace content {

// How much closer, in thousandths of an em, every letter is set to the next one.
extern const int kFontTightening;

// Returns the OpenType/TrueType font in `font` with every nonzero advance width (hmtx) reduced by
// `per_mille` thousandths of an em (never below two thirds of the advance), the table checksums
// and head.checkSumAdjustment recomputed. The letter shapes are untouched. Throws
// std::runtime_error on a font it cannot read.
std::string tighten_font(const std::string& font, int per_mille);

}  // namespace content
