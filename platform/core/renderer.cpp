// Batches quads by texture and blend for the drawing backend, skipping those off the view.
#include "pf/renderer.h"

namespace pf {

// Corners go in the order top left, top right, bottom right, bottom left, with v0 on the top edge.
// Passing v0 = 1 and v1 = 0, as RenderTarget::draw does, therefore flips the picture vertically.
void Renderer::quad(backend::TextureHandle* tex, float w, float h, const Affine& m, Color4B c, float u0, float v0,
                    float u1, float v1, backend::Blend blend) {
    if (c.a == 0) return;  // fully transparent: nothing to draw
    Vec2 tl = m.apply({0, h}), tr = m.apply({w, h}), br = m.apply({w, 0}), bl = m.apply({0, 0});
    backend::Vertex v[4] = {
        {tl.x, tl.y, u0, v0, c.r, c.g, c.b, c.a},
        {tr.x, tr.y, u1, v0, c.r, c.g, c.b, c.a},
        {br.x, br.y, u1, v1, c.r, c.g, c.b, c.a},
        {bl.x, bl.y, u0, v1, c.r, c.g, c.b, c.a},
    };
    quads(tex, v, 1, blend);
}

// Touching edges count as showing: with bounds from 0 to 100, a box starting at x = 100 passes.
// Bounds without area let everything through, and the cut is not considered here.
bool Renderer::mayShow(const Rect& box) const {
    if (bounds_.size.width <= 0 || bounds_.size.height <= 0) return true;
    return box.origin.x <= bounds_.origin.x + bounds_.size.width && box.origin.x + box.size.width >= bounds_.origin.x &&
           box.origin.y <= bounds_.origin.y + bounds_.size.height && box.origin.y + box.size.height >= bounds_.origin.y;
}

namespace {
// Whether a quad lies wholly outside a rectangle (an empty one holds everything).
bool outside(const Rect& r, const backend::Vertex* q) {
    if (r.size.width <= 0 || r.size.height <= 0) return false;
    float x0 = r.origin.x, y0 = r.origin.y;
    float x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    // A quad is outside only if all four corners lie beyond the same side. A rotated quad near a
    // corner of the rectangle may be kept although none of it shows, but one that overlaps is not
    // dropped.
    bool left = true, right = true, below = true, above = true;
    for (int i = 0; i < 4; ++i) {
        left = left && q[i].x < x0;
        right = right && q[i].x > x1;
        below = below && q[i].y < y0;
        above = above && q[i].y > y1;
    }
    return left || right || below || above;
}
}  // namespace

bool Renderer::offView(const backend::Vertex* q) const {
    return outside(bounds_, q) || (cutting() && outside(cut(), q));
}

void Renderer::setArea(const Rect& area) {
    area_ = area;
    followCut();
}

void Renderer::followCut() {
    const bool cut = cutting();
    const Rect& to = this->cut();
    // While cutting stays off, a different rectangle is no change, which spares a needless flush.
    if (cut == cut_ && (!cut || (to.origin == cutTo_.origin && to.size == cutTo_.size))) return;
    // Quads already batched were queued under the old clip and must be drawn before the backend
    // gets the new one.
    flush();
    cut_ = cut;
    cutTo_ = cut ? to : Rect();
    if (drawing_) drawing_->setClip(cut_, cutTo_);
}

void Renderer::append(backend::TextureHandle* drawn, backend::Blend blend, const backend::Vertex* q) {
    // A batch has one texture and one blend. Textures A, A, B, A under the same blend take three
    // draws, since order is kept rather than sorted.
    if (!batch_.empty() && (drawn != batchTex_ || !(blend == batchBlend_))) flush();
    batchTex_ = drawn;
    batchBlend_ = blend;
    // The vertices are copied, so quads() can pass its local arrays.
    batch_.insert(batch_.end(), q, q + 4);
    ++quads_;
}

void Renderer::quads(backend::TextureHandle* tex, const backend::Vertex* v, int count, backend::Blend blend) {
    if (count <= 0 || !v) return;
    // Pictures packed into one page batch under that page, so neighbours on it can share a draw.
    backend::TextureHandle* drawn = tex && tex->page ? tex->page : tex;
    const bool mapped = tex && tex->mapped();
    const bool mayReplace = tex && tex->opaque && blend == backend::Blend{};
    // Around a trimmed picture's box every pixel is transparent black: under most blends that
    // changes nothing and is not drawn; under the others it is drawn untextured in that colour.
    const bool clearMatters = tex && tex->trimmed() && !backend::keepsBelowUnderClear(blend);
    followCut();
    for (int i = 0; i < count; ++i) {
        const backend::Vertex* q = v + i * 4;
        if (offView(q)) {
            ++culled_;
            continue;
        }
        backend::Blend b = blend;
        // Replacing is chosen quad by quad: a single corner with alpha 254 keeps the normal blend,
        // and the change of blend ends the batch.
        if (mayReplace && q[0].a == 255 && q[1].a == 255 && q[2].a == 255 && q[3].a == 255) b = backend::kReplace;
        if (!mapped) {
            append(drawn, b, q);
            continue;
        }
        backend::Vertex m[4], ring[16];
        int rings = 0;
        // The ring is requested only when the clear border matters; otherwise the null pointer
        // leaves just the fitted picture. There is space for four ring quads of four vertices.
        bool fits = backend::fitQuad(*tex, q, m, clearMatters ? ring : nullptr, &rings);
        for (int k = 0; k < rings; ++k) append(nullptr, b, ring + 4 * k);
        // A quad counts as culled only if neither picture nor ring was appended.
        if (fits)
            append(drawn, b, m);
        else if (rings == 0)
            ++culled_;
    }
}

void Renderer::flush() {
    if (batch_.empty()) return;
    // The backend takes a count of quads, not vertices: 12 vertices are 3 quads. With no backend
    // the batch is simply dropped.
    if (drawing_) drawing_->drawQuads(batchTex_, batch_.data(), static_cast<int>(batch_.size() / 4), batchBlend_);
    batch_.clear();
    batchTex_ = nullptr;
}

}  // namespace pf
