// Reading a saved picture back and comparing it with a screenshot, for the saved-photo tests.
#pragma once

#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<unsigned char> rgba;  // top row first
};

bool readPng(const std::filesystem::path& file, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    out.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return false;
    return true;
}

// Mean colour difference of two pictures over a square around a design-space point (y up).
double patchDifference(const Picture& a, const Picture& b, float x, float y, int half = 8) {
    double sum = 0;
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            auto at = [&](const Picture& p, int ch) {
                int px = static_cast<int>(std::lround((x + dx) * p.width / 768.f));
                int py = static_cast<int>(std::lround((1024.f - (y + dy)) * p.height / 1024.f));
                px = std::clamp(px, 0, p.width - 1);
                py = std::clamp(py, 0, p.height - 1);
                return static_cast<double>(p.rgba[(static_cast<size_t>(py) * p.width + px) * 4 + ch]);
            };
            for (int ch = 0; ch < 3; ++ch) sum += std::fabs(at(a, ch) - at(b, ch));
            n += 3;
        }
    return sum / n;
}

// The photo and the screen are drawn by the same renderer: what both show matches exactly.
constexpr double kSame = 2.0;
constexpr double kDiffers = 4.0;

}  // namespace
