// The PNG reader's bounds in any build: every read stays inside the buffer it was given (the
// buffer ends on a page that cannot be read, so a read past it crashes the test, sanitizer or
// not), and a file much shorter than its picture fails before the picture's memory is taken.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/png_codec.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (24 - 8 * i)));
}
void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}
// A w x h RGBA PNG whose rows are all the same colour, optionally interlaced.
Bytes png(uint32_t w, uint32_t h, bool interlaced = false) {
    Bytes raw;
    // Rows of (filter 0, pixels): the whole picture's, or each Adam7 pass's in turn.
    auto rows = [&raw](uint32_t width, uint32_t height) {
        if (width == 0) return;
        for (uint32_t y = 0; y < height; ++y) {
            raw.push_back(0);
            for (uint32_t x = 0; x < width; ++x) raw.insert(raw.end(), {200, 100, 50, 255});
        }
    };
    if (!interlaced) {
        rows(w, h);
    } else {
        const uint32_t x0[7] = {0, 4, 0, 2, 0, 1, 0}, dx[7] = {8, 8, 4, 4, 2, 2, 1};
        const uint32_t y0[7] = {0, 0, 4, 0, 2, 0, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
        for (int p = 0; p < 7; ++p)
            rows(w > x0[p] ? (w - x0[p] + dx[p] - 1) / dx[p] : 0, h > y0[p] ? (h - y0[p] + dy[p] - 1) / dy[p] : 0);
    }
    uLongf len = compressBound(static_cast<uLong>(raw.size()));
    Bytes z(len);
    compress2(z.data(), &len, raw.data(), static_cast<uLong>(raw.size()), 9);
    z.resize(len);
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

// `bytes` copied so that its last byte is the last one before a page that cannot be read.
class GuardedBuffer {
public:
    explicit GuardedBuffer(const Bytes& bytes) {
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        pages_ = (bytes.size() + page - 1) / page + 1;
        map_ = static_cast<uint8_t*>(
            ::mmap(nullptr, pages_ * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (map_ == MAP_FAILED) {
            map_ = nullptr;
            return;
        }
        ::mprotect(map_ + (pages_ - 1) * page, page, PROT_NONE);
        data_ = map_ + (pages_ - 1) * page - bytes.size();
        if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
        size_ = bytes.size();
        page_ = page;
    }
    ~GuardedBuffer() {
        if (map_) ::munmap(map_, pages_ * page_);
    }
    const uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    uint8_t* map_ = nullptr;
    uint8_t* data_ = nullptr;
    std::size_t size_ = 0, pages_ = 0, page_ = 0;
};

struct Cut {
    const char* what;
    std::size_t keep;  // bytes kept of the whole file (SIZE_MAX: all of it)
    bool decodes;
};

// Decodes `size` bytes at `data`, in one go or a band of `band` rows a call.
bool decodeInBands(const uint8_t* data, std::size_t size, int band, std::vector<uint8_t>& rgba, int& w, int& h,
                   std::string& error) {
    if (band == 0) return pf::png::decode(data, size, rgba, w, h, error);
    pf::png::RowDecoder decoder(data, size);
    while (!decoder.done())
        if (!decoder.decodeRows(band)) {
            error = decoder.error();
            return false;
        }
    w = decoder.width();
    h = decoder.height();
    rgba = decoder.takePixels();
    return true;
}

TEST(PngBounds, EveryReadStaysInsideTheBufferWhereverTheFileEnds) {
    for (int band : {0, 7})
        for (bool interlaced : {false, true}) {
            const Bytes whole = png(40, 30, interlaced);
            const Cut cuts[] = {
                {"whole", SIZE_MAX, true},
                {"without the end chunk's checksum", whole.size() - 4, false},
                {"without the end chunk", whole.size() - 12, false},
                {"half the picture's data", whole.size() / 2, false},
                {"inside the header chunk", 8 + 8 + 10, false},
                {"the signature and the header's length", 12, false},
                {"one byte", 1, false},
                {"nothing", 0, false},
            };
            for (const Cut& c : cuts) {
                SCOPED_TRACE(std::string(c.what) + (interlaced ? ", interlaced" : "") +
                             (band ? ", a band of " + std::to_string(band) + " rows a call" : ""));
                Bytes file(whole.begin(), whole.begin() + static_cast<long>(std::min(c.keep, whole.size())));
                GuardedBuffer buffer(file);
                ASSERT_EQ(buffer.size(), file.size());
                std::vector<uint8_t> rgba;
                int w = 0, h = 0;
                std::string error;
                bool ok =
                    decodeInBands(buffer.size() ? buffer.data() : nullptr, buffer.size(), band, rgba, w, h, error);
                EXPECT_EQ(ok, c.decodes) << error;
                if (ok) {
                    EXPECT_EQ(w, 40);
                    EXPECT_EQ(h, 30);
                    ASSERT_EQ(rgba.size(), 40u * 30u * 4u);
                    EXPECT_EQ(rgba[0], 200);
                    EXPECT_EQ(rgba.back(), 255);
                } else {
                    EXPECT_FALSE(error.empty());
                    EXPECT_TRUE(rgba.empty());
                }
            }
        }
}

// Decodes `file` with the address space held to 48 MiB above what the process maps now: 0 when it
// fails (with `error`, if given) as it should, 1 otherwise.
int decodeUnderCap(const Bytes& file, const char* expected) {
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (48u << 20);
    ::setrlimit(RLIMIT_AS, &limit);
    std::vector<uint8_t> rgba;
    int w = 0;
    int h = 0;
    std::string error;
    bool ok = pf::png::decode(file.data(), file.size(), rgba, w, h, error);
    return !ok && (!expected || error == expected) ? 0 : 1;
}

// A header that claims 4096 x 4096 (64 MiB of pixels) over far less data, decoded with the
// address space held to 48 MiB above what the process has: it must fail by its data, not by
// running out of memory.
TEST(PngBounds, AShortFileFailsBeforeThePicturesMemoryIsTaken) {
    const Bytes whole = png(4096, 4096);
    struct Short {
        const char* what;
        std::size_t keep;
        const char* error;
    };
    const Short cases[] = {
        {"far too short for its rows", 400, "too short for its 4096 x 4096 pixels"},
        // Long enough to pass that check, cut halfway through its data.
        {"cut in its data", whole.size() / 2 + 200, nullptr},
    };
    for (const Short& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file(whole.begin(), whole.begin() + static_cast<long>(c.keep));
        EXPECT_EXIT(std::_Exit(decodeUnderCap(file, c.error)), ::testing::ExitedWithCode(0), "");
    }
    // The control: the whole file decodes (without the cap).
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(pf::png::decode(whole.data(), whole.size(), rgba, w, h, error)) << error;
}

}  // namespace
