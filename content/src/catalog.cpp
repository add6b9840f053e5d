#include "catalog.h"

#include <cstdio>
#include <map>

#include "content/placed_pictures.h"
#include "drawers.h"

namespace content {

const char* const kFontName = "fonts/Marker Felt.ttf";
const char* const kFontLicenceName = "fonts/LICENSE-ComicNeue.txt";

namespace {

// The picture table. A name with "%d" stands for items 1 to 10, all in one frame (same size and
// centre), so that changing a worn picture keeps it in place. w x h is the file's size in pixels;
// (cx, cy) is where the file's centre lies in its scene (layer units, y up) for the layers of a
// character (their rows are made by layer() from content/placed_pictures.h), or (0, 0) for
// pictures that stand alone. The sizes are the hit areas too: the
// reasoning for the tight ones is in docs/artwork.md.
struct Row {
    const char* name;
    int w, h;
    double cx, cy;
    DrawFn draw;
    int variant;
    const char* what;
    double tile_x = 0, tile_y = 0, tile_w = 0, tile_h = 0;  // item icons (see Picture)
};

// A layer of a character: its name and where its scene places it come from the table of placed
// pictures, which the scenes read too.
constexpr Row layer(const placed::PlacedPicture& at, int w, int h, DrawFn draw, int variant, const char* what) {
    return Row{at.name, w, h, at.x, at.y, draw, variant, what};
}

const Row kRows[] = {
    // --- backgrounds: the 768 x 1024 game area in the middle of a bleed that covers design x
    // -192..960, y -320..1344, so that a view of another shape shows more of the same room ---
    {"main_bg.png", 1152, 1664, 0, 0, d_bg, 1, "main menu background: pink-lilac sky with bokeh, hearts and a stage"},
    {"level_Background.png", 1152, 1664, 0, 0, d_bg, 2, "level selection background: mint and lilac with soft stars"},
    {"spa_I Pad Size.png", 1152, 1664, 0, 0, d_bg, 3, "spa background: aqua tiles, plants, candles, pebbles"},
    {"makeup_I-Pad-Size.png", 1152, 1664, 0, 0, d_bg, 4, "makeup background: pink vanity wall with mirror bulbs"},
    {"Dress_I Pad Size.png", 1152, 1664, 0, 0, d_bg, 5, "dress-up background: lilac boutique, curtains, stage rug"},

    // --- main menu ---
    {"Title_Zarelle.png", 560, 230, 0, 0, d_title, 0, "title: Velmora, spa, makeup and dress up"},
    // 820 tall (500 before): she stands above the play button, so her picture reaches higher.
    {"Character-1.png", 400, 820, 0, 0, d_menu_girl, 1, "main menu girl, eyes open"},
    {"Character-2.png", 400, 820, 0, 0, d_menu_girl, 2, "main menu girl, blinking (second frame)"},
    // Play at (384, 200), squash 0.85, +30 touch offset, pulse down to 0.9: needs >= 171 tall.
    {"Play-Button.png", 300, 200, 0, 0, d_play, 0, "big pink play button with a triangle"},
    // Video badge: main menu (100, 200) with +30 needs >= 154 tall at scale 1.0; level (700, 958) needs >= 134.
    {"video_ads_button.png", 170, 170, 0, 0, d_video, 0,
     "video-ad badge: film camera with a play sign and FREE ribbon"},
    {"Description.png", 110, 110, 0, 0, d_ui_button, 15, "description/info button (i)"},

    // --- settings panels (buttons 100 apart less than their 120 steps) ---
    {"Setting-Button.png", 100, 100, 0, 0, d_ui_button, 1, "settings gear button"},
    {"Rate-Us.png", 100, 100, 0, 0, d_ui_button, 2, "rate button: star"},
    {"Sound-On.png", 100, 100, 0, 0, d_ui_button, 3, "sound on: speaker with waves"},
    {"Sound-Off.png", 100, 100, 0, 0, d_ui_button, 4, "sound off: speaker crossed out"},
    {"main_Share-Button.png", 100, 100, 0, 0, d_ui_button, 5, "share button: three linked dots"},
    {"More.png", 100, 100, 0, 0, d_ui_button, 6, "more games: four tiles / plus"},
    {"Menu-Button.png", 100, 100, 0, 0, d_ui_button, 7, "menu button: three lines"},
    {"Home-Button.png", 100, 100, 0, 0, d_ui_button, 8, "home button: house"},

    // --- level selection ---
    {"Level-1.png", 280, 400, 0, 0, d_level_card, 1, "level card SPA: girl with head towel and cucumbers"},
    {"Level-2.png", 280, 400, 0, 0, d_level_card, 2, "level card MAKEUP: lipstick, brush and palette"},
    {"Level-3.png", 280, 400, 0, 0, d_level_card, 3, "level card DRESS UP: dress on a hanger"},
    {"Level-4.png", 280, 400, 0, 0, d_level_card, 4, "level card PHOTO: camera with flash"},
    {"Level-Next.png", 100, 100, 0, 0, d_level_arrow, 1, "level page next arrow"},
    {"Level-Previous.png", 100, 100, 0, 0, d_level_arrow, 2, "level page previous arrow"},

    // --- spa scene: the face close-up (layer units; eyes at (274, 705) and (467, 706)) ---
    // 1106 tall (944 before): she reaches down behind the tool shelves, whose bays show the back
    // wall and the lower shelf's things from her picture.
    layer(placed::spa::kCharacter, 760, 1106, d_spa_character, 0,
          "spa girl's face in a bathrobe, eye openings transparent; behind the tool shelves, their bays"),
    layer(placed::spa::kEyeWhites, 340, 110, d_spa_whites, 0, "whites of both eyes (spa)"),
    layer(placed::spa::kLeftEyeBall, 90, 90, d_spa_ball, 1, "left eye ball, brown iris with highlights"),
    layer(placed::spa::kRightEyeBall, 90, 90, d_spa_ball, 2, "right eye ball, brown iris with highlights"),
    layer(placed::spa::kHeadTowel, 480, 340, d_head_towel, 0, "pink towel wrapped round the head"),
    layer(placed::spa::kLips, 130, 70, d_spa_lips, 0, "soft pink smiling lips"),
    {"Penal.png", 768, 150, 0, 0, d_strip, 1, "spa tool panel strip: wooden shelf with three open bays"},
    layer(placed::spa::kDirt, 400, 460, d_dirt, 0, "dirt smudges over the face"),
    layer(placed::spa::kBrowHairs[0], 24, 40, d_brow_hair, 1, "stray eyebrow hair, left 1"),
    layer(placed::spa::kBrowHairs[1], 24, 40, d_brow_hair, 2, "stray eyebrow hair, left 2"),
    layer(placed::spa::kBrowHairs[2], 24, 40, d_brow_hair, 3, "stray eyebrow hair, left 3 (shown turned 180)"),
    layer(placed::spa::kBrowHairs[3], 24, 40, d_brow_hair, 4, "stray eyebrow hair, right 1"),
    layer(placed::spa::kBrowHairs[4], 24, 40, d_brow_hair, 5, "stray eyebrow hair, right 2"),
    layer(placed::spa::kBrowHairs[5], 24, 40, d_brow_hair, 6, "stray eyebrow hair, right 3"),
    {"Pimple-Dots'.png", 36, 36, 0, 0, d_pimple_dot, 0, "reddish mark a pimple leaves"},
    {"Pimple.png", 44, 44, 0, 0, d_pimple, 0, "red pimple with a white head"},
    layer(placed::spa::kLeftDarkCircle, 140, 100, d_dark_circle, 1, "dark circle under the left eye"),
    layer(placed::spa::kRightDarkCircle, 140, 100, d_dark_circle, 2, "dark circle under the right eye"),
    // Page buttons at y 310-380: squash 0.85 needs >= 61 tall; 72 wide keeps x = -50 unseen.
    {"down_panal_next_button.png", 72, 96, 0, 0, d_panel_arrow, 1, "tool panel next arrow (right)"},
    {"down_panal_back_button.png", 72, 96, 0, 0, d_panel_arrow, 2, "tool panel back arrow (left)"},
    layer(placed::spa::kClayMask, 400, 470, d_face_mask, 1, "mint clay face mask with eye and mouth openings"),
    layer(placed::spa::kCreamMask, 400, 470, d_face_mask, 2, "pink cream face mask with eye and mouth openings"),
    // The spa's invisible hit marker: at 0.6-0.9 it is 36-54 units, smaller than the gap between
    // two pimples (78) so a removed one never hides its neighbour, larger than a pimple's mark.
    {"1471709227_Star Red.png", 60, 60, 0, 0, d_star_marker, 0, "small red star: the spa tools' invisible hit marker"},
    {"Cream Applier.png", 160, 250, 0, 0, d_cream_applier, 1, "spatula with mint cream (blade at the centre)"},
    {"Cream 2 Applier.png", 160, 250, 0, 0, d_cream_applier, 2, "brush with pink cream (tip at the centre)"},
    {"Water_Drop.png", 30, 40, 0, 0, d_water_drop, 0, "water drop"},
    // Anchor (0.9, 0.1): the handle end is the position, the head 65 left and 110 up.
    {"Shower.png", 200, 210, 0, 0, d_shower, 0, "hand shower, head up-left, handle down-right"},
    {"Towel Use.png", 180, 150, 0, 0, d_towel_use, 0, "folded blue towel held in the hand"},
    {"Towle penal.png", 160, 120, 0, 0, d_towel_icon, 0, "rolled towel panel icon"},
    {"Eye Dark Part Remover.png", 140, 200, 0, 0, d_dark_remover, 0, "dark-circle roller pen, tip up-left (-45, +80)"},
    {"Pimple Dot remover.png", 180, 60, 0, 0, d_dot_remover, 0, "mark-remover pen, tip left (-70, +5)"},
    {"Pimple Remover_Use.png", 260, 80, 0, 0, d_pimple_remover, 1, "pimple extractor, loop tip left (-110, +15)"},
    {"Pimple Remover Penal.png", 220, 80, 0, 0, d_pimple_remover, 2, "pimple extractor panel icon"},
    {"Twizzer_use.png", 200, 70, 0, 0, d_tweezers, 1, "tweezers, tips left (-80, +10)"},
    {"Twizzer.png", 180, 70, 0, 0, d_tweezers, 2, "tweezers panel icon"},
    {"Stemer.png", 200, 240, 0, 0, d_steamer, 0, "facial steamer, nozzle at the centre"},
    layer(placed::spa::kLeftCucumber, 130, 130, d_cucumber_eye, 1, "cucumber slice (left eye)"),
    layer(placed::spa::kRightCucumber, 130, 130, d_cucumber_eye, 2, "cucumber slice (right eye)"),
    {"Cuce 1 Plate.png", 80, 80, 0, 0, d_cucumber_icon, 1, "cucumber slice icon 1"},
    {"Cuce 2 Plate.png", 80, 80, 0, 0, d_cucumber_icon, 2, "cucumber slice icon 2"},
    {"Plate.png", 220, 100, 0, 0, d_plate, 0, "white plate under the cucumber slices"},
    {"Applier.png", 120, 160, 0, 0, d_lotion_applier, 0, "lotion puff applier"},
    {"Face Lotion Penal.png", 110, 170, 0, 0, d_lotion_icon, 0, "face lotion pump bottle"},
    {"Face Mask Cream .png", 150, 130, 0, 0, d_cream_jar, 1, "jar of mint face-mask cream"},
    {"Cream 2.png", 150, 140, 0, 0, d_cream_jar, 2, "tub of pink cream"},

    // --- makeup scene: the portrait (layer units; eyes centred (362, 674)) ---
    // 1108 tall (1046 before): as the spa girl, she reaches down behind the tool shelves' bays.
    layer(placed::makeup::kCharacter, 760, 1108, d_mk_character, 0,
          "makeup girl's face and shoulders, eye openings transparent; behind the tool shelves, their bays"),
    layer(placed::makeup::kEyeWhites, 340, 110, d_mk_whites, 0, "whites of both eyes (makeup)"),
    layer(placed::makeup::kEyeBalls, 300, 90, d_mk_balls, 0, "both eye balls, brown (no lens)"),
    layer(placed::makeup::kLenses, 300, 90, d_mk_balls, 0, "both eye balls with coloured lens %d"),
    layer(placed::makeup::kEyeShadows, 360, 100, d_mk_shadow, 0, "eye shadow %d on both lids"),
    layer(placed::makeup::kEyelashes, 360, 150, d_mk_lash, 0, "eyelashes %d on both eyes"),
    // 340 tall (270 before): the chains rise to y 372 at the sides of her neck, above the old
    // file's top (352.5).
    layer(placed::makeup::kNecklaces, 380, 340, d_mk_necklace, 0, "necklace %d on the chest"),
    // 540 wide (520 before): the big hoops (7) hang wider than the old file.
    layer(placed::makeup::kEarrings, 540, 380, d_mk_earring, 0, "earrings %d at both ears"),
    layer(placed::makeup::kHair, 720, 1000, d_mk_hair, 0, "hair style %d (makeup portrait)"),
    layer(placed::makeup::kBindis, 40, 50, d_mk_bindi, 0, "bindi %d between the brows"),
    layer(placed::makeup::kNoseRings, 220, 110, d_mk_nose, 0, "nose ring %d at the right nostril"),
    layer(placed::makeup::kLips, 130, 70, d_mk_lips, 0, "lipstick %d"),
    layer(placed::makeup::kBlushers, 420, 130, d_mk_blush, 0, "blusher %d on both cheeks"),
    // Two strips at y 20.58 and 159.58, 139 apart: 140 tall, the upper one just covers the lower.
    {"Bottom-Penall.png", 768, 140, 0, 0, d_strip, 2, "makeup tool panel strip: pink shelf with three open bays"},
    // Tool buttons at y 190-230, squash 0.85, no offset below y 512: need >= 97 tall.
    {"Lence-Tool-Penal.png", 150, 150, 0, 0, d_tool_button, 1, "tool button: lens case"},
    {"Eye-Lash-Tool-Penal.png", 150, 150, 0, 0, d_tool_button, 2, "tool button: mascara"},
    {"Eye-Shadow-Tool.png", 150, 150, 0, 0, d_tool_button, 3, "tool button: eye shadow palette"},
    {"Comb-Tool-penal.png", 150, 150, 0, 0, d_tool_button, 4, "tool button: comb"},
    {"Lipstick-Penal.png", 150, 150, 0, 0, d_tool_button, 5, "tool button: lipstick"},
    {"Blusher-Tool-Penal.png", 150, 150, 0, 0, d_tool_button, 6, "tool button: blusher brush"},
    {"Earing-Tool-Penal.png", 150, 150, 0, 0, d_tool_button, 7, "tool button: earrings"},
    {"Neckless-Tool-Penal.png", 150, 150, 0, 0, d_tool_button, 8,
     "tool button: jewellery box with a pearl string (necklace)"},
    {"Bindi-Tool-Penal.png", 150, 150, 0, 0, d_tool_button, 9, "tool button: a card of bindi stickers"},
    {"Nose-Ring-Tool-Penal.png", 150, 150, 0, 0, d_tool_button, 10, "tool button: a nose ring with a gem"},
    {"Side-Penal.png", 150, 875, 0, 0, d_side_panel, 0, "side panel: tall rounded shelf for five icons"},
    {"dress_up_next_button.png", 110, 110, 0, 0, d_side_arrow, 1, "side panel next page arrow (down)"},
    {"dress_up_back_button.png", 110, 110, 0, 0, d_side_arrow, 2, "side panel previous page arrow (up)"},
    // Item icons. Their heights make a tap at an icon's drawn centre land inside it, inside no
    // neighbour, and a tap on the side panel's page buttons inside no icon, at the scales the
    // scenes give them (docs/artwork.md has the windows each height was chosen from).
    {"Lence %d_Penal.png", 138, 86, 0, 0, d_icon_lens, 0, "icon: lens %d", -15, -9.5, 104, 47},
    {"Eye Lash %d_Penal.png", 172, 120, 0, 0, d_icon_lash, 0, "icon: eyelashes %d", -18.75, -12, 130, 75},
    {"Eye Shadow %d_Penal.png", 196, 123, 0, 0, d_icon_shadow, 0, "icon: eye shadow %d", -21.4, -13.5, 148, 69},
    {"Hair %d_Penal.png", 226, 153, 0, 0, d_icon_hair, 0, "icon: hair style %d (makeup and dress-up)", -25, -24.5, 172,
     72},
    {"Lip %d_Penal.png", 138, 86, 0, 0, d_icon_lips, 0, "icon: lipstick %d", -15, -9.5, 104, 47},
    {"Blusher %d_Penal.png", 138, 86, 0, 0, d_icon_blush, 0, "icon: blusher %d", -15, -9.5, 104, 47},
    {"Earing %d_Penal.png", 160, 115, 0, 0, d_icon_earring, 0, "icon: earrings %d (makeup and dress-up)", -20, -23, 116,
     53},
    {"neckless_panel_%d.png", 248, 183, 0, 0, d_icon_necklace, 0, "icon: necklace %d (makeup and dress-up)", -27, -30.5,
     190, 84},
    {"Makeup_Bindi %d_Penal.png", 138, 103, 0, 0, d_icon_bindi, 0, "icon: bindi %d", -15, -9.5, 104, 67},
    {"Makeup_Nose Ring %d_Penal.png", 138, 103, 0, 0, d_icon_nose, 0, "icon: nose ring %d", -15, -9.5, 104, 67},

    // --- dress-up and photo figure (layer units; body centred (384, 520), eyes at y 918) ---
    layer(placed::dressup::kBody, 400, 980, d_dr_character, 0,
          "standing girl, a child, her right hand held out, in a white slip"),
    layer(placed::dressup::kEyeShadow, 120, 34, d_dr_shadow, 8, "eye shadow on the small face"),
    layer(placed::dressup::kEyeWhites, 116, 32, d_dr_whites, 0, "whites of both eyes (small face)"),
    layer(placed::dressup::kEyelashes, 124, 40, d_dr_lash, 1, "eyelashes on the small face"),
    layer(placed::dressup::kBlusher, 134, 40, d_dr_blush, 1, "blusher on the small face"),
    layer(placed::dressup::kLeftEyeBall, 50, 30, d_dr_ball, 1, "left eye ball (small face)"),
    layer(placed::dressup::kRightEyeBall, 50, 30, d_dr_ball, 2, "right eye ball (small face)"),
    layer(placed::dressup::kLips, 40, 40, d_dr_lips, 1, "lips on the small face"),
    layer(placed::dressup::kShoes, 280, 120, d_dr_shoes, 0, "shoes %d on both feet"),
    layer(placed::dressup::kDresses, 380, 740, d_dr_dress, 0, "dress %d, shoulders to knees or floor"),
    layer(placed::dressup::kNecklaces, 120, 110, d_dr_necklace, 0, "necklace %d at the neck"),
    layer(placed::dressup::kHair, 280, 370, d_dr_hair, 0, "hair style %d (dress-up figure)"),
    layer(placed::dressup::kEarrings, 200, 100, d_dr_earring, 0, "earrings %d (dress-up figure)"),
    layer(placed::dressup::kBracelets, 84, 84, d_dr_bracelet, 0, "bracelet %d at the wrist"),
    layer(placed::dressup::kChosenLenses, 96, 30, d_dr_lens, 0, "both eye balls with lens %d (small face)"),
    layer(placed::dressup::kChosenEyeShadows, 136, 40, d_dr_chosen_shadow, 0, "eye shadow %d (small face)"),
    layer(placed::dressup::kChosenEyelashes, 138, 50, d_dr_chosen_lash, 0, "eyelashes %d (small face)"),
    layer(placed::dressup::kChosenBlushers, 140, 50, d_dr_chosen_blush, 0, "blusher %d (small face)"),
    layer(placed::dressup::kChosenLips, 50, 42, d_dr_chosen_lips, 0, "lipstick %d (small face)"),
    layer(placed::dressup::kChosenBindis, 20, 28, d_dr_bindi, 0, "bindi %d between the brows (small face)"),
    layer(placed::dressup::kChosenNoseRings, 40, 40, d_dr_nose, 0, "nose ring %d (small face)"),
    // Category buttons at x 70, y 170-820, 130 apart, squash 0.88, +44 at y >= 512: need >= 83
    // tall and < 178 so no tap reaches a neighbour.
    {"Dress button.png", 120, 120, 0, 0, d_cat_button, 1, "category button: dress"},
    {"Earing Button.png", 120, 120, 0, 0, d_cat_button, 2, "category button: earrings"},
    {"Hair Button.png", 120, 120, 0, 0, d_cat_button, 3, "category button: hair"},
    {"Neckless button.png", 120, 120, 0, 0, d_cat_button, 4, "category button: necklace"},
    {"Braclate Button.png", 120, 120, 0, 0, d_cat_button, 5, "category button: bracelet"},
    {"Shoe_Buttoon.png", 120, 120, 0, 0, d_cat_button, 6, "category button: shoes"},
    {"Next.png", 110, 110, 0, 0, d_ui_button, 14, "finish button: green tick/next arrow"},
    // Item 5 of the dress, bracelet and shoe columns sits just above the side panel's next page
    // button: a tap on that button (tested at y 212.4) must not also land on item 5.
    {"Dress %d_Penal.png", 226, 136, 0, 0, d_icon_dress, 0, "icon: dress %d", -25, -31.5, 172, 112},
    {"Braclate %d_Penal.png", 226, 148, 0, 0, d_icon_bracelet, 0, "icon: bracelet %d", -25, -31, 172, 123},
    {"Shoe_panel_%d.png", 226, 116, 0, 0, d_icon_shoes, 0, "icon: shoes %d", -25, -33.5, 172, 90},

    // --- photo view and share popup ---
    // Camera at (85, 750), squash 0.85: needs >= 72 tall; background button keeps 0.9.
    {"Camera-Button.png", 120, 120, 0, 0, d_ui_button, 10, "camera button"},
    {"Bg-Change-Button.png", 120, 120, 0, 0, d_ui_button, 11, "change-background button: picture with arrows"},
    {"FaceBook_sharing.png", 110, 110, 0, 0, d_ui_button, 12, "share button: blue f"},
    {"Twitter_sharing.png", 110, 110, 0, 0, d_ui_button, 13, "share button: light blue bird"},
    {"Setting_close.png", 100, 100, 0, 0, d_ui_button, 9, "close button: cross"},
    // Scaled 0.55: its screen opening frames the photo (384 x 696 at (384, 540)).
    {"IPhone_6S_Rose_Gold.png", 800, 1560, 0, 0, d_phone, 0, "rose-gold phone frame with a transparent screen"},
    {"black_bg.png", 128, 128, 0, 0, d_black, 0, "black square for the dimming layer (scaled 10x)"},
    // The exit question, drawn over the scene at the boxes its taps are tested in.
    {"Exit_Popup.png", 600, 360, 0, 0, d_popup, 1, "exit question panel: pink rounded popup with hearts"},
    {"Exit_Yes_Button.png", 240, 120, 0, 0, d_popup, 2, "exit question yes button: pink pill"},
    {"Exit_No_Button.png", 240, 120, 0, 0, d_popup, 3, "exit question no button: lilac pill"},

    // --- particle textures ---
    {"particles/star.png", 64, 64, 0, 0, d_ptex, 1, "particle: soft white star"},
    {"particles/heart.png", 64, 64, 0, 0, d_ptex, 2, "particle: white heart"},
    {"particles/spark.png", 32, 32, 0, 0, d_ptex, 4, "particle: soft round spark"},
    {"particles/drop.png", 32, 32, 0, 0, d_ptex, 5, "particle: water droplet"},
    {"particles/puff.png", 64, 64, 0, 0, d_ptex, 6, "particle: soft puff of steam"},
    {"particles/twinkle.png", 64, 64, 0, 0, d_ptex, 7, "particle: four-pointed twinkle"},

    // --- desktop ---
    {"icon.png", 256, 256, 0, 0, d_app_icon, 0, "application icon: the girl's face in a pink tile"},

    // --- the browser on a phone held sideways: the game waits behind this ---
    {"turn_me.png", 480, 480, 0, 0, d_turn_me, 0, "turn me: a phone on its side turning upright along an arrow"},
};

std::string fill(const std::string& s, int n) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == 'd') {
            out += std::to_string(n);
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool has_pattern(const std::string& s) { return s.find("%d") != std::string::npos; }

}  // namespace

std::vector<std::string> expand_pattern(const std::string& pattern) {
    if (!has_pattern(pattern)) return {pattern};
    std::vector<std::string> out;
    for (int n = 1; n <= 10; ++n) out.push_back(fill(pattern, n));
    return out;
}

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = [] {
        std::vector<Picture> v;
        for (const Row& r : kRows) {
            std::string name = r.name;
            if (has_pattern(name)) {
                for (int n = 1; n <= 10; ++n)
                    v.push_back(Picture{fill(name, n), r.w, r.h, r.cx, r.cy, n, r.draw, fill(r.what, n), r.tile_x,
                                        r.tile_y, r.tile_w, r.tile_h});
            } else {
                v.push_back(Picture{name, r.w, r.h, r.cx, r.cy, r.variant, r.draw, r.what, r.tile_x, r.tile_y, r.tile_w,
                                    r.tile_h});
            }
        }
        return v;
    }();
    return all;
}

