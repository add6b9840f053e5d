// Pictures for every backend: a PNG decoded by the core, trimmed to the box of its pixels that
// are not transparent black, and a small one packed with others into shared pages, so that a
// transparent border costs no filling and the quads of one page join one draw call. A backend
// gives only textures of pixels (createTexture, updateTexture).
#include <algorithm>
#include <cstring>

#include "pf/backend.h"
#include "platform/core/png_codec.h"

namespace pf::backend {

namespace {

// A decoded picture, ready to be uploaded: the box of it that is kept (x, y, w, h in its pixels),
// a small one already with the one-pixel border its page needs (each edge repeated), a big one as
// its rows.
struct Decoded : DecodedPicture {
    std::vector<uint8_t> pixels;
    bool padded = false;
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    bool opaque = false;
    std::vector<uint8_t> source;  // the file, where the backend keeps it
};

// A picture stored in a page, or the box a trimmed picture keeps in a texture of its own: `page`
// names where it is drawn from and the uv rectangle says where it lies there.
struct StoredPicture : TextureHandle {
    std::shared_ptr<TextureHandle> store;
};

// The rows of a w x h picture with a one-pixel border repeating its edges, so filtering at its
// edges in a page never reads a neighbour.
std::vector<uint8_t> withBorder(const std::vector<uint8_t>& rgba, int w, int h) {
    const int pw = w + 2, ph = h + 2;
    std::vector<uint8_t> out(static_cast<std::size_t>(pw) * ph * 4);
    const std::size_t pitch = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < ph; ++y) {
        const uint8_t* row = &rgba[static_cast<std::size_t>(std::clamp(y - 1, 0, h - 1)) * pitch];
        uint8_t* dst = &out[static_cast<std::size_t>(y) * pw * 4];
        std::memcpy(dst + 4, row, pitch);
        std::memcpy(dst, row, 4);
        std::memcpy(dst + static_cast<std::size_t>(pw - 1) * 4, row + pitch - 4, 4);
    }
    return out;
}

// The rows inside a bordered picture (w x h without its border).
std::vector<uint8_t> withoutBorder(const std::vector<uint8_t>& padded, int w, int h) {
    std::vector<uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    const std::size_t pitch = static_cast<std::size_t>(w) * 4, paddedPitch = pitch + 8;
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * pitch],
                    &padded[(static_cast<std::size_t>(y) + 1) * paddedPitch + 4], pitch);
    return out;
}

// The box of a picture worth keeping: its pixels that are not transparent black, with one pixel
// more on each side where the picture goes on (those are transparent black too, so filtering at
// the box's edge reads what it read in the whole picture), and whether every pixel is opaque;
// found a row at a time as the rows are decoded. A picture with nothing in it keeps its top-left
// pixel.
struct BoxScan {
    int w = 0, h = 0;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool opaque = true;

    BoxScan(int width, int height) : w(width), h(height), x0(width), y0(height) {}

    void row(const uint8_t* row, int y) {
        if (opaque)
            for (int x = 0; x < w; ++x)
                if (row[static_cast<std::size_t>(x) * 4 + 3] != 255) {
                    opaque = false;
                    break;
                }
        auto clear = [row](int x) {
            const uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            return (p[0] | p[1] | p[2] | p[3]) == 0;
        };
        int first = 0;
        while (first < w && clear(first)) ++first;
        if (first == w) return;
        int last = w - 1;
        while (clear(last)) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        if (y0 == h) y0 = y;
        y1 = y;
    }

    // After the last row: the box.
    void finish() {
        if (x1 < 0) {
            x0 = y0 = 0;
            x1 = y1 = 0;
            return;
        }
        x0 = std::max(0, x0 - 1);
        y0 = std::max(0, y0 - 1);
        x1 = std::min(w - 1, x1 + 1);
        y1 = std::min(h - 1, y1 + 1);
    }
};

