/*
 * Draws entries of the picture table with cairo and writes them out as PNG files, along with a
 * tab-separated list of the content and several pages for looking the artwork over. Single
 * pictures and the web icons come straight from a picture's draw function, while the contact sheet
 * and the scene preview read back PNG files from a directory, so those files have to be rendered
 * before either is called. The shot sheet works from screenshot files named by its caller. Each
 * function builds its own surface and releases it before returning, except draw_picture, which
 * hands its surface over.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "canvas.h"
#include "catalog.h"
#include "content/placed_pictures.h"
#include "particles.h"
#include "sounds.h"

namespace content {

// The frame is applied before the drawer runs, so the drawer works in the picture's own
// coordinates instead of raw pixels. Round caps and joins are set here as a default that a drawer
// inherits unless it changes them. The context is destroyed first and the surface flushed after,
// so the pixels are complete when the caller gets them.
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
    // A surface that could not be created carries an error status, and writing it returns that
    // status, so this one check also covers a failed draw_picture. The surface is released before
    // the throw so that the error path does not leak it.
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

// Draws the icon afresh at each target size instead of resampling a finished PNG, which keeps
// edges sharp at 192 as well as 512 pixels. The drawer still receives the table's own Picture, so
// its measurements stay those of the original and the transform alone does the resizing.
void write_web_icons(const std::string& dir) {
    const Picture* icon = find_picture("icon.png");
    if (!icon) throw std::runtime_error("no icon.png in the picture table");
    // The maskable one is cut by the launcher to any shape inside the middle 80 %: its tile
    // fills the square and the face sits inside that circle.
    struct Size {
        const char* name;
        int px;
        bool maskable;
    };
    for (const Size& s : {Size{"icon-192.png", 192, false}, Size{"icon-512.png", 512, false},
                          Size{"icon-maskable-512.png", 512, true}}) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.px, s.px);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
        // At 0.8 scale the drawing no longer reaches the edges, so the whole square is first
        // painted pink. The other two icons skip this and stay transparent wherever the drawer
        // paints nothing.
        if (s.maskable) {
            cairo_set_source_rgb(cr, 0xff / 255.0, 0x9e / 255.0, 0xc4 / 255.0);
            cairo_paint(cr);
        }
        // The scale comes from the width alone, so the icon is taken to be square. An icon 1024
        // wide would get k = 192 / 1024 = 0.1875 for the small file, and 512 / 1024 * 0.8 = 0.4
        // for the maskable one.
        const double k = s.px / static_cast<double>(icon->w) * (s.maskable ? 0.8 : 1.0);
        cairo_translate(cr, s.px / 2.0, s.px / 2.0);
        // The origin was moved to the middle of the square, and the negative y scale turns cairo's
        // downward axis up, which is the direction the drawers expect. Line widths shrink with the
        // same k.
        cairo_scale(cr, k, -k);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        icon->draw(cr, *icon);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const std::string path = dir + "/" + s.name;
        cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
        if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
    }
}

// Each row has the same five tab-separated columns. Entries that have no pixel size put a dash in
// the width and height columns, so a reader can split each line the same way. Binary mode keeps
// the line ends as plain newlines on any platform.
void write_manifest(const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    f << "name\tkind\twidth\theight\twhat\n";
    for (const Picture& p : pictures()) f << p.name << "\tpicture\t" << p.w << "\t" << p.h << "\t" << p.what << "\n";
    for (const Sound& s : sounds()) f << s.name << "\tsound\t-\t-\t" << s.what << "\n";
    for (const ParticleFile& pf : particle_files()) f << pf.name << "\tparticles\t-\t-\t" << pf.what << "\n";
    f << kFontName << "\tfont\t-\t-\tComic Neue (bold), the game's text font\n";
    f << kFontLicenceName << "\tlicence\t-\t-\tlicence of Comic Neue (SIL Open Font License)\n";
    // A failed open sets the stream's fail state and the later writes leave it set, so testing
    // once here catches it without a check after the open.
    if (!f) throw std::runtime_error("cannot write " + path);
}

// Lays the pictures out in table order on a grid, reading each one from its PNG in dir. Sizes and
// names come from the table, so a file that was not rendered still gets its cell and label.
void write_contact_sheet(const std::string& dir, const std::string& out) {
    const auto& all = pictures();
    const int cols = 16, cell = 128, label = 26, pad = 6;
    // One grid step is 128 + 12 = 140 across and 128 + 26 + 12 = 166 down, the 26 being room for
    // two lines of label.
    const int cw = cell + 2 * pad, ch = cell + label + 2 * pad;
    // Rounds up so that a part-filled last row gets its space: 33 pictures give (33 + 15) / 16 = 3
    // rows, and the page is 3 * 166 + 60 = 558 high. An empty table gives no rows, just the
    // 60-pixel heading.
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
        // Row and column come from the index by division and remainder. Picture 17 is in column 1
        // of row 1, so x0 = 140 + 6 = 146 and y0 = 60 + 166 + 6 = 232.
        int x0 = static_cast<int>(i % cols) * cw + pad, y0 = 60 + static_cast<int>(i / cols) * ch + pad;
        // checkerboard shows transparency
        for (int yy = 0; yy < cell; yy += 16)
            for (int xx = 0; xx < cell; xx += 16) {
                // Neighbouring squares differ by one in (xx + yy) / 16, so the parity alternates:
                // (0, 0) is light, (16, 0) dark and (16, 16) light again.
                bool dark = ((xx + yy) / 16) % 2;
                cairo_set_source_rgb(cr, dark ? 0.86 : 0.93, dark ? 0.86 : 0.93, dark ? 0.9 : 0.96);
                cairo_rectangle(cr, x0 + xx, y0 + yy, 16, 16);
                cairo_fill(cr);
            }
        cairo_surface_t* img = cairo_image_surface_create_from_png((dir + "/" + p.name).c_str());
        // Cairo returns an error surface, not a null pointer, when a file is missing or
        // unreadable. That is why the status is tested here and why the destroy after the branch
        // is right in both cases.
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            // The smaller of the two ratios makes the whole picture fit the cell without
            // distortion. A 256x128 picture gets 0.5 and is drawn 128x64, with 32 pixels above and
            // below it. Pictures smaller than the cell are enlarged.
            double s = std::fmin(double(cell) / p.w, double(cell) / p.h);
            // The save and restore keep this picture's shift and scale away from the label and
            // from the next cell, which are placed in page pixels.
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
        // Set again for each cell because the MISSING branch leaves a larger size behind.
        cairo_set_font_size(cr, 10);
        // Splits a long name over two lines of up to 24 bytes; whatever lies beyond 48 is not
        // shown. The size goes on the second line, after the rest of the name if there is any.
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

namespace content {

namespace {

// One picture on the preview page. The coordinates are its centre, in scene units with y pointing
// up, and the scales default to 1 so that a brace list with just a name and a position draws it at
// its own size.
struct Layer {
    std::string name;
    double x, y, sx = 1, sy = 1;
};

// A layer of a character where its scene places it; for a category's worn pictures, item n (by
// default the one the scene opens with).
Layer at(const placed::PlacedPicture& p) { return {p.name, p.x, p.y}; }
// Item numbers start at 1 while the expanded name list starts at 0, hence the minus one: n = 3
// takes element 2, and n = 0 takes element opening - 1. The number is not range-checked, so it
// must name an item the pattern has. Layer keeps its own copy of the name, which outlives the
// temporary list.
Layer worn(const placed::PlacedPicture& p, int n = 0) {
    return {expand_pattern(p.name)[(n ? n : p.opening) - 1], p.x, p.y};
}

// Draws one layer on top of what is already on the page. A picture that cannot be read is left out
// and the rest of the scene is still drawn, in contrast to the contact sheet, which marks the gap.
void paint_layer(cairo_t* cr, const std::string& dir, const Layer& l) {
    cairo_surface_t* img = cairo_image_surface_create_from_png((dir + "/" + l.name).c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        cairo_save(cr);
        // Scene y runs up and cairo's runs down, so the centre is mirrored in the 1024-high page:
        // y = 57 lands 967 pixels from the top. The scale is not negated, because the PNG is
        // already upright.
        cairo_translate(cr, l.x, 1024 - l.y);
        cairo_scale(cr, l.sx, l.sy);
        // Offsetting the source by half its size puts the middle of the picture on the origin, so
        // the scaling around it leaves the centre in place.
        cairo_set_source_surface(cr, img, -w / 2.0, -h / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(img);
}

}  // namespace

// A rough preview of a scene's layers as its scene places them (squashed about y = 512), for
// reviewing the artwork without the game.
void write_preview(const std::string& dir, const std::string& scene, const std::string& out) {
    std::vector<Layer> layers;
    layers.reserve(64);
    double k = 0.85;
    if (scene == "spa") {
        // The background is stretched to 1.3 in height because the page is squashed afterwards:
        // 1.3 * 0.85 = 1.105, so a background as tall as the page still covers it. The eye parts
        // come before the character, which is painted over them.
        layers = {{"spa_I Pad Size.png", 384, 512, 1, 1.3},
                  at(placed::spa::kEyeWhites),
                  at(placed::spa::kLeftEyeBall),
                  at(placed::spa::kRightEyeBall),
                  at(placed::spa::kCharacter),
                  at(placed::spa::kHeadTowel),
                  at(placed::spa::kLips),
                  {"Penal.png", 384, 57},
                  {"Penal.png", 385, 200.48},
                  at(placed::spa::kDirt),
                  at(placed::spa::kBrowHairs[0]),
                  at(placed::spa::kBrowHairs[1]),
                  at(placed::spa::kBrowHairs[2]),
                  at(placed::spa::kBrowHairs[3]),
                  at(placed::spa::kBrowHairs[4]),
                  at(placed::spa::kBrowHairs[5])};
        const double spots[6][2] = {{253.21, 650.71}, {296.14, 585.83}, {496.81, 650.73},
                                    {436.91, 545.90}, {392.98, 685.67}, {407.96, 840.41}};
        // Two passes over the same positions put the whole set of dots below the whole set of
        // pimples. A single loop would let a later dot cover an earlier pimple where two spots lie
        // close together.
        for (auto& s : spots) layers.push_back({"Pimple-Dots'.png", s[0], s[1]});
        for (auto& s : spots) layers.push_back({"Pimple.png", s[0], s[1]});
        layers.push_back(at(placed::spa::kLeftDarkCircle));
        layers.push_back(at(placed::spa::kRightDarkCircle));
        layers.push_back({"Face Mask Cream .png", 140.38, 230.42});
        layers.push_back({"Shower.png", 414.95, 250.5});
        layers.push_back({"Towle penal.png", 665.54, 205.52});
        layers.push_back({"Setting-Button.png", 60, 960, 1.2, 1.2});
        layers.push_back({"video_ads_button.png", 700.43, 948.25});
    } else if (scene == "spa2") {
        // Repeats the base of the first spa list, with the mask and cucumbers in place of the dirt
        // and brow hairs. Subtracting 1536, which is twice the page width of 768, brings positions
        // such as 1686 back onto the page, here to 150.
        layers = {{"spa_I Pad Size.png", 384, 512, 1, 1.3},
                  at(placed::spa::kEyeWhites),
                  at(placed::spa::kLeftEyeBall),
                  at(placed::spa::kRightEyeBall),
                  at(placed::spa::kCharacter),
                  at(placed::spa::kHeadTowel),
                  at(placed::spa::kLips),
                  {"Penal.png", 384, 57},
                  {"Penal.png", 385, 200.48},
                  at(placed::spa::kClayMask),
                  at(placed::spa::kLeftCucumber),
                  at(placed::spa::kRightCucumber),
                  {"Water_Drop.png", 318, 808},
                  {"Water_Drop.png", 505, 604},
                  {"Plate.png", 1686 - 1536, 210.42},
                  {"Cuce 1 Plate.png", 1646 - 1536, 240.42},
                  {"Cuce 2 Plate.png", 1721 - 1536, 240.42},
                  {"Shower.png", 1936 - 1536, 250.55},
                  {"Towle penal.png", 2191 - 1536, 195.55},
                  {"Towel Use.png", 600, 520},
                  {"Pimple Remover_Use.png", 560, 420}};
    } else if (scene.rfind("makeup:", 0) == 0 || scene.rfind("dress:", 0) == 0) {
        // every worn item number N on the character, to review a whole set at once
        bool mk = scene[0] == 'm';
        // Takes the text after the colon, so "makeup:3" gives item 3. Text that does not start
        // with a number makes std::stoi throw. Item 0 falls through to each category's opening
        // item in worn.
        std::string n = scene.substr(scene.find(':') + 1);
        const int item = std::stoi(n);
        if (mk) {
            // The lenses go over the eye whites but under the character, so they show just where
            // the character picture is transparent. Make-up, jewellery and hair follow on top, and
            // the item number has to exist in each category listed here.
            layers = {{"makeup_I-Pad-Size.png", 384, 512, 1, 1.3}, at(placed::makeup::kEyeWhites),
                      worn(placed::makeup::kLenses, item),         at(placed::makeup::kCharacter),
                      worn(placed::makeup::kEyeShadows, item),     worn(placed::makeup::kEyelashes, item),
                      worn(placed::makeup::kNecklaces, item),      worn(placed::makeup::kHair, item),
                      worn(placed::makeup::kEarrings, item),       worn(placed::makeup::kBindis, item),
                      worn(placed::makeup::kNoseRings, item),      worn(placed::makeup::kLips, item),
                      worn(placed::makeup::kBlushers, item)};
        } else {
            k = 0.88;
            // Unlike the makeup list, the body comes first here and the eye parts are laid over
            // it. Shoes come before the dress so that a long hem covers them, and the necklace and
            // hair come after it.
            layers = {{"Dress_I Pad Size.png", 384, 512, 1, 1.3},
                      at(placed::dressup::kBody),
                      at(placed::dressup::kEyeShadow),
                      at(placed::dressup::kEyeWhites),
                      at(placed::dressup::kEyelashes),
                      at(placed::dressup::kBlusher),
                      at(placed::dressup::kLeftEyeBall),
                      at(placed::dressup::kRightEyeBall),
                      at(placed::dressup::kLips),
                      worn(placed::dressup::kShoes, item),
                      worn(placed::dressup::kDresses, item),
                      worn(placed::dressup::kNecklaces, item),
                      worn(placed::dressup::kHair, item),
                      worn(placed::dressup::kEarrings, item),
                      worn(placed::dressup::kBracelets, item)};
        }
    } else if (scene == "makeup") {
        // Same stacking as a numbered makeup preview, but with the plain eyeballs instead of a
        // worn lens, and with each category at its opening item. The panels and tools come last so
        // that they lie over the character.
        layers = {{"makeup_I-Pad-Size.png", 384, 512, 1, 1.3},
                  at(placed::makeup::kEyeWhites),
                  at(placed::makeup::kEyeBalls),
                  at(placed::makeup::kCharacter),
                  worn(placed::makeup::kEyeShadows),
                  worn(placed::makeup::kEyelashes),
                  worn(placed::makeup::kNecklaces),
                  worn(placed::makeup::kHair),
                  worn(placed::makeup::kEarrings),
                  worn(placed::makeup::kBindis),
                  worn(placed::makeup::kNoseRings),
                  worn(placed::makeup::kLips),
                  worn(placed::makeup::kBlushers),
                  {"Bottom-Penall.png", 384, 20.58},
                  {"Bottom-Penall.png", 384, 159.58},
                  {"down_panal_next_button.png", 735.42, 310.33},
                  {"Lence-Tool-Penal.png", 150, 190},
                  {"Eye-Lash-Tool-Penal.png", 370, 230},
                  {"Eye-Shadow-Tool.png", 650, 200},
                  {"Side-Penal.png", 700, 680, 1, 0.8},
                  {"dress_up_next_button.png", 725.44, 370}};
        // Centres of the five hair tiles. As y points up, the first value is the highest: "Hair
        // 1_Penal.png" sits at 925, which is 99 pixels from the page top before the squash, and
        // the others follow 115 apart.
        const double ys[5] = {925, 810, 695, 580, 465};
        static std::string names[5];
        for (int i = 0; i < 5; ++i) {
            names[i] = "Hair " + std::to_string(i + 1) + "_Penal.png";
            layers.push_back({names[i].c_str(), 715, ys[i], 0.6, 0.6});
        }
        layers.push_back({"Setting-Button.png", 60, 960, 1.2, 1.2});
        layers.push_back({"video_ads_button.png", 60.43, 850.25});
    } else if (scene == "dress") {
        k = 0.88;
        // The dress scene with the opening item of each category, followed by the category buttons
        // down the left side and the side panel on the right. The panel has to precede the dress
        // tiles added below, or it would hide them.
        layers = {{"Dress_I Pad Size.png", 384, 512, 1, 1.3},
                  at(placed::dressup::kBody),
                  at(placed::dressup::kEyeShadow),
                  at(placed::dressup::kEyeWhites),
                  at(placed::dressup::kEyelashes),
                  at(placed::dressup::kBlusher),
                  at(placed::dressup::kLeftEyeBall),
                  at(placed::dressup::kRightEyeBall),
                  at(placed::dressup::kLips),
                  worn(placed::dressup::kShoes),
                  worn(placed::dressup::kDresses),
                  worn(placed::dressup::kNecklaces),
                  worn(placed::dressup::kHair),
                  worn(placed::dressup::kEarrings),
                  worn(placed::dressup::kBracelets),
                  {"Dress button.png", 70, 820},
                  {"Earing Button.png", 70, 690},
                  {"Hair Button.png", 70, 560},
                  {"Neckless button.png", 70, 430},
                  {"Braclate Button.png", 70, 300},
                  {"Shoe_Buttoon.png", 70, 170},
                  {"Side-Penal.png", 700, 500, 1, 0.9},
                  {"dress_up_next_button.png", 726.44, 171.56},
                  {"Next.png", 710, 960}};
        // Centres of the five dress tiles from top to bottom, drawn at 0.6 scale over the side
        // panel, with "Dress 1_Penal.png" the highest.
        const double ys[5] = {750, 620, 495, 375, 255};
        static std::string names[5];
        for (int i = 0; i < 5; ++i) {
            names[i] = "Dress " + std::to_string(i + 1) + "_Penal.png";
            layers.push_back({names[i].c_str(), 715, ys[i], 0.6, 0.6});
        }
        layers.push_back({"video_ads_button.png", 200, 820});
        layers.push_back({"Setting-Button.png", 60, 960, 1.2, 1.2});
    } else if (scene == "menu") {
        layers = {{"main_bg.png", 384, 512, 1, 1.3},  {"Title_Zarelle.png", 431.92, 870.44},
                  {"Character-1.png", 271, 300},      {"Play-Button.png", 384, 200},
                  {"video_ads_button.png", 100, 200}, {"Setting-Button.png", 700, 200, 1.2, 1.2}};
    } else if (scene == "level") {
        // The two columns at 194 and 574 lie evenly about the page's middle, (194 + 574) / 2 =
        // 384. Taking 180 off both rows moves the four tiles down together, to 750 and 340.
        layers = {{"level_Background.png", 384, 512, 1, 1.3},
                  {"Level-1.png", 194, 930 - 180, 0.9, 0.9},
                  {"Level-2.png", 574, 930 - 180, 0.9, 0.9},
                  {"Level-3.png", 194, 520 - 180, 0.9, 0.9},
                  {"Level-4.png", 574, 520 - 180, 0.9, 0.9},
                  {"video_ads_button.png", 700.43, 958.25},
                  {"Home-Button.png", 60, 840},
                  {"Setting-Button.png", 60, 960, 1.2, 1.2}};
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Cairo applies the transform added last to the points first, so these three calls move the
    // middle to the origin, squash, and move it back. With k = 0.85 the top edge goes from 0 to
    // 512 - 0.85 * 512 = 76.8, while y = 512 stays put.
    cairo_translate(cr, 0, 512);
    cairo_scale(cr, 1, k);
    cairo_translate(cr, 0, -512);
    for (const Layer& l : layers) paint_layer(cr, dir, l);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, out.c_str());
    cairo_surface_destroy(s);
}

}  // namespace content

namespace content {

// Works in two passes. The first loads the files and measures the scaled widths, since the page
// cannot be created until its widest row is known; the second draws the cuts and labels.
void write_shot_sheet(const std::string& out, const std::string& title, int columns, int height,
                      const std::vector<SheetShot>& shots) {
    // Zero columns would divide by zero in the row count, and an empty list would leave nothing to
    // size the page by, so both are refused before any file is opened.
    if (shots.empty() || columns <= 0 || height <= 0)
        throw std::runtime_error("a sheet needs cuts, columns and a height");
    const int kGap = 24, kLabel = 56, kTop = 70;
    std::vector<cairo_surface_t*> pngs;
    std::vector<int> widths;
    for (const SheetShot& s : shots) {
        cairo_surface_t* png = cairo_image_surface_create_from_png(s.file.c_str());
        // Rejecting empty boxes here keeps s.h from being a zero divisor below. The surfaces
        // loaded so far are held by plain pointers, so they are released by hand before the throw,
        // together with the one that failed.
        if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS || s.w <= 0 || s.h <= 0) {
            for (cairo_surface_t* p : pngs) cairo_surface_destroy(p);
            cairo_surface_destroy(png);
            throw std::runtime_error("cannot read " + s.file);
        }
        pngs.push_back(png);
        // The width that keeps the cut's proportions at the common height: a 400x800 box at height
        // 600 becomes 300 wide.
        widths.push_back(int(std::lround(double(s.w) * height / s.h)));
    }
    // Rows of `columns` cuts; the page is as wide as its widest row.
    const int rows = (int(shots.size()) + columns - 1) / columns;
    int width = 0;
    // Each row starts with one gap and adds a gap after each cut, so two cuts of 300 need 24 + 324
    // + 324 = 672. The second loop condition lets the last row be shorter.
    for (int r = 0; r < rows; ++r) {
        int w = kGap;
        for (size_t i = size_t(r) * columns; i < shots.size() && i < size_t(r + 1) * columns; ++i)
            w += widths[i] + kGap;
        width = std::max(width, w);
    }
    // A cut, its label strip and the gap below it. At height 600 this is 680, so two rows under
    // the title take 70 + 1360 = 1430 pixels.
    const int row_height = height + kLabel + kGap;
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, kTop + rows * row_height);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0.99, 0.95, 0.98);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 34);
    cairo_set_source_rgb(cr, 0.45, 0.25, 0.55);
    cairo_move_to(cr, kGap, 48);
    cairo_show_text(cr, title.c_str());
    int x = kGap;
    for (size_t i = 0; i < shots.size(); ++i) {
        // Cuts differ in width, so x is a running position and not a product of the column number.
        // It has to return to the left margin at the first cut of each row.
        if (i % columns == 0) x = kGap;
        const int top = kTop + int(i / columns) * row_height;
        const SheetShot& s = shots[i];
        const double k = double(height) / s.h;
        const int w = widths[i];
        cairo_save(cr);
        // The clip keeps the rest of the screenshot off the page: the paint below would otherwise
        // draw the whole file across the neighbouring cuts. It is set before the scaling so that
        // its box is in page pixels.
        cairo_rectangle(cr, x, top, w, height);
        cairo_clip(cr);
        cairo_translate(cr, x, top);
        cairo_scale(cr, k, k);
        // The offset is in the file's pixels because the scale is already in force. A box starting
        // at (100, 50) shifts the picture by (-100, -50), which brings that corner to the cut's
        // top left.
        cairo_set_source_surface(cr, pngs[i], -s.x, -s.y);
        // Must follow the call that sets the source, since that call makes a new pattern with the
        // default filter.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
        // Drawn after the restore, so neither the clip nor the scale affects the line. The
        // half-pixel inset centres a one-pixel stroke on whole pixels, which keeps it crisp and
        // inside the cut.
        cairo_rectangle(cr, x + 0.5, top + 0.5, w - 1, height - 1);
        cairo_set_source_rgb(cr, 0.85, 0.75, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The label at 26 points, smaller if that is wider than its cut.
        cairo_set_font_size(cr, 26);
        cairo_text_extents_t te;
        cairo_text_extents(cr, s.label.c_str(), &te);
        if (te.width > w - 4) {
            // Shrinks in proportion to the overrun: a label 400 wide over a 300-wide cut gets 26 *
            // 296 / 400 = 19.2 points. Below 10 points it stops shrinking, so a very long label
            // can still be wider than its cut. It is measured again because the centring uses the
            // new width.
            cairo_set_font_size(cr, std::max(10.0, 26.0 * (w - 4) / te.width));
            cairo_text_extents(cr, s.label.c_str(), &te);
        }
        cairo_set_source_rgb(cr, 0.35, 0.2, 0.45);
        // Subtracting the bearing centres the visible ink instead of the pen position. The
        // baseline at 38 leaves 18 of the label strip's 56 pixels for descenders.
        cairo_move_to(cr, x + (w - te.width) / 2 - te.x_bearing, top + height + 38);
        cairo_show_text(cr, s.label.c_str());
        x += w + kGap;
    }
    cairo_destroy(cr);
    for (cairo_surface_t* p : pngs) cairo_surface_destroy(p);
    cairo_status_t st = cairo_surface_write_to_png(page, out.c_str());
    cairo_surface_destroy(page);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + out);
}

void write_girl_sheet(const std::string& out, const std::vector<SheetShot>& shots) {
    // As many columns as cuts means a single row. With no cuts the column count is zero as well,
    // and write_shot_sheet throws.
    write_shot_sheet(out, "One girl in every scene", int(shots.size()), 600, shots);
}

}  // namespace content
