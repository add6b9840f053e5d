#include "render.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "canvas.h"
#include "catalog.h"
#include "particles.h"
#include "sounds.h"

namespace content {

cairo_surface_t* draw_picture(const Picture& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    art::apply_frame(cr, art::Frame{p.w, p.h, p.cx, p.cy});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    p.draw(cr, p);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

void render_picture(const Picture& p, const std::string& path) {
    cairo_surface_t* s = draw_picture(p);
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

void write_manifest(const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    f << "name\tkind\twidth\theight\twhat\n";
    for (const Picture& p : pictures())
        f << p.name << "\tpicture\t" << p.w << "\t" << p.h << "\t" << p.what << "\n";
    for (const Sound& s : sounds()) f << s.name << "\tsound\t-\t-\t" << s.what << "\n";
    for (const ParticleFile& pf : particle_files()) f << pf.name << "\tparticles\t-\t-\t" << pf.what << "\n";
    f << kFontName << "\tfont\t-\t-\tComic Neue (bold), the game's text font\n";
    f << kFontLicenceName << "\tlicence\t-\t-\tlicence of Comic Neue (SIL Open Font License)\n";
    if (!f) throw std::runtime_error("cannot write " + path);
}

void write_contact_sheet(const std::string& dir, const std::string& out) {
    const auto& all = pictures();
    const int cols = 16, cell = 128, label = 26, pad = 6;
    const int cw = cell + 2 * pad, ch = cell + label + 2 * pad;
    int rows = static_cast<int>((all.size() + cols - 1) / cols);
    int W = cols * cw, H = rows * ch + 60;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.98, 0.96, 0.99);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 30);
    cairo_set_source_rgb(cr, 0.45, 0.2, 0.5);
    cairo_move_to(cr, 16, 40);
    cairo_show_text(cr, ("quorvel artwork: " + std::to_string(all.size()) + " pictures").c_str());
    for (size_t i = 0; i < all.size(); ++i) {
        const Picture& p = all[i];
        int x0 = static_cast<int>(i % cols) * cw + pad, y0 = 60 + static_cast<int>(i / cols) * ch + pad;
        // checkerboard shows transparency
        for (int yy = 0; yy < cell; yy += 16)
            for (int xx = 0; xx < cell; xx += 16) {
                bool dark = ((xx + yy) / 16) % 2;
                cairo_set_source_rgb(cr, dark ? 0.86 : 0.93, dark ? 0.86 : 0.93, dark ? 0.9 : 0.96);
                cairo_rectangle(cr, x0 + xx, y0 + yy, 16, 16);
                cairo_fill(cr);
            }
        cairo_surface_t* img = cairo_image_surface_create_from_png((dir + "/" + p.name).c_str());
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            double s = std::fmin(double(cell) / p.w, double(cell) / p.h);
            cairo_save(cr);
            cairo_translate(cr, x0 + (cell - p.w * s) / 2, y0 + (cell - p.h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_move_to(cr, x0 + 10, y0 + 60);
            cairo_set_font_size(cr, 14);
            cairo_show_text(cr, "MISSING");
        }
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 0.25, 0.15, 0.3);
        cairo_set_font_size(cr, 10);
        std::string a = p.name.substr(0, 24), b = p.name.size() > 24 ? p.name.substr(24, 24) : "";
        cairo_move_to(cr, x0, y0 + cell + 11);
        cairo_show_text(cr, a.c_str());
        std::string sz = std::to_string(p.w) + "x" + std::to_string(p.h);
        cairo_move_to(cr, x0, y0 + cell + 23);
        cairo_show_text(cr, (b.empty() ? sz : b + " " + sz).c_str());
    }
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + out);
}

}  // namespace content