// A decoded picture kept as its box: trimmed, bordered if it is to share a page, with its file
// where the backend keeps files.
std::shared_ptr<Decoded> prepared(std::vector<uint8_t> rgba, BoxScan box, const uint8_t* data, std::size_t size,
                                  bool keepSource) {
    const int w = box.w, h = box.h;
    auto out = std::make_shared<Decoded>();
    out->width = w;
    out->height = h;
    box.finish();
    out->boxX = box.x0;
    out->boxY = box.y0;
    out->boxW = box.x1 - box.x0 + 1;
    out->boxH = box.y1 - box.y0 + 1;
    if (out->boxW != w || out->boxH != h) {  // only the box is kept
        std::vector<uint8_t> kept(static_cast<std::size_t>(out->boxW) * out->boxH * 4);
        for (int y = 0; y < out->boxH; ++y)
            std::memcpy(&kept[static_cast<std::size_t>(y) * out->boxW * 4],
                        &rgba[(static_cast<std::size_t>(box.y0 + y) * w + box.x0) * 4],
                        static_cast<std::size_t>(out->boxW) * 4);
        rgba.swap(kept);
    }
    // A trimmed picture has transparent pixels; a whole one is opaque if each of its pixels is.
    out->opaque = out->boxW == w && out->boxH == h && box.opaque;
    out->padded = out->boxW <= Drawing::kPackedSide && out->boxH <= Drawing::kPackedSide;
    out->pixels = out->padded ? withBorder(rgba, out->boxW, out->boxH) : std::move(rgba);
    out->bytes = out->pixels.size();
    if (keepSource) out->source.assign(data, data + size);
    return out;
}

}  // namespace

namespace detail {

// The pages being filled and, where the backend keeps files, what each picture was made from.
class PicturePages {
public:
    // Places a picture given with its one-pixel border into the open page (or a new one): shelf
    // packing, pictures side by side along a shelf, shelves one above the other, a new page when
    // the page is full. A page lives as long as a picture in it. Null if there is no room.
    std::shared_ptr<StoredPicture> pack(Drawing& d, const uint8_t* padded, int w, int h, int& x, int& y) {
        const int side = Drawing::kPageSide, pw = w + 2, ph = h + 2;
        std::shared_ptr<TextureHandle> page = openPage_.lock();
        if (page && shelfX_ + pw > side) {
            shelfY_ += shelfH_;
            shelfX_ = 0;
            shelfH_ = 0;
        }
        if (!page || shelfY_ + ph > side) {
            page = d.createTexture(side, side, nullptr);
            if (!page) return nullptr;
            openPage_ = page;
            pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [](const auto& p) { return p.expired(); }),
                         pages_.end());
            pages_.push_back(page);
            shelfX_ = shelfY_ = shelfH_ = 0;
        }
        if (!d.updateTexture(*page, shelfX_, shelfY_, pw, ph, padded)) return nullptr;
        auto t = std::make_shared<StoredPicture>();
        t->store = page;
        t->page = page.get();
        const float s = static_cast<float>(side);
        t->u0 = static_cast<float>(shelfX_ + 1) / s;
        t->v0 = static_cast<float>(shelfY_ + 1) / s;
        t->u1 = static_cast<float>(shelfX_ + 1 + w) / s;
        t->v1 = static_cast<float>(shelfY_ + 1 + h) / s;
        x = shelfX_;
        y = shelfY_;
        shelfX_ += pw;
        shelfH_ = std::max(shelfH_, ph);
        return t;
    }

    int pages() const {
        int n = 0;
        for (const auto& p : pages_)
            if (!p.expired()) ++n;
        return n;
    }

    // A picture made from `source`, whose pixels lie at (x, y) of `store` (with their border
    // when `padded`).
    void remember(const std::shared_ptr<TextureHandle>& picture, const std::shared_ptr<TextureHandle>& store, int x,
                  int y, bool padded, std::vector<uint8_t> source) {
        // Forget the pictures already released once the list has doubled since the last look.
        if (kept_.size() >= 2 * keptAtPrune_ + 64) {
            kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [](const Kept& k) { return k.picture.expired(); }),
                        kept_.end());
            keptAtPrune_ = kept_.size();
        }
        kept_.push_back(Kept{picture, store, x, y, padded, std::move(source)});
    }

    void refill(Drawing& d) {
        for (const Kept& k : kept_) {
            std::shared_ptr<TextureHandle> picture = k.picture.lock(), store = k.store.lock();
            if (!picture || !store) continue;
            std::shared_ptr<DecodedPicture> again = d.decodePicture(k.source.data(), k.source.size());
            auto* p = dynamic_cast<Decoded*>(again.get());
            if (!p) continue;
            if (k.padded && p->padded)
                d.updateTexture(*store, k.x, k.y, p->boxW + 2, p->boxH + 2, p->pixels.data());
            else if (!k.padded && p->padded)
                d.updateTexture(*store, 0, 0, p->boxW, p->boxH, withoutBorder(p->pixels, p->boxW, p->boxH).data());
            else
                d.updateTexture(*store, 0, 0, p->boxW, p->boxH, p->pixels.data());
        }
    }

