// The drawing routines named by the picture table (catalog.cpp). Each draws one picture into a
// cairo context whose frame is already set (see art::Frame): scene layers in layer coordinates,
// stand-alone pictures centred at (0, 0), y up.
#pragma once

#include "catalog.h"

namespace content {

// clang-format off
#define CONTENT_DRAWERS(X)                                                                     \
    /* menus, level selection, buttons */                                                      \
    X(d_bg) X(d_title) X(d_menu_girl) X(d_play) X(d_video) X(d_ui_button) X(d_level_card)      \
    X(d_level_arrow) X(d_phone) X(d_popup) X(d_black) X(d_app_icon) X(d_ptex) X(d_turn_me)    \
    /* spa */                                                                                  \
    X(d_spa_character) X(d_spa_whites) X(d_spa_ball) X(d_head_towel) X(d_spa_lips) X(d_strip)  \
    X(d_dirt) X(d_brow_hair) X(d_pimple_dot) X(d_pimple) X(d_dark_circle) X(d_panel_arrow)     \
    X(d_face_mask) X(d_star_marker) X(d_cream_applier) X(d_water_drop) X(d_shower)             \
    X(d_towel_use) X(d_towel_icon) X(d_dark_remover) X(d_dot_remover) X(d_pimple_remover)      \
    X(d_tweezers) X(d_steamer) X(d_cucumber_eye) X(d_cucumber_icon) X(d_plate)                 \
    X(d_lotion_applier) X(d_lotion_icon) X(d_cream_jar)                                        \
    /* makeup */                                                                               \
    X(d_mk_character) X(d_mk_whites) X(d_mk_balls) X(d_mk_shadow) X(d_mk_lash)                 \
    X(d_mk_necklace) X(d_mk_earring) X(d_mk_hair) X(d_mk_bindi) X(d_mk_nose) X(d_mk_lips)      \
    X(d_mk_blush) X(d_tool_button) X(d_side_panel) X(d_side_arrow)                             \
    /* item icons */                                                                           \
    X(d_icon_lens) X(d_icon_lash) X(d_icon_shadow) X(d_icon_hair) X(d_icon_lips)               \
    X(d_icon_blush) X(d_icon_earring) X(d_icon_necklace) X(d_icon_bindi) X(d_icon_nose)        \
    X(d_icon_dress) X(d_icon_bracelet) X(d_icon_shoes)                                         \
    /* dress-up and photo figure */                                                            \
    X(d_dr_character) X(d_dr_shadow) X(d_dr_whites) X(d_dr_lash) X(d_dr_blush) X(d_dr_ball)    \
    X(d_dr_lips) X(d_dr_shoes) X(d_dr_dress) X(d_dr_necklace) X(d_dr_hair) X(d_dr_earring)     \
    X(d_dr_bracelet) X(d_cat_button)                                                           \
    /* the makeup she chose, on the dress-up and photo figure */                               \
    X(d_dr_lens) X(d_dr_chosen_shadow) X(d_dr_chosen_lash) X(d_dr_chosen_blush)                \
    X(d_dr_chosen_lips) X(d_dr_bindi) X(d_dr_nose)
// clang-format on

#define CONTENT_DECLARE(n) void n(cairo_t* cr, const Picture& p);
CONTENT_DRAWERS(CONTENT_DECLARE)

// The inside of an item icon's tile, where its item is drawn (picture units), and its corners'
// radius.
struct IconFrame {
    double w = 0, h = 0, r = 0;
};

// Draws only the item of the item icon p (no tile, no clip) centred on the origin, y up, as its
// tile shows it, and gives the frame it is drawn in; false, drawing nothing, for any other picture.
bool draw_icon_item(cairo_t* cr, const Picture& p, IconFrame& frame);
#undef CONTENT_DECLARE

// A plain labelled tile, the look of a picture whose drawing is not written yet.
void plain(cairo_t* cr, const Picture& p);

}  // namespace content
