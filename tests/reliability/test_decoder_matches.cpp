// The game's own PNG decoder gives, for every picture of the artwork, exactly the pixels that
// SDL_image gives: the bounded decoder changed what is refused, not what is shown.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pf/backend.h"
#include "platform/backend/posix/posix_files.h"
#include "platform/core/png_codec.h"

namespace fs = std::filesystem;

// The same bytes go through pf::png::decode and through SDL_image, and the two RGBA results are
// compared. A failed ASSERT ends the whole test at that picture, while a pixel difference is only
// recorded and the walk goes on.
TEST(DecoderMatches, EveryPictureOfTheArtworkDecodesToSdlImagesPixels) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(QUORVEL_RELIABILITY_ASSETS)) {
        const fs::path& p = entry.path();
        if (p.extension() != ".png" || p.filename() == "contact-sheet.png") continue;
        SCOPED_TRACE(p.string());
        std::vector<uint8_t> bytes, ours;
        std::string error;
        ASSERT_TRUE(pf::posix::PosixFiles().read(p.string(), 1 << 24, bytes, error)) << error;
        int w = 0, h = 0;
        ASSERT_TRUE(pf::png::decode(bytes.data(), bytes.size(), ours, w, h, error)) << error;

        // The stream reads straight from bytes without copying, so bytes must outlive it; the
        // final 1 makes SDL_image close it.
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 means the byte order R, G, B, A on either endianness, which memcmp needs.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->w, w);
        ASSERT_EQ(s->h, h);
        bool same = true;
        // Compared row by row, because the surface's pitch may be larger than w * 4.
        for (int y = 0; y < h && same; ++y)
            same = std::memcmp(static_cast<const uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                               ours.data() + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4) == 0;
        SDL_FreeSurface(s);
        EXPECT_TRUE(same);
        ++pictures;
    }
    // Without a minimum, a folder with no pictures would pass with nothing compared.
    EXPECT_GT(pictures, 300);
}