private:
    struct Kept {
        std::weak_ptr<TextureHandle> picture, store;
        int x, y;
        bool padded;
        std::vector<uint8_t> source;
    };
    std::weak_ptr<TextureHandle> openPage_;
    int shelfY_ = 0, shelfH_ = 0, shelfX_ = 0;
    std::vector<std::weak_ptr<TextureHandle>> pages_;
    std::vector<Kept> kept_;
    std::size_t keptAtPrune_ = 0;
};

}  // namespace detail

Drawing::Drawing() : pages_(std::make_unique<detail::PicturePages>()) {}
Drawing::~Drawing() = default;

int Drawing::atlasPages() const { return pages_->pages(); }

// The one decoder's limits: the header checked before anything is allocated, and no picture
// larger than one texture may be.
std::size_t Drawing::largestPicture() const {
    const auto side = static_cast<std::size_t>(std::max(1, maxTextureSide()));
    return std::min(png::kMaxPixels, side * side);
}

bool Drawing::fitsATexture(int w, int h) {
    const auto side = static_cast<std::size_t>(std::max(1, maxTextureSide()));
    if (w > 0 && h > 0 && static_cast<std::size_t>(w) <= side && static_cast<std::size_t>(h) <= side) return true;
    pictureRefused("picture too large");
    return false;
}

std::shared_ptr<DecodedPicture> Drawing::decodePicture(const uint8_t* data, std::size_t size) {
    if (!data || size == 0) return nullptr;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    if (!png::decode(data, size, rgba, w, h, error, largestPicture())) {
        pictureRefused(error);
        return nullptr;
    }
    if (!fitsATexture(w, h)) return nullptr;
    BoxScan box(w, h);
    for (int y = 0; y < h; ++y) box.row(&rgba[static_cast<std::size_t>(y) * w * 4], y);
    return prepared(std::move(rgba), box, data, size, keepsSources());
}

struct DecodeInTurns::Impl {
    Drawing& drawing;
    const uint8_t* data;
    std::size_t size;
    png::RowDecoder decoder;
    BoxScan box;  // of the rows decoded so far
    std::shared_ptr<DecodedPicture> result;
    bool over = false;

    Impl(Drawing& d, const uint8_t* bytes, std::size_t n, std::size_t maxPixels)
        : drawing(d), data(bytes), size(n), decoder(bytes, n, maxPixels), box(decoder.width(), decoder.height()) {}
};

DecodeInTurns::DecodeInTurns(Drawing& drawing, const uint8_t* data, std::size_t size)
    : impl_(std::make_unique<Impl>(drawing, data, size, drawing.largestPicture())) {
    // Its size is in its header: one that cannot be a texture is refused before any row.
    if (!impl_->decoder.failed()) impl_->over = !drawing.fitsATexture(impl_->decoder.width(), impl_->decoder.height());
}
DecodeInTurns::~DecodeInTurns() = default;

