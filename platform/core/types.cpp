/*
 * Bounds a transformed rectangle with an upright one, from the extremes of its four moved corners.
 */
#include <algorithm>

#include "pf/types.h"

namespace pf {

Rect transformRect(const Rect& r, const Affine& t) {
    // All four corners are needed, since rotation, skew or a negative scale can make any of them
    // extreme.
    Vec2 p[4] = {t.apply({r.getMinX(), r.getMinY()}), t.apply({r.getMaxX(), r.getMinY()}),
                 t.apply({r.getMaxX(), r.getMaxY()}), t.apply({r.getMinX(), r.getMaxY()})};
    // Starting from a real corner, not 0, keeps the origin from stretching the box.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace pf