const Picture* find_picture(const std::string& name) {
    static const std::map<std::string, const Picture*> index = [] {
        std::map<std::string, const Picture*> m;
        for (const Picture& p : pictures()) m[p.name] = &p;
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

const std::vector<Sound>& sounds() {
    static const std::vector<Sound> all = {
        {"click.mp3", SoundKind::Click, "", "short soft click"},
        {"tap_sound.mp3", SoundKind::Tap, "", "light wooden tap"},
        {"play_btn.mp3", SoundKind::Chime, "", "rising two-note chime"},
        {"level_viewtap.mp3", SoundKind::Swish, "", "swish with a bell"},
        {"texture_change.mp3", SoundKind::Pop, "", "bubbly pop"},
        {"Particle_sound.mp3", SoundKind::Sparkle, "", "sparkle glissando"},
        {"camera_Click.wav", SoundKind::Shutter, "", "camera shutter"},
        {"shower.mp3", SoundKind::WaterLoop, "", "running water, loops seamlessly"},
        {"towel_playing.mp3", SoundKind::TowelLoop, "", "towel rubbing, loops seamlessly"},
        {"Cream_playing.mp3", SoundKind::CreamLoop, "", "creamy squish, loops seamlessly"},
        {"steam_playing.mp3", SoundKind::SteamLoop, "", "soft hiss of steam, loops seamlessly"},
        {"pretty.mp3", SoundKind::Speech, "Pretty!", "voice: pretty"},
        {"ohwow.mp3", SoundKind::Speech, "Oh, wow!", "voice: oh wow"},
        {"Perfect.mp3", SoundKind::Speech, "Perfect!", "voice: perfect"},
        {"cool.mp3", SoundKind::Speech, "Cool!", "voice: cool"},
        {"nice1.mp3", SoundKind::Speech, "Nice!", "voice: nice"},
        {"well_done.mp3", SoundKind::Speech, "Well done!", "voice: well done"},
        {"zarelle.mp3", SoundKind::Tune, "", "background tune, melody and chords, loops"},
    };
    return all;
}

const std::vector<ParticleFile>& particle_files() {
    static const std::vector<ParticleFile> all = {
        {"like.plist", "reward: burst of pink hearts"},
        {"ToolCompleteParticle.plist", "reward: golden stars fountain"},
        {"dress.plist", "reward: confetti twinkles in many colours"},
        {"ExplodingRing.plist", "spa card: expanding ring of sparks (embedded texture)"},
        {"Complete_Star_Blue_Particle.plist", "blue star burst"},
        {"attrection_star.plist", "spa tool done: stars swirling inwards"},
        {"eyebrow.plist", "tweezers: tiny puff where a hair is plucked"},
        {"multicolor_shine_star copy.plist", "lotion: rainbow sparkle trail (loops)"},
        {"shower_particle.plist", "shower spray falling from the head (loops)"},
        {"steam.plist", "rising steam from the steamer (loops)"},
    };
    return all;
}

const std::vector<std::string>& required_names() {
    // Every content file the scenes name, as they name it.
    static const std::vector<std::string> all = {
        "1471709227_Star Red.png",
        "Applier.png",
        "Bg-Change-Button.png",
        "Blusher %d_Penal.png",
        "Blusher %d_Use.png",
        "Blusher 1_Use.png",
        "Blusher-1_Use.png",
        "Blusher-Tool-Penal.png",
        "Bottom-Penall.png",
        "Braclate %d_Penal.png",
        "Braclate %d_Use.png",
        "Braclate 10_Use.png",
        "Braclate 5_Use.png",
        "Braclate Button.png",
        "Camera-Button.png",
        "Character-1.png",
        "Character-2.png",
        "Comb-Tool-penal.png",
        "Complete_Star_Blue_Particle.plist",
        "Cream 2 Applier.png",
        "Cream 2 Face mask.png",
        "Cream 2.png",
        "Cream Applier.png",
        "Cream_playing.mp3",
        "Cuce 1 Plate.png",
        "Cuce 2 Plate.png",
        "Description.png",
        "Dress %d_Penal.png",
        "Dress %d_Use.png",
        "Dress 4_Use.png",
        "Dress button.png",
        "Dress_I Pad Size.png",
        "Earing %d_Penal.png",
        "Earing %d_Use.png",
        "Earing 10_Use.png",
        "Earing Button.png",
        "Earing-%d_Use.png",
        "Earing-10_Use.png",
        "Earing-4_Use.png",
        "Earing-Tool-Penal.png",
        "ExplodingRing.plist",
        "Eye Dark Part Remover.png",
        "Eye Lash %d_Penal.png",
        "Eye Lash %d_Use.png",
        "Eye Lash 4_Use.png",
        "Eye Shadow %d_Penal.png",
        "Eye Shadow %d_Use.png",
        "Eye Shadow 1_Use.png",
        "Eye White part.png",
        "Eye-Ball.png",
        "Eye-Lash-1_Use.png",
        "Eye-Lash-Tool-Penal.png",
        "Eye-Shadow-8_Use.png",
        "Eye-Shadow-Tool.png",
        "Eye-White-Part.png",
        "Exit_No_Button.png",
        "Exit_Popup.png",
        "Exit_Yes_Button.png",
        "Face Lotion Penal.png",
        "Face Mask Cream .png",
        "Face Mask.png",
        "Face-Dirty-Mask.png",
        "FaceBook_sharing.png",
        "Hair %d_Penal.png",
        "Hair Button.png",
        "Hair-%d_Use.png",
        "Hair-10_Use.png",
        "Hair-1_Left-Eye-Brow'.png",
        "Hair-1_Right-Wyw-Brow.png",
        "Hair-2_Left-Eye-Brow.png",
        "Hair-2_Right-Eye-Brow.png",
        "Hair-3_Right-Eye-Brow.png",
        "Hair-8_Use.png",
        "Home-Button.png",
        "IPhone_6S_Rose_Gold.png",
        "LEft Cuce Use.png",
        "Left Eye Balla.png",
        "Left Eye Dark part.png",
        "Left-Eye-Ball.png",
        "Lence %d_Penal.png",
        "Lence %d_Use.png",
        "Lence-Tool-Penal.png",
        "Level-1.png",
        "Level-2.png",
        "Level-3.png",
        "Level-4.png",
        "Level-Next.png",
        "Level-Previous.png",
        "Lip %d_Penal.png",
        "Lips %d_Use.png",
        "Lips 1_Use.png",
        "Lips-1_Use.png",
        "Lips.png",
        "Lipstick-Penal.png",
        "Makeup_Bindi %d_Penal.png",
        "Makeup_Bindi %d_Use.png",
        "Makeup_Bindi 1_Use.png",
        "Makeup_Nose Ring %d_Penal.png",
        "Makeup_Nose Ring %d_Use.png",
        "Makeup_Nose Ring 1_Use.png",
        "Menu-Button.png",
        "More.png",
        "Neckless %d_Use.png",
        "Neckless 3_Use.png",
        "Neckless button.png",
        "Neckless-%d_Use.png",
        "Neckless-10_Use.png",
        "Neckless-8_Use.png",
        "Neckless-Tool-Penal.png",
        "Bindi-Tool-Penal.png",
        "Nose-Ring-Tool-Penal.png",
        "Next.png",
        "Particle_sound.mp3",
        "Penal.png",
        "Perfect.mp3",
        "Pimple Dot remover.png",
        "Pimple Remover Penal.png",
        "Pimple Remover_Use.png",
        "Pimple-Dots'.png",
        "Pimple.png",
        "Plate.png",
        "Play-Button.png",
        "Rate-Us.png",
        "Right Cuce Use.png",
        "Right Eye Ball.png",
        "Right Eye Dark Part.png",
        "Right-Eye-Ball.png",
        "Setting-Button.png",
        "Setting_close.png",
        "Shoe %d_use.png",
        "Shoe 10_use.png",
        "Shoe 3_use.png",
        "Shoe_Buttoon.png",
        "Shoe_panel_%d.png",
        "Shower.png",
        "Side-Penal.png",
        "Sound-Off.png",
        "Sound-On.png",
        "Stemer.png",
        "Title_Zarelle.png",
        "ToolCompleteParticle.plist",
        "Towel Use.png",
        "Towel.png",
        "Towle penal.png",
        "Twitter_sharing.png",
        "Twizzer.png",
        "Twizzer_use.png",
        "Water_Drop.png",
        "attrection_star.plist",
        "black_bg.png",
        "camera_Click.wav",
        "click.mp3",
        "cool.mp3",
        "down_panal_back_button.png",
        "down_panal_next_button.png",
        "dress.plist",
        "dress_Character.png",
        "dress_Eye-White-Part.png",
        "dress_up_back_button.png",
        "dress_up_next_button.png",
        "eyebrow.plist",
        "fonts/Marker Felt.ttf",
        "hair-3_Left-Eye-Brow.png",
        "level_Background.png",
        "level_viewtap.mp3",
        "like.plist",
        "main_Share-Button.png",
        "main_bg.png",
        "makeupHair %d_Use.png",
        "makeupHair 4_Use.png",
        "makeup_Character.png",
        "makeup_I-Pad-Size.png",
        "multicolor_shine_star copy.plist",
        "neckless_panel_%d.png",
        "nice1.mp3",
        "ohwow.mp3",
        "play_btn.mp3",
        "pretty.mp3",
        "shower.mp3",
        "shower_particle.plist",
        "spa_I Pad Size.png",
        "spa_character.png",
        "steam.plist",
        "steam_playing.mp3",
        "tap_sound.mp3",
        "texture_change.mp3",
        "towel_playing.mp3",
        "video_ads_button.png",
        "well_done.mp3",
        "zarelle.mp3",
        "icon.png",
        "turn_me.png",
    };
    return all;
}

}  // namespace content
