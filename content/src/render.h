// Rendering the picture table to PNG files, the manifest and the contact sheet.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "catalog.h"

namespace content {

// Draws a picture into a new ARGB surface of its size (the caller destroys it).
cairo_surface_t* draw_picture(const Picture& p);
void render_picture(const Picture& p, const std::string& path);
void write_manifest(const std::string& path);
// The browser page's home-screen icons, drawn from the game's icon: icon-192.png, icon-512.png
// and icon-maskable-512.png (full-bleed tile, the face inside the launcher's safe circle).
void write_web_icons(const std::string& dir);
void write_contact_sheet(const std::string& dir, const std::string& out);

}  // namespace content

namespace content {
// One cut of a screenshot for the girl sheet: a label and a box of the file (pixels, from the
// top left).
struct SheetShot {
    std::string label, file;
    int x, y, w, h;
};
// The girl in every scene side by side: the cuts scaled to one height, labelled, on one page.
void write_girl_sheet(const std::string& out, const std::vector<SheetShot>& shots);
// Cuts scaled to one height, labelled, in rows of `columns` under a title.
void write_shot_sheet(const std::string& out, const std::string& title, int columns, int height,
                      const std::vector<SheetShot>& shots);

// A rough preview of a scene's layers (spa, spa2, makeup, dress, menu, level), for review.
void write_preview(const std::string& dir, const std::string& scene, const std::string& out);
}  // namespace content
