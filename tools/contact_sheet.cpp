// Draws every sprite of the manifest with its index and name, and a small sample of the trial world (ground
// with holes, rocks, sand, the player, AI humans, monsters and food), into one PNG:
//   build/tool_contact_sheet [out.png]
#include <cstdio>
#include <algorithm>
#include <string>

#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/image_io.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/tilemap.h"
#include "engine/layer.h"
#include "engine/text/font.h"

using namespace engine;

namespace {

// Ground tile for a ground cell from which neighbours are holes (the ground tileset's layout).
int ground_tile(bool t, bool b, bool l, bool r) {
    // Packs the sides that border a hole into a 4-bit key (top 8, bottom 4, left 2, right 1) and
    // looks up the tile index. Holes above and to the left give key 10 and tile 1, which
    // make_assets draws with top and left edges. No hole on any side gives key 0 and tile 22,
    // which is plain grass.
    const int key = (t ? 8 : 0) | (b ? 4 : 0) | (l ? 2 : 0) | (r ? 1 : 0);
    static const int table[16] = {22, 23, 21, 60, 42, 43, 41, 80, 2, 3, 1, 40, 62, 63, 61, 20};
    return table[key];
}

void draw_world(double ox, double oy) {
    // '.' ground, ' ' hole, 'r' rock, 's' sand, 'p' player, 'h' AI human, 'm' monster, 'f' food
    const char* rows[] = {
        "rr.... ..ss..",
        "r..h.f ..ss.m",
        "...  ......f.",
        ".p.  ..h..rr.",
        "s.f......m.r.",
    };
    const int cols = 13, nrows = 5;
    // Anything outside the 13x5 sample counts as a hole, so the sample's outer cells get edge
    // tiles.
    auto ground = [&](int x, int y) { return x >= 0 && y >= 0 && x < cols && y < nrows && rows[y][x] != ' '; };
    Tilemap map;
    map.tileset = 0;
    map.x = ox;
    map.y = oy;
    map.columns = cols;
    map.rows = nrows;
    // Holes get tile 0, which make_assets leaves transparent. Ground cells get the tile for the
    // sides whose neighbour is not ground.
    for (int y = 0; y < nrows; ++y)
        for (int x = 0; x < cols; ++x)
            map.cells.push_back(ground(x, y) ? ground_tile(!ground(x, y - 1), !ground(x, y + 1), !ground(x - 1, y),
                                                           !ground(x + 1, y))
                                             : 0);
    // The dark backdrop is drawn before the tilemap so that it shows through hole cells and the
    // transparent edge strips.
    draw_rectangle_colour(ox, oy, ox + cols * 64 - 1, oy + nrows * 64 - 1, 0x281410, 0x281410, 0x201008, 0x201008, false);
    draw_tilemap(map);
    // These are the sprite indices make_assets assigns: 20, 29, 57 and 55 are the rocks, and 31,
    // 0, 37 and 1 are the sand patches, drawn pale there and coloured here by the four tints.
    const int rocks[] = {20, 29, 57, 55}, sand[] = {31, 0, 37, 1};
    const int tints[] = {8834283, 7384004, 6131363, 5340303};
    for (int y = 0; y < nrows; ++y)
        for (int x = 0; x < cols; ++x) {
            const double cx = ox + x * 64 + 32, cy = oy + y * 64 + 32;
            const char c = rows[y][x];
            if (c == 'r' || c == 's')
                for (int k = 0; k < 12; ++k) {
                    // Twelve decorations go on each rock or sand cell in a 4-by-3 grid. k / 3
                    // picks one of four columns 12.8 apart starting at -19.2, and k % 3 picks one
                    // of three rows 25.6 apart starting at -12.8. The modulo terms add a fixed
                    // jitter of -4..4 and -2..2 pixels, so the layout is the same on every run.
                    const double dx = (k / 3) * 12.8 - 19.2 + ((x * 7 + k * 3) % 9) - 4;
                    const double dy = (k % 3) * 25.6 - 12.8 + ((y * 5 + k) % 5) - 2;
                    if (c == 'r') draw_sprite_ext(rocks[(x + y + k) % 4], 0, cx + dx, cy + dy, (k % 2) ? 1 : -1, 1, 0, c_white, 1);
                    else draw_sprite_ext(sand[(x + k) % 4], 0, cx + dx, cy + dy, (k % 2) ? 1 : -1, 1, 0, tints[(k + y) % 4], 1);
                }
            if (c == 'p' || c == 'h' || c == 'm' || c == 'f') {
                // Shadows are drawn at one third alpha, and alpha goes back to 1 before the figure
                // is drawn on top.
                draw_set_alpha(0.33);
                draw_ellipse_colour(cx - 22, cy + 8, cx + 22, cy + 20, 0x222222, 0x222222, false);
                draw_set_alpha(1);
            }
            if (c == 'p') {
                // The player's marker is 64x32 with origin 0, 0. Scaling it to 56x20 and placing
                // it at cx - 28 centres it under the feet. Sprite 40 is the player's idle pose.
                draw_sprite_ext(54, 0, cx - 28, cy + 4, 56.0 / 64, 20.0 / 32, 0, c_white, 1);
                draw_sprite_ext(40, 0, cx, cy + 14, 1, 1, 0, c_white, 1);
            }
            if (c == 'h') draw_sprite_ext(22, 0, cx, cy + 14, (x % 2) ? 1 : -1, 1, 0, c_white, 1);
            if (c == 'm') draw_sprite_ext(11, 0, cx, cy + 14, 1, 1, 0, c_white, 1);
            if (c == 'f') draw_sprite_ext(8, 0, cx, cy + 10, 1, 1, 0, c_white, 1);
        }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "contact_sheet.png";
    std::string error;
    const int W = 1600, H = 1250;
    // If offscreen graphics fail to start or the assets fail to load, the error is printed and the
    // program exits with 1.
    if (!graphics_start({VideoMode::Offscreen, W, H, "contact sheet"}, error) || !assets_load(assets_dir(), error)) {
        std::fprintf(stderr, "contact sheet: %s\n", error.c_str());
        return 1;
    }
    const int sheet = surface_create(W, H);
    surface_set_target(sheet);
    draw_clear_alpha(0x2C2824, 1);
    draw_set_font(7);
    draw_set_halign(fa_center);
    int shown = 0;
    // per_row = 1600 / 130 = 12 cells, and sprites fill the rows left to right.
    const int cell_w = 130, cell_h = 118, per_row = W / cell_w;
    for (int i = 0; i < sprite_count(); ++i) {
        if (!sprite_exists(i)) continue;
        const int cx = (shown % per_row) * cell_w, cy = (shown / per_row) * cell_h;
        ++shown;
        const double w = sprite_get_width(i), h = sprite_get_height(i);
        // The scale fits the sprite into 96x80 without going past 1.5: a 64x64 sprite gets
        // min(1.5, 1.5, 1.25) = 1.25.
        const double s = std::min({1.5, 96.0 / w, 80.0 / h});
        draw_rectangle_colour(cx + 4, cy + 4, cx + cell_w - 4, cy + cell_h - 4, 0x3A3430, 0x3A3430, 0x3A3430, 0x3A3430, false);
        // Every frame of an animated sprite side by side, small; otherwise the sprite itself, scaled to fit.
        const int frames = sprite_get_number(i);
        // Animated sprites share the 118-pixel width among their frames: four frames 64 wide get
        // min(s, 118 / 256), about 0.46.
        const double fs = frames > 1 ? std::min(s, (cell_w - 12.0) / (w * frames)) : s;
        // x centres each frame in its slot, corrected by the sprite's origin, and y centres it in
        // an 84-pixel band below the cell's top.
        for (int f = 0; f < frames; ++f)
            draw_sprite_ext(i, f, cx + 6 + (f + 0.5) * (cell_w - 12.0) / frames - (w / 2 - sprite_get_xoffset(i)) * fs,
                            cy + 8 + (84 - h * fs) / 2 + sprite_get_yoffset(i) * fs, fs, fs, 0, c_white, 1);
        // substr(4) drops the first four characters of the name, which is the spr_ prefix in names
        // such as spr_food.
        draw_text_colour(cx + cell_w / 2.0, cy + cell_h - 30, std::to_string(i) + " " + sprite_get_name(i).substr(4),
                         0xDDDDDD, 0xDDDDDD, 0xDDDDDD, 0xDDDDDD, 1);
    }
    draw_set_halign(fa_left);
    // The world sample is 832 pixels wide, starts at x 384 and ends 20 pixels above the bottom,
    // with its top at y 910.
    draw_world((W - 13 * 64) / 2.0, H - 5 * 64 - 20);
    surface_reset_target();
    const auto px = gfx::surface_read_pixels(sheet, 0, 0, W, H);
    const bool ok = gfx::save_png(out, W, H, px);
    graphics_stop();
    std::printf("%s: %d sprites\n", out.c_str(), shown);
    // The exit status reports only whether the PNG was saved.
    return ok ? 0 : 1;
}