bool DecodeInTurns::turn() {
    Impl& t = *impl_;
    if (t.over) return false;
    png::RowDecoder& dec = t.decoder;
    const int from = dec.rowsDecoded();
    const auto rows =
        static_cast<int>(std::max<std::size_t>(1, kTurnPixels / static_cast<std::size_t>(std::max(1, dec.width()))));
    if (!dec.decodeRows(rows)) {
        t.drawing.pictureRefused(dec.error());
        t.over = true;
        return false;
    }
    for (int y = from; y < dec.rowsDecoded(); ++y) t.box.row(dec.row(y), y);
    if (!dec.done()) return true;
    t.result = prepared(dec.takePixels(), t.box, t.data, t.size, t.drawing.keepsSources());
    t.over = true;
    return false;
}

std::shared_ptr<DecodedPicture> DecodeInTurns::take() { return std::move(impl_->result); }

std::unique_ptr<DecodeInTurns> Drawing::beginDecode(const uint8_t* data, std::size_t size) {
    if (!data || size == 0) return nullptr;
    return std::unique_ptr<DecodeInTurns>(new DecodeInTurns(*this, data, size));
}

std::shared_ptr<TextureHandle> Drawing::upload(DecodedPicture& picture) {
    auto* d = dynamic_cast<Decoded*>(&picture);
    if (!d || d->pixels.empty()) return nullptr;
    const bool trimmed = d->boxW != d->width || d->boxH != d->height;
    std::shared_ptr<TextureHandle> out, store;
    int x = 0, y = 0;
    bool inPage = false;
    if (d->padded && kPageSide <= maxTextureSide()) {
        if (auto packed = pages_->pack(*this, d->pixels.data(), d->boxW, d->boxH, x, y)) {
            store = packed->store;
            out = packed;
            inPage = true;
        }
    }
    if (!out) {  // big, or no room for a page: a texture of its own
        store = d->padded ? createTexture(d->boxW, d->boxH, withoutBorder(d->pixels, d->boxW, d->boxH).data())
                          : createTexture(d->boxW, d->boxH, d->pixels.data());
        if (!store) return nullptr;
        out = store;
        if (trimmed) {
            // Its box is a page of its own, so the renderer maps its quads into it.
            auto stored = std::make_shared<StoredPicture>();
            stored->store = store;
            stored->page = store.get();
            out = stored;
        }
    }
    out->width = d->width;
    out->height = d->height;
    if (trimmed) {
        const float w = static_cast<float>(d->width), h = static_cast<float>(d->height);
        out->boxU0 = static_cast<float>(d->boxX) / w;
        out->boxV0 = static_cast<float>(d->boxY) / h;
        out->boxU1 = static_cast<float>(d->boxX + d->boxW) / w;
        out->boxV1 = static_cast<float>(d->boxY + d->boxH) / h;
    }
    out->opaque = d->opaque;
    if (!d->source.empty()) pages_->remember(out, store, x, y, inPage, std::move(d->source));
    return out;
}

std::shared_ptr<TextureHandle> Drawing::loadImage(const uint8_t* data, std::size_t size) {
    std::shared_ptr<DecodedPicture> picture = decodePicture(data, size);
    return picture ? upload(*picture) : nullptr;
}

void Drawing::refillPictures() { pages_->refill(*this); }

void Drawing::drawFitted(const TextureHandle& t, const Vertex* v, int quadCount, Blend blend) {
    std::vector<Vertex> fitted, around;
    const bool clearMatters = t.trimmed() && !keepsBelowUnderClear(blend);
    for (int i = 0; i < quadCount; ++i) {
        Vertex m[4], ring[16];
        int rings = 0;
        if (fitQuad(t, v + i * 4, m, clearMatters ? ring : nullptr, &rings)) fitted.insert(fitted.end(), m, m + 4);
        around.insert(around.end(), ring, ring + 4 * rings);
    }
    if (!around.empty()) drawQuads(nullptr, around.data(), static_cast<int>(around.size() / 4), blend);
    if (!fitted.empty() && t.page) drawQuads(t.page, fitted.data(), static_cast<int>(fitted.size() / 4), blend);
}

}  // namespace pf::backend
