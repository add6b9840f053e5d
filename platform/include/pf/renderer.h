// The core's drawing front: nodes turn themselves into quads here; the renderer batches them for
// the drawing backend. Scenes do not use it directly.
#pragma once

#include <vector>

#include "pf/backend.h"
#include "pf/types.h"

namespace pf {

class Texture;

class Renderer {
public:
    explicit Renderer(backend::Drawing* d) : drawing_(d) {}
    backend::Drawing* drawing() const { return drawing_; }

    // A textured quad covering the rectangle (0, 0, w, h) of a node's space, mapped through
    // nodeToWorld; uv rectangle in 0..1 (v = 0 at the picture's top row).
    void quad(backend::TextureHandle* tex, float w, float h, const Affine& nodeToWorld, Color4B color, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1, backend::Blend blend = backend::Blend{});
    // Quads of 4 vertices each, uv in the picture's own 0..1. A picture packed into a page is
    // drawn as part of that page (uv mapped into it), so pictures of one page share a batch; an
    // opaque picture drawn at full opacity with the usual blend is drawn without blending; a
    // trimmed picture's quads are cut to the box it keeps (backend::fitQuad), so its transparent
    // border costs no filling.
    void quads(backend::TextureHandle* tex, const backend::Vertex* v, int count, backend::Blend blend);
    // Sends what is batched to the backend.
    void flush();

    // The area that shows, in vertex units (design space for the view, pixels for a target):
    // quads that lie wholly outside it are not drawn. Empty (the default): nothing is skipped.
    void setBounds(const Rect& r) { bounds_ = r; }
    const Rect& bounds() const { return bounds_; }
    // Whether a box given in vertex units can show.
    bool mayShow(const Rect& box) const;
    // The game's area, in vertex units (the view's frame sets it to the design area): while it
    // is set, what is drawn is cut to it (the backend's clip), except the subtrees of bleeding
    // nodes (Node::setBleeds), which are cut to the bounds. Empty: nothing is cut.
    void setArea(const Rect& area);
    const Rect& area() const { return area_; }
    // Node::visitWith marks the subtree of a bleeding node while it draws it.
    bool bleeding() const { return bleeding_; }
    void setBleeding(bool on) { bleeding_ = on; }
    // Pixels per vertex unit of the view being drawn (the view's fit): text is rasterised at it.
    void setPixelScale(float s) { pixelScale_ = s > 0 ? s : 1.f; }
    float pixelScale() const { return pixelScale_; }

    // Quads sent and quads skipped as off the view since the last reset (benchmarks).
    long quadCount() const { return quads_; }
    long culledCount() const { return culled_; }
    void resetCounters() { quads_ = culled_ = 0; }

private:
    bool offView(const backend::Vertex* q) const;
    // Whether quads are cut now, and to what (the area, or the bounds in a bleeding subtree);
    // the backend's clip follows it between batches.
    bool cutting() const { return area_.size.width > 0 && area_.size.height > 0; }
    const Rect& cut() const { return bleeding_ ? bounds_ : area_; }
    void followCut();
    void append(backend::TextureHandle* drawn, backend::Blend blend, const backend::Vertex* q);

    backend::Drawing* drawing_;
    backend::TextureHandle* batchTex_ = nullptr;
    backend::Blend batchBlend_;
    std::vector<backend::Vertex> batch_;
    Rect bounds_;
    Rect area_;
    bool bleeding_ = false;
    bool cut_ = false;  // the backend's clip is on, to cutTo_
    Rect cutTo_;
    float pixelScale_ = 1.f;
    long quads_ = 0;
    long culled_ = 0;
};

}  // namespace pf
