// Basic value types of the engine: points, sizes, rectangles, colours and 2D affine transforms.
// Design space: 768 x 1024, origin bottom-left, y up.
#pragma once

#include <cmath>
#include <cstdint>

namespace pf {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
};

// Axis-aligned rectangle. Edges are inclusive: a point on the edge is inside, and two rectangles
// that only touch intersect. A zero-size rectangle still contains its own origin.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
};

// Where the view lies in a window of some pixels. The design area (0, 0, design size) keeps its
// shape on every screen: scaled uniformly, as large as the window allows, and centred. The part
// of design space that shows grows around it to the window's shape, up to the bleed box (the
// area with the view's bleed added on each side); the rest of the window is bars. What shows
// outside the area is the bleed: only bleeding nodes (Node::setBleeds) are drawn there, and a
// touch that begins there or on a bar does nothing (Director::queueWindowTouch).
struct ViewFit {
    // Window pixels per design unit; 0 for a window with no pixels (nothing shows).
    float scale = 0.f;
    // The design area, and the part of design space that shows (it holds the area whole).
    Rect area;
    Rect shown;
    // Where `shown` lies in the window, in whole pixels from its top-left corner.
    int left = 0, top = 0, width = 0, height = 0;

    // A window pixel (origin top-left, y down) in design space (origin bottom-left, y up).
    Vec2 toDesign(float px, float py) const;
    // A design point in window pixels.
    Vec2 toWindow(Vec2 p) const;
    // Whether a window pixel lies on the design area (not on the bleed nor on a bar).
    bool onArea(float px, float py) const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
};

// 2D affine transform: [a c tx; b d ty; 0 0 1], applied to column vectors.
struct Affine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Affine identity() { return Affine{}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: first o, then this.
    constexpr Affine operator*(const Affine& o) const {
        return Affine{a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                      b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    // The inverse; a singular transform (a scale of 0 somewhere) yields all-NaN, so that any
    // point converted through it is inside no rectangle.
    Affine inverted() const {
        float det = determinant();
        if (det == 0.f || !std::isfinite(det)) {
            float n = std::nanf("");
            return Affine{n, n, n, n, n, n};
        }
        float id = 1.f / det;
        return Affine{d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

// The axis-aligned box of a rectangle after a transform.
Rect transformRect(const Rect& r, const Affine& t);

}  // namespace pf
