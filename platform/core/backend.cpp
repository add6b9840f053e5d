// Helpers shared by every backend: GL blend codes, window <-> design space, the current platform.
#include "pf/backend.h"

#include <algorithm>
#include <cmath>

#include "pf/director.h"
#include "platform/core/engine_state.h"

namespace pf::backend {

// Gives the drawing backends shared helpers: GL blend numbers, quads cut to a trimmed picture, and
// points converted between window and design space. For a quad, fitQuad asks `within` which part
// falls in the texture's box, rebuilds that part with pointAt and returns the border as clear
// pieces. The conversions ask the director for the fit at each call, so they follow the current
// view.
bool blendFactorFromGL(int gl, BlendFactor& out) {
    static const struct {
        int gl;
        BlendFactor f;
    } table[] = {
        {0, BlendFactor::Zero},       {1, BlendFactor::One},
        {768, BlendFactor::SrcColor}, {769, BlendFactor::OneMinusSrcColor},
        {770, BlendFactor::SrcAlpha}, {771, BlendFactor::OneMinusSrcAlpha},
        {772, BlendFactor::DstAlpha}, {773, BlendFactor::OneMinusDstAlpha},
        {774, BlendFactor::DstColor}, {775, BlendFactor::OneMinusDstColor},
    };
    for (const auto& row : table)
        if (row.gl == gl) {
            out = row.f;
            return true;
        }
    // For an unknown number `out` is left untouched.
    return false;
}

// With a clear source, all zeros, these three factors come to 1, so what lies below is kept whole.
// Zero, for example, would erase it, and there the transparent border matters.
bool keepsBelowUnderClear(Blend blend) {
    return blend.dst == BlendFactor::One || blend.dst == BlendFactor::OneMinusSrcAlpha ||
           blend.dst == BlendFactor::OneMinusSrcColor;
}

namespace {
float mix(float a, float b, float s) { return (1.f - s) * a + s * b; }  // exact at s = 0 and s = 1

uint8_t mixColour(uint8_t a, uint8_t b, float s) {
    // Equal values skip the float arithmetic and come back unchanged.
    if (a == b) return a;
    long c = std::lround(mix(static_cast<float>(a), static_cast<float>(b), s));
    return static_cast<uint8_t>(std::clamp(c, 0L, 255L));
}

// The point of a quad at s along its top edge and t down its left edge (bilinear, so the corners
// come back exactly), with the picture's own uv there.
Vertex pointAt(const Vertex* q, float s, float t) {
    const Vertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[3];
    Vertex p;
    p.x = mix(mix(tl.x, tr.x, s), mix(bl.x, br.x, s), t);
    p.y = mix(mix(tl.y, tr.y, s), mix(bl.y, br.y, s), t);
    // u is taken along the top edge only and v down the left edge only, so the picture's axes must
    // follow the quad's sides.
    p.u = mix(tl.u, tr.u, s);
    p.v = mix(tl.v, bl.v, t);
    p.r = mixColour(mixColour(tl.r, tr.r, s), mixColour(bl.r, br.r, s), t);
    p.g = mixColour(mixColour(tl.g, tr.g, s), mixColour(bl.g, br.g, s), t);
    p.b = mixColour(mixColour(tl.b, tr.b, s), mixColour(bl.b, br.b, s), t);
    p.a = mixColour(mixColour(tl.a, tr.a, s), mixColour(bl.a, br.a, s), t);
    return p;
}

// The part [from, to] of 0..1 along which a coordinate running from a to b lies within [lo, hi];
// false when none does.
bool within(float a, float b, float lo, float hi, float& from, float& to) {
    // A constant coordinate would divide by zero below; it lies inside for the whole length or not
    // at all.
    if (a == b) {
        from = 0.f;
        to = 1.f;
        return a >= lo && a <= hi;
    }
    // From 0 to 1 with limits 0.25 and 0.75 this gives 0.25 and 0.75. A mirrored run from 1 to 0
    // gives them in reverse, hence the swap.
    float x = (lo - a) / (b - a), y = (hi - a) / (b - a);
    if (x > y) std::swap(x, y);
    from = std::max(0.f, x);
    to = std::min(1.f, y);
    // Touching a limit in a single point counts as nothing.
    return from < to;
}

// Corners go top left, top right, bottom right, bottom left, as in the quads read by pointAt, with
// colour and alpha zero.
void piece(const Vertex* q, float s0, float t0, float s1, float t1, Vertex* out) {
    const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
    for (int c = 0; c < 4; ++c) {
        out[c] = pointAt(q, s[c], t[c]);
        out[c].u = out[c].v = 0.f;
        out[c].r = out[c].g = out[c].b = out[c].a = 0;
    }
}
}  // namespace

// `out` is filled only when the result is true. `ring` may be null; otherwise it needs room for 16
// vertices, as up to four pieces are written.
bool fitQuad(const TextureHandle& texture, const Vertex* q, Vertex* out, Vertex* ring, int* ringCount) {
    if (ringCount) *ringCount = 0;
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (texture.trimmed() && (!within(q[0].u, q[1].u, texture.boxU0, texture.boxU1, s0, s1) ||
                              !within(q[0].v, q[3].v, texture.boxV0, texture.boxV1, t0, t1))) {
        if (ring && ringCount) {
            // Nothing of the kept box is visible, so the whole quad becomes one clear piece.
            piece(q, 0, 0, 1, 1, ring);
            *ringCount = 1;
        }
        return false;
    }
    const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
    const float bw = texture.boxU1 - texture.boxU0, bh = texture.boxV1 - texture.boxV0;
    const float du = texture.u1 - texture.u0, dv = texture.v1 - texture.v0;
    for (int c = 0; c < 4; ++c) {
        Vertex p = pointAt(q, s[c], t[c]);
        // Moves u from the box to the texture's own range: with a box of 0.25..0.75 and a range of
        // 0.5..0.6, u = 0.5 becomes 0.55.
        p.u = texture.u0 + (p.u - texture.boxU0) / bw * du;
        p.v = texture.v0 + (p.v - texture.boxV0) / bh * dv;
        out[c] = p;
    }
    if (ring && ringCount) {
        int n = 0;
        // The top and bottom strips span the full width and the side strips only the height
        // between them, so no spot is covered twice.
        if (t0 > 0.f) piece(q, 0, 0, 1, t0, ring + 4 * n++);
        if (t1 < 1.f) piece(q, 0, t1, 1, 1, ring + 4 * n++);
        if (s0 > 0.f) piece(q, 0, t0, s0, t1, ring + 4 * n++);
        if (s1 < 1.f) piece(q, s1, t0, 1, t1, ring + 4 * n++);
        *ringCount = n;
    }
    return true;
}

Size designSize() { return Director::get().getWinSize(); }

ViewFit viewFit(int width, int height) { return Director::get().fitView(width, height); }

Vec2 windowToDesign(float px, float py, int windowW, int windowH) { return viewFit(windowW, windowH).toDesign(px, py); }

void designToWindow(Vec2 p, int windowW, int windowH, float& px, float& py) {
    Vec2 w = viewFit(windowW, windowH).toWindow(p);
    px = w.x;
    py = w.y;
}

Platform& current() { return pf::detail::engine().platform; }

}  // namespace pf::backend
