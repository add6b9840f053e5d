// Fallback drawers: a drawer that has no real drawing yet draws a plain labelled tile. Each is a
// weak definition, replaced by the real drawing when one is linked in.
#include <algorithm>

#include "canvas.h"
#include "drawers.h"

namespace content {

void plain(cairo_t* cr, const Picture& p) {
    using namespace art;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    Color c = pastel(static_cast<int>(p.name.size()));
    rounded_rect(cr, 2, 2, p.w - 4, p.h - 4, std::min(p.w, p.h) * 0.2);
    soft(cr, c, 2);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_translate(cr, p.w / 2.0, p.h / 2.0);
    cairo_scale(cr, 1, -1);
    text(cr, p.name.substr(0, 14), 0, 0, std::max(8.0, std::min(p.w / 9.0, 28.0)), hex(0x553366), hex(0xffffff), 0);
    cairo_restore(cr);
}

#define CONTENT_WEAK(n) \
    __attribute__((weak)) void n(cairo_t* cr, const Picture& p) { plain(cr, p); }
CONTENT_DRAWERS(CONTENT_WEAK)
#undef CONTENT_WEAK

}  // namespace content
