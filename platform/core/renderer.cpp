// Batches quads by texture and blend for the drawing backend.
#include "pf/renderer.h"

namespace pf {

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

void Renderer::quads(backend::TextureHandle* tex, const backend::Vertex* v, int count, backend::Blend blend) {
    if (count <= 0 || !v) return;
    if (!batch_.empty() && (tex != batchTex_ || !(blend == batchBlend_))) flush();
    batchTex_ = tex;
    batchBlend_ = blend;
    batch_.insert(batch_.end(), v, v + count * 4);
    quads_ += count;
}

void Renderer::flush() {
    if (batch_.empty()) return;
    if (drawing_) drawing_->drawQuads(batchTex_, batch_.data(), static_cast<int>(batch_.size() / 4), batchBlend_);
    batch_.clear();
    batchTex_ = nullptr;
}

}  // namespace pf
