// Generates the game's art, sounds and asset manifest into assets/ (sprites/, tilesets/, sounds/, fonts/,
// manifest.json). Deterministic: the same program writes the same files. Run from the repository root:
//   build/tool_make_assets [assets-folder]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/gfx/image_io.h"

namespace {

// Pi to double precision, used for the star points in hit_effect and the oscillator phase in tone.
constexpr double kPi = 3.14159265358979323846;

// An opaque colour with 0..255 channels; opacity is passed separately to fill and blend.
struct Rgb {
    int r, g, b;
};
// Unpacks a 0xRRGGBB literal into its three channels, with red taken from bits 16..23.
Rgb hex(uint32_t v) { return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}; }
// Scales each channel towards black when f is below 1, and towards white by f - 1 when it is
// above, then rounds and clamps to 0..255. Channel 100 gives 70 at f = 0.7, and gives 100 + 155 *
// 0.25 = 138.75, so 139, at f = 1.25.
Rgb shade(Rgb c, double f) {
    auto k = [&](int v) { return std::clamp(int(std::lround(f >= 1 ? v + (255 - v) * (f - 1) : v * f)), 0, 255); };
    return {k(c.r), k(c.g), k(c.b)};
}

// An RGBA image with 8 bits per channel, stored row by row from the top, 4 bytes per pixel; a new
// image is fully transparent black.
struct Img {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    Img() = default;
    Img(int width, int height) : w(width), h(height), px(std::size_t(width) * height * 4, 0) {}
    // Paints colour c with opacity a over one pixel by the over rule on straight colour: new alpha
    // = a + da * (1 - a), and the colour is the alpha-weighted mix. On an empty pixel (da = 0) the
    // result is c at alpha a, and at a = 1 it is c fully opaque. Pixels off the image and a <= 0
    // are ignored.
    void blend(int x, int y, Rgb c, double a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
        uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
        const double da = p[3] / 255.0, oa = a + da * (1 - a);
        // oa is 0 only when both alphas are 0, and the guard avoids dividing by it.
        auto mix = [&](int s, int d) { return oa > 0 ? (s * a + d * da * (1 - a)) / oa : 0; };
        p[0] = uint8_t(std::lround(mix(c.r, p[0])));
        p[1] = uint8_t(std::lround(mix(c.g, p[1])));
        p[2] = uint8_t(std::lround(mix(c.b, p[2])));
        p[3] = uint8_t(std::lround(oa * 255));
    }
    // Reads 0 for any pixel off the image, so outline can probe the neighbours of border pixels
    // without bounds checks.
    int alpha(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : px[(std::size_t(y) * w + x) * 4 + 3]; }
};

using Inside = std::function<bool(double, double)>;

// Fills the pixels whose 4x4 sub-samples fall inside, weighted by coverage.
void fill(Img& img, const Inside& in, Rgb c, double a = 1, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    // An x1 or y1 below 0 means the image's full width or height. The loops below also clip every
    // bound to the image.
    if (x1 < 0) x1 = img.w;
    if (y1 < 0) y1 = img.h;
    for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.w, x1); ++x) {
            int n = 0;
            // Samples a 4x4 grid at sub-pixel centres (offsets 0.125, 0.375, 0.625, 0.875) and
            // uses the hit count as coverage. A pixel half inside the shape gets 8 of 16 hits and
            // is blended at a * 0.5, and pixels with no hit are left untouched.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) n += in(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            if (n) img.blend(x, y, c, a * n / 16.0);
        }
}

Inside circle(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
Inside ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; };
}
// Half-open on the right and bottom: rect(0, 0, 4, 16) covers pixel columns 0..3 and rows 0..15.
Inside rect(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}
Inside rrect(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        // Clamping the point into the box shrunk by r finds the nearest point of that inner box. A
        // point within r of it is inside, which rounds the four corners with radius r and keeps
        // the straight edges.
        const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}
// A thick segment with round ends.
Inside capsule(double ax, double ay, double bx, double by, double r) {
    return [=](double x, double y) {
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        // t is the point's projection onto the segment, clamped to 0..1 so the ends become
        // half-discs. A zero-length segment (len2 = 0) uses t = 0 and so draws a circle of radius
        // r at (ax, ay).
        const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
        const double px = ax + t * dx - x, py = ay + t * dy - y;
        return px * px + py * py <= r * r;
    };
}
Inside polygon(std::vector<std::pair<double, double>> pts) {
    // Even-odd test: a ray running right from (x, y) is checked against each edge, with j trailing
    // i so that the closing edge from the last vertex to the first is included. An odd number of
    // crossings means inside, and the test on the edge's y range ensures yj != yi before the
    // division.
    return [pts](double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto [xi, yi] = pts[i];
            const auto [xj, yj] = pts[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}
Inside heart(double cx, double cy, double s) {
    return [=](double x, double y) {
        // Maps the point to u (rightwards) and v (upwards) around the centre, scaled by s and
        // shifted up by 0.25, then tests the heart curve (u^2 + v^2 - 1)^3 - u^2 v^3 <= 0.
        const double u = (x - cx) / s, v = -(y - cy) / s + 0.25;
        const double q = u * u + v * v - 1;
        return q * q * q - u * u * v * v * v <= 0;
    };
}

// A one-pixel outline in `c` on the transparent pixels next to the shape.
void outline(Img& img, Rgb c) {
    // Reads neighbours from a copy so that outline pixels painted in this pass are not taken as
    // shape and do not thicken the line. A pixel is outlined when its own alpha is below 128 and
    // any of its four direct neighbours is 128 or above; diagonals are not checked.
    Img copy = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (copy.alpha(x, y) >= 128) continue;
            const int n = std::max({copy.alpha(x - 1, y), copy.alpha(x + 1, y), copy.alpha(x, y - 1), copy.alpha(x, y + 1)});
            if (n >= 128) img.blend(x, y, c, 1);
        }
}

// A fixed sequence of xor-shifts and multiplications modulo 2^32 that scrambles x. Being pure
// arithmetic, equal inputs give equal outputs on every run, which keeps the generated files
// identical.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Value noise on an integer lattice: the coordinates and the seed are multiplied by fixed factors,
// xored and hashed, and the low 10 bits are scaled to 0..1 in steps of 1/1023, both ends included.
// Callers pass distinct seeds to get separate streams for the same coordinates.
double noise(int x, int y, int seed) { return (hash(uint32_t(x) * 73856093U ^ uint32_t(y) * 19349663U ^ uint32_t(seed) * 83492791U) & 1023) / 1023.0; }

// ---------------------------------------------------------------------------------------------------------------
// Manifest bookkeeping

struct SpriteOut {
    // One manifest entry, recorded by sprite() and written out by main. nine and bbox hold left,
    // top, right and bottom, and an empty nine means no nineslice key is written.
    int index;
    std::string name;
    int w, h, frames, ox, oy;
    std::vector<int> nine;  // l t r b, empty when none
    // Animation speed in frames per second; 0 leaves speed out of the manifest.
    double speed;
    std::string speed_type;
    // Frame indices paired with message names, written to the manifest as [frame, name] pairs.
    std::vector<std::pair<int, std::string>> messages;
    std::vector<int> bbox;  // l t r b
};

// Output folder, set from the command line at the start of main before any file is written.
std::string g_dir;
// Every sprite recorded so far, in call order; main sorts the list by index before writing the
// manifest.
std::vector<SpriteOut> g_sprites;

// Saves the frames side by side and records the sprite; the bounding box covers every opaque pixel.
void sprite(int index, const std::string& name, const std::vector<Img>& frames, int ox, int oy,
            std::vector<int> nine = {}, double speed = 0, std::vector<std::pair<int, std::string>> messages = {}) {
    // Every frame is taken to be the size of the first, and frame f is copied into the strip at x
    // offset f * w.
    const int w = frames[0].w, h = frames[0].h;
    Img strip(w * int(frames.size()), h);
    // The bounding box starts inverted (left w, right -1) so that the first pixel with any alpha
    // sets it. It then grows to cover the visible pixels of every frame.
    int l = w, t = h, r = -1, b = -1;
    for (std::size_t f = 0; f < frames.size(); ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* s = &frames[f].px[(std::size_t(y) * w + x) * 4];
                std::copy(s, s + 4, &strip.px[(std::size_t(y) * strip.w + x + f * w) * 4]);
                if (s[3] > 0) {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    r = std::max(r, x);
                    b = std::max(b, y);
                }
            }
    // A sprite with no visible pixel gets the whole frame as its box, for example 0, 0, 63, 63 for
    // a 64x64 frame.
    if (r < 0) l = t = 0, r = w - 1, b = h - 1;
    engine::gfx::save_png(g_dir + "/sprites/" + name + ".png", strip.w, strip.h, strip.px);
    // speed_type is always fps for the sprites made here.
    g_sprites.push_back({index, name, w, h, int(frames.size()), ox, oy, nine, speed, "fps", messages, {l, t, r, b}});
}

// ---------------------------------------------------------------------------------------------------------------
// Creatures

struct HumanLook {
    // The colours of one human. player adds the gold chest triangle and the peaked cap.
    Rgb shirt, trousers, skin, hair, hat;
    bool player;
};

// main builds poses from brace lists in field order (bob, leg, arm_l, arm_r, crouch, tilt, item,
// hurt, punch), so moving a field changes every pose. Fields left out keep the defaults given
// here.
struct Pose {
    double bob = 0;        // body raised (negative) or lowered
    double leg = 0;        // walk phase, -1..1
    double arm_l = 0.3;    // arm angles from hanging (radians, forward positive)
    double arm_r = -0.3;
    double crouch = 0;     // 0..1
    double tilt = 0;       // body lean, pixels at the head
    bool item = false;     // holds a coin out (exchange)
    bool hurt = false;     // crossed eyes
    bool punch = false;    // right fist extended
};

// Paints a 64x64 human from back to front, each fill blending over the ones before: legs and
// shoes, the far arm in a darker shirt shade, body and belt, head, hair and cap, face, the near
// arm or punching fist, and the coin. The outline comes last so that it rings the whole figure.
Img human(const HumanLook& look, const Pose& p) {
    Img img(64, 64);
    const double c = p.crouch;
    // Crouching lowers the head most and the hips least: at crouch 1 the hips move 6 pixels, the
    // shoulders 10 and the head 11, so the figure is 5 pixels shorter from head to hips.
    const double hip_y = 46 + p.bob + 6 * c, shoulder_y = 30 + p.bob + 10 * c, head_y = 20 + p.bob + 11 * c;
    // The head moves by the whole tilt and the body by 0.6 of it (hx - 0.4 * tilt), while the legs
    // stay rooted at x 28 and 36, so the figure leans.
    const double hx = 32 + p.tilt;
    const Rgb dark = shade(look.trousers, 0.7);
    // legs
    const double step = 5 * p.leg;
    // The two feet move 5 * leg pixels in opposite directions. The darker trouser shade goes to
    // the left leg while leg > 0 and to the right leg otherwise, so the shading swaps as the walk
    // passes through zero.
    fill(img, capsule(28, hip_y, 28 - step, 58 - 2 * c, 3.2), p.leg > 0 ? dark : look.trousers);
    fill(img, capsule(36, hip_y, 36 + step, 58 - 2 * c, 3.2), p.leg > 0 ? look.trousers : dark);
    fill(img, ellipse(28 - step, 59, 4, 2.2), hex(0x3b2a1e));
    fill(img, ellipse(36 + step, 59, 4, 2.2), hex(0x3b2a1e));
    // back arm
    auto arm = [&](double side, double angle, Rgb col) {
        // At angle 0 the 12-pixel arm hangs straight down (sin 0 = 0, cos 0 = 1), and positive
        // angles swing the hand towards +x. Side -1 roots the arm 10 pixels left of the body
        // centre.
        const double sx = hx + side * 10 - p.tilt * 0.4, ex = sx + std::sin(angle) * 12, ey = shoulder_y + std::cos(angle) * 12;
        fill(img, capsule(sx, shoulder_y + 2, ex, ey, 2.8), col);
        fill(img, circle(ex, ey, 3), look.skin);
    };
    arm(-1, p.arm_l, shade(look.shirt, 0.75));
    // body
    fill(img, rrect(hx - 10 - p.tilt * 0.4, shoulder_y, hx + 10 - p.tilt * 0.4, hip_y + 2, 5), look.shirt);
    fill(img, rect(hx - 10 - p.tilt * 0.4, hip_y - 2, hx + 10 - p.tilt * 0.4, hip_y + 2), shade(look.trousers, 0.85));
    if (look.player) fill(img, polygon({{hx - 3, shoulder_y + 4}, {hx + 3, shoulder_y + 4}, {hx, shoulder_y + 10}}), hex(0xffd84a));
    // head
    fill(img, circle(hx, head_y, 9), look.skin);
    // The hair is the top part of a circle slightly larger than the head, above head_y - 2, so it
    // covers the crown and leaves the face clear.
    fill(img, [&](double x, double y) { return circle(hx, head_y, 9.4)(x, y) && y < head_y - 2; }, look.hair);
    if (look.player) {
        // a gold cap with a peak: the player is told apart at a glance
        fill(img, rrect(hx - 10, head_y - 11, hx + 10, head_y - 3, 3), look.hat);
        fill(img, rrect(hx - 2, head_y - 5, hx + 14, head_y - 2, 1.5), shade(look.hat, 0.8));
    } else {
        fill(img, rrect(hx - 9, head_y - 10, hx + 9, head_y - 5, 3), look.hat);
    }
    // A hurt face replaces the dot eyes with two small crosses and shows an open mouth.
    if (p.hurt) {
        for (double ex : {hx - 4, hx + 3}) {
            fill(img, capsule(ex - 1.5, head_y - 1.5, ex + 1.5, head_y + 1.5, 0.7), hex(0x201010));
            fill(img, capsule(ex - 1.5, head_y + 1.5, ex + 1.5, head_y - 1.5, 0.7), hex(0x201010));
        }
        fill(img, ellipse(hx, head_y + 5, 2.5, 1.5), hex(0x602020));
    } else {
        fill(img, circle(hx - 3.5, head_y, 1.3), hex(0x201010));
        fill(img, circle(hx + 3.5, head_y, 1.3), hex(0x201010));
        fill(img, capsule(hx - 2.5, head_y + 4.5, hx + 2.5, head_y + 4.5, 0.6), hex(0x803030));
    }
    // front arm
    if (p.punch) {
        fill(img, capsule(hx + 8, shoulder_y + 3, hx + 22, shoulder_y + 3, 3), look.shirt);
        fill(img, circle(hx + 23, shoulder_y + 3, 4), look.skin);
    } else {
        arm(1, p.arm_r, look.shirt);
    }
    if (p.item) {
        fill(img, circle(hx + 16, shoulder_y + 8, 4.5), hex(0xf2c230));
        fill(img, circle(hx + 16, shoulder_y + 8, 2.2), hex(0xc8961a));
    }
    outline(img, hex(0x1a1410));
    return img;
}

// Paints a 64x64 monster. bob moves the whole body up or down and leg swings the feet by 4 * leg.
// mouth from 0 to 1 opens the mouth (height 2 to 7) and lifts the teeth, and claw raises and
// spreads the claws by 6 * claw. dead returns early with a flat grey body and crossed eyes,
// ignoring the other arguments.
Img monster(double bob, double leg, double mouth, double claw, bool dead) {
    Img img(64, 64);
    const Rgb body = dead ? hex(0x7d7488) : hex(0x7a2fa0), belly = dead ? hex(0xa8a0b0) : hex(0xb26ad0);
    const double cy = 36 + bob;
    if (dead) {
        fill(img, ellipse(32, 50, 24, 10), body);
        fill(img, ellipse(32, 52, 16, 6), belly);
        for (double ex : {24.0, 40.0}) {
            fill(img, capsule(ex - 3, 44, ex + 3, 50, 1), hex(0x201020));
            fill(img, capsule(ex - 3, 50, ex + 3, 44, 1), hex(0x201020));
        }
        outline(img, hex(0x140a18));
        return img;
    }
    // legs
    fill(img, capsule(24, cy + 10, 22 - 4 * leg, 58, 4.5), shade(body, 0.8));
    fill(img, capsule(40, cy + 10, 42 + 4 * leg, 58, 4.5), shade(body, 0.8));
    // horns
    fill(img, polygon({{16, cy - 10}, {9, cy - 26}, {22, cy - 14}}), hex(0xe8e0c8));
    fill(img, polygon({{48, cy - 10}, {55, cy - 26}, {42, cy - 14}}), hex(0xe8e0c8));
    fill(img, ellipse(32, cy, 21, 18), body);
    fill(img, ellipse(32, cy + 6, 13, 10), belly);
    // claws
    fill(img, capsule(12, cy + 2, 6 - 6 * claw, cy + 8 - 6 * claw, 3.5), body);
    fill(img, capsule(52, cy + 2, 58 + 6 * claw, cy + 8 - 6 * claw, 3.5), body);
    // eyes
    fill(img, ellipse(24, cy - 6, 5, 4.5), hex(0xffe23a));
    fill(img, ellipse(40, cy - 6, 5, 4.5), hex(0xffe23a));
    fill(img, ellipse(25, cy - 5, 1.8, 3), hex(0x200808));
    fill(img, ellipse(39, cy - 5, 1.8, 3), hex(0x200808));
    // mouth and teeth
    fill(img, ellipse(32, cy + 6, 9, 2 + 5 * mouth), hex(0x3a0a18));
    for (double tx : {26.0, 31.0, 36.0})
        fill(img, polygon({{tx, cy + 4 - 2 * mouth}, {tx + 4, cy + 4 - 2 * mouth}, {tx + 2, cy + 8}}), hex(0xffffff));
    outline(img, hex(0x140a18));
    return img;
}

// ---------------------------------------------------------------------------------------------------------------
// Items, decorations, icons, interface

Img rock_item(int variant) {
    // variant picks the colour and the shape from four-entry lists, so only 0..3 are valid. The
    // layers are a soft shadow, the stone, a lighter area where x + y < 30 + 2 * variant (upper
    // left) and a darker band below y = 23, each limited to the same polygon.
    Img img(32, 32);
    const Rgb base = std::vector<Rgb>{hex(0x8d8f93), hex(0x7f7a74), hex(0x9a9890), hex(0x6f747a)}[variant];
    std::vector<std::vector<std::pair<double, double>>> shapes = {
        {{4, 27}, {7, 15}, {14, 9}, {22, 10}, {28, 18}, {28, 27}},
        {{6, 27}, {9, 19}, {16, 14}, {24, 17}, {26, 27}},
        {{3, 27}, {5, 20}, {12, 13}, {19, 12}, {26, 15}, {29, 22}, {27, 27}},
        {{8, 27}, {10, 17}, {17, 11}, {23, 15}, {24, 27}}};
    fill(img, ellipse(16, 27, 13, 3.5), hex(0x000000), 0.3);
    fill(img, polygon(shapes[variant]), base);
    fill(img, [&](double x, double y) { return polygon(shapes[variant])(x, y) && x + y < 30 + variant * 2; }, shade(base, 1.25));
    fill(img, [&](double x, double y) { return polygon(shapes[variant])(x, y) && y > 23; }, shade(base, 0.75));
    outline(img, hex(0x2a2a2e));
    return img;
}

// A patch of sand with dry tufts, drawn pale so that the foliage tints give it its colour.
Img sand_item(int variant) {
    // Each step of variant (0..3) narrows the patch by one pixel and adds one tuft, giving 3 to 6.
    // Grit and blade positions come from noise with fixed seeds, so each variant looks the same on
    // every run.
    Img img(32, 32);
    fill(img, ellipse(16, 23, 14 - variant, 7), hex(0xf4efe4));
    for (int i = 0; i < 14; ++i) {
        const double x = 4 + noise(i, variant, 3) * 24, y = 18 + noise(i, variant, 4) * 9;
        fill(img, circle(x, y, 0.9), hex(0xc8bca4));
    }
    for (int k = 0; k < 3 + variant; ++k) {
        const double bx = 9 + k * 5 + noise(k, variant, 5) * 3, by = 22 + noise(k, variant, 6) * 3;
        for (int blade = -1; blade <= 1; ++blade)
            fill(img, capsule(bx, by, bx + blade * 3.5, by - 9 - noise(k, blade + 2, variant) * 5, 0.9), hex(0xe0d6b8));
    }
    outline(img, hex(0x6b5a3a));
    return img;
}

// Two overlapping circles and a wider ellipse make the fruit's body, with a highlight, a stem and
// a leaf on top.
Img food_sprite() {
    Img img(48, 48);
    fill(img, ellipse(24, 42, 14, 4), hex(0x000000), 0.3);
    fill(img, circle(18, 29, 12), hex(0xd8262c));
    fill(img, circle(30, 29, 12), hex(0xd8262c));
    fill(img, ellipse(24, 33, 15, 10), hex(0xc01c24));
    fill(img, ellipse(16, 24, 4, 3), hex(0xff8a80));
    fill(img, capsule(24, 19, 26, 10, 1.6), hex(0x6b4020));
    fill(img, ellipse(31, 12, 7, 3.5), hex(0x3fae3a));
    outline(img, hex(0x3a0a0a));
    return img;
}

Img bubble_sprite() {
    Img img(44, 40);
    fill(img, rrect(2, 2, 42, 32, 10), hex(0xffffff));
    fill(img, polygon({{16, 30}, {28, 30}, {22, 38}}), hex(0xffffff));
    outline(img, hex(0x000000));
    return img;
}

// kind 0..4 selects the alert, question, exchange, heart and angry icons, and any other value
// draws the fist.
Img icon(int kind) {
    Img img(24, 24);
    switch (kind) {
        case 0:  // exclamation
            fill(img, rrect(9.5, 2, 14.5, 15, 2.5), hex(0xd83030));
            fill(img, circle(12, 19.5, 2.8), hex(0xd83030));
            break;
        case 1:  // question
            fill(img, [](double x, double y) {
                // The hook of the question mark: a ring from radius 3 to 6.5 around (12, 8) with
                // its lower-left quarter removed.
                const double d = std::hypot(x - 12, y - 8);
                return d >= 3 && d <= 6.5 && !(x < 12 && y > 8);
            }, hex(0x2f6fd8));
            fill(img, rect(10.3, 12, 13.7, 16), hex(0x2f6fd8));
            fill(img, circle(12, 20, 2.4), hex(0x2f6fd8));
            break;
        case 2:  // exchange: two coins and arrows
            fill(img, circle(8, 12, 6), hex(0xf2c230));
            fill(img, circle(16, 12, 6), hex(0xe0a820));
            fill(img, circle(16, 12, 3), hex(0xf2d060));
            fill(img, polygon({{2, 3}, {10, 3}, {10, 0}, {15, 4.5}, {10, 9}, {10, 6}, {2, 6}}), hex(0x3a9a3a));
            break;
        case 3:  // heart
            fill(img, heart(12, 12, 8.5), hex(0xe0304a));
            break;
        case 4:  // angry lightning
            fill(img, polygon({{13, 1}, {5, 13}, {11, 13}, {8, 23}, {19, 9}, {13, 9}, {17, 1}}), hex(0xffb400));
            break;
        default:  // fist
            fill(img, rrect(5, 7, 19, 19, 4), hex(0xf0c8a0));
            for (int k = 0; k < 4; ++k) fill(img, capsule(7 + k * 3.3, 7, 7 + k * 3.3, 11, 1.4), hex(0xd8a880));
            break;
    }
    outline(img, hex(0x141414));
    return img;
}

// A square nine-slice box: a rounded square in the edge colour, the fill inset by 2 pixels with
// slightly smaller corners, and a light stripe over rows 3 and 4, inset by half the border. a
// applies to all three layers.
Img frame_box(int size, int border, Rgb fill_c, Rgb edge, Rgb light, double a = 1) {
    Img img(size, size);
    fill(img, rrect(0, 0, size, size, border * 0.6), edge, a);
    fill(img, rrect(2, 2, size - 2, size - 2, border * 0.5), fill_c, a);
    fill(img, rect(border * 0.5, 3, size - border * 0.5, 5), light, a);
    return img;
}

Img heart_sprite(bool full, int size) {
    // The image is 4 pixels shorter than it is wide, so 48 gives 48x44.
    Img img(size, size - 4);
    const double s = size * 0.42;
    if (full) {
        fill(img, heart(size / 2.0, size / 2.0 - 2, s), hex(0xe0304a));
        fill(img, ellipse(size * 0.34, size * 0.3, size * 0.08, size * 0.06), hex(0xff9aa8));
    } else {
        fill(img, heart(size / 2.0, size / 2.0 - 2, s), hex(0x3a2a2e));
    }
    outline(img, hex(0x140a0c));
    return img;
}

Img speaker(bool on) {
    Img img(40, 40);
    fill(img, rect(6, 14, 14, 26), hex(0xf0f0f0));
    fill(img, polygon({{13, 14}, {24, 6}, {24, 34}, {13, 26}}), hex(0xf0f0f0));
    if (on) {
        fill(img, [](double x, double y) { const double d = std::hypot(x - 22, y - 20); return x > 26 && d > 7 && d < 9.5; }, hex(0xf0f0f0));
        fill(img, [](double x, double y) { const double d = std::hypot(x - 22, y - 20); return x > 27 && d > 12 && d < 14.5; }, hex(0xf0f0f0));
    } else {
        fill(img, capsule(27, 14, 36, 26, 1.8), hex(0xe04040));
        fill(img, capsule(27, 26, 36, 14, 1.8), hex(0xe04040));
    }
    outline(img, hex(0x202020));
    return img;
}

// Over frames 0..3 the star radius grows through 8, 13, 18 and 23 while the alpha fades through 1,
// 0.78, 0.56 and 0.34. Its 16 points alternate between the full radius and 0.45 of it at
// 22.5-degree steps, which makes an eight-pointed star.
Img hit_effect(int frame) {
    Img img(48, 48);
    const double r = 8 + frame * 5, a = 1.0 - frame * 0.22;
    std::vector<std::pair<double, double>> star;
    for (int i = 0; i < 16; ++i) {
        const double ang = i * kPi / 8, rr = (i % 2 ? r * 0.45 : r);
        star.push_back({24 + rr * std::cos(ang), 24 + rr * std::sin(ang)});
    }
    fill(img, polygon(star), hex(0xffe070), a);
    fill(img, circle(24, 24, r * 0.35), hex(0xffffff), a);
    return img;
}

// ---------------------------------------------------------------------------------------------------------------
// Ground tiles

struct Edges {
    // top, bottom, left and right mark the sides where the neighbour cell is a hole, and the notch
    // flags mark the corners where only the diagonal neighbour is. ground_tileset fills these in
    // the declared order.
    bool top, bottom, left, right;
    bool ntl, ntr, nbl, nbr;  // inner-corner notches
};

void ground_tile(Img& sheet, int index, Edges e) {
    // Tiles are laid out 20 to a row in 64-pixel squares, so index 44 starts at x 256, y 128.
    const int ox = (index % 20) * 64, oy = (index / 20) * 64;
    const Rgb grass = hex(0x5da845), dirt = hex(0x7b5232), lip = hex(0x8fcf5e), deep = hex(0x4a301c);
    const int band = 9;
    // A side that ends at a hole leaves a 3-pixel transparent strip on the top, left or right. The
    // bottom has no strip and gets the cliff face instead.
    auto hole_at = [&](int x, int y) {
        if (e.top && y < 3) return true;
        if (e.left && x < 3) return true;
        if (e.right && x > 60) return true;
        return false;
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (hole_at(x, y)) continue;
            // Grass brightness varies from 0.9 to 1.1 of the base colour, with the noise taken at
            // the pixel's position in the whole sheet.
            const double n = noise(ox + x, oy + y, 1);
            Rgb c = shade(grass, 0.9 + 0.2 * n);
            // About one pixel in 23, chosen by hash, becomes a darker speck.
            if ((hash(uint32_t((ox + x) * 31 + (oy + y) * 977)) % 23) == 0) c = shade(grass, 0.72);
            // With a hole below, the lowest 9 rows are a dirt cliff face whose last 2 rows use the
            // deep colour, and the 2 rows above it use the lip colour.
            const bool b_edge = e.bottom && y >= 64 - band;
            // the cliff face below the grass where the ground ends at the bottom
            if (b_edge) c = shade(y >= 64 - 2 ? deep : dirt, 0.9 + 0.15 * n);
            else if (e.bottom && y >= 64 - band - 2) c = lip;
            // The top, left and right lips are 5 pixels wide, and their outer 3 pixels stay
            // transparent, so 2 pixels show. The side lips stop at the cliff band so that the
            // cliff runs the full width.
            if (e.top && y < 5) c = lip;
            if (e.left && x < 5 && !b_edge) c = lip;
            if (e.right && x > 58 && !b_edge) c = lip;
            sheet.blend(ox + x, oy + y, c, 1);
        }
    // inner corners: a small bite of hole with a lip where only the diagonal neighbour is missing
    auto notch = [&](int cx, int cy) {
        // Each notch is clipped to this tile's rectangle, so a circle centred on a tile corner
        // leaves a quarter disc: lip colour out to radius 7, with dirt inside 4.5.
        fill(sheet, [&](double x, double y) { return std::hypot(x - (ox + cx), y - (oy + cy)) < 7; }, lip, 1, ox, oy, ox + 64, oy + 64);
        fill(sheet, [&](double x, double y) { return std::hypot(x - (ox + cx), y - (oy + cy)) < 4.5; }, dirt, 1, ox, oy, ox + 64, oy + 64);
    };
    if (e.ntl) notch(0, 0);
    if (e.ntr) notch(64, 0);
    if (e.nbl) notch(0, 64);
    if (e.nbr) notch(64, 64);
}

// Draws the ground tileset as a 1280x320 sheet of 20 columns by 5 rows of 64-pixel tiles. Only the
// indices listed below are painted, and every other tile, index 0 included, stays fully
// transparent. The arguments after the four sides are, in order, the top-left, top-right,
// bottom-left and bottom-right notches.
void ground_tileset() {
    Img sheet(1280, 320);
    auto T = [&](int i, bool t, bool b, bool l, bool r, bool a = false, bool bb = false, bool c = false, bool d = false) {
        ground_tile(sheet, i, {t, b, l, r, a, bb, c, d});
    };
    // Indices 1..3, 21..23 and 41..43 form a 3x3 block in which a tile's position matches its hole
    // sides: 1 is the top-left corner with holes above and to the left, and 22 is the middle with
    // none.
    T(1, true, false, true, false);
    T(2, true, false, false, false);
    T(3, true, false, false, true);
    T(21, false, false, true, false);
    T(22, false, false, false, false);
    T(23, false, false, false, true);
    T(41, false, true, true, false);
    T(42, false, true, false, false);
    T(43, false, true, false, true);
    // Tiles 4, 5, 24 and 25 are full grass with a single notch, one for each corner.
    T(4, false, false, false, false, true);
    T(5, false, false, false, false, false, true);
    T(24, false, false, false, false, false, false, true);
    T(25, false, false, false, false, false, false, false, true);
    // Tiles 61..63, 40, 60 and 80 are for strips one cell thick, and 20 is a lone island with
    // holes on all four sides.
    T(61, true, true, true, false);
    T(62, true, true, false, false);
    T(63, true, true, false, true);
    T(40, true, false, true, true);
    T(60, false, false, true, true);
    T(80, false, true, true, true);
    // Tiles 44, 45, 64 and 65 combine two hole sides with a notch at the opposite corner; for
    // example, 44 has holes above and to the left and a notch at the bottom right.
    T(44, true, false, true, false, false, false, false, true);
    T(45, true, false, false, true, false, false, true, false);
    T(64, false, true, true, false, false, true, false, false);
    T(65, false, true, false, true, true, false, false, false);
    T(20, true, true, true, true);
    engine::gfx::save_png(g_dir + "/tilesets/ts_ground.png", sheet.w, sheet.h, sheet.px);
}

// ---------------------------------------------------------------------------------------------------------------
// Sounds

void wav(const std::string& name, const std::vector<double>& samples) {
    // Writes a 44-byte RIFF header for mono 16-bit PCM at 22050 Hz, then the samples. The RIFF
    // size is 36 plus the data bytes, the byte rate is rate * 2 and the block size is 2. Each
    // sample is clamped to -1..1 and scaled by 30000, which stays below the 16-bit limit of 32767.
    const int rate = 22050;
    std::FILE* f = std::fopen((g_dir + "/sounds/" + name + ".wav").c_str(), "wb");
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(uint32_t(36 + samples.size() * 2));
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(uint32_t(samples.size() * 2));
    for (double s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 30000))));
    std::fclose(f);
}

// A tone sweeping from f0 to f1 Hz over `ms`, with a quick attack and an exponential decay; `noise_mix` adds
// hashed noise (footsteps, whooshes).
std::vector<double> tone(double f0, double f1, double ms, double decay, double noise_mix = 0, int seed = 0) {
    // The sample count is rate * ms / 1000, truncated, so 70 ms gives 1543. t runs from 0 to just
    // under 1 over the sound, and the frequency moves linearly from f0 to f1 along it.
    const int rate = 22050, n = int(rate * ms / 1000);
    std::vector<double> out(n);
    double phase = 0, lp = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n, f = f0 + (f1 - f0) * t;
        // The phase adds up the current frequency sample by sample, so the waveform stays
        // continuous while f changes.
        phase += 2 * kPi * f / rate;
        // The attack rises linearly over the first 4 ms (88.2 samples), and the decay is
        // exp(-decay * t) over the whole sound, so decay 6 leaves about e^-6, roughly 0.25%, at
        // the end.
        const double env = std::min(1.0, i / (rate * 0.004)) * std::exp(-decay * t);
        const double nz = noise(i, seed, 9) * 2 - 1;
        // A one-pole low-pass filter moves a quarter of the way towards each new noise value.
        // noise_mix 0 gives a pure sine, and 1 gives only the filtered noise, doubled.
        lp += (nz - lp) * 0.25;
        out[i] = env * 0.6 * ((1 - noise_mix) * std::sin(phase) + noise_mix * lp * 2);
    }
    return out;
}
// Concatenates the parts in order, for sounds made of several notes.
std::vector<double> join(std::vector<std::vector<double>> parts) {
    std::vector<double> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the files go into assets under the working directory. create_directories
    // makes the four subfolders and leaves existing ones alone.
    g_dir = argc > 1 ? argv[1] : "assets";
    for (const char* sub : {"sprites", "tilesets", "sounds", "fonts"}) std::filesystem::create_directories(g_dir + "/" + sub);

    // Creatures: the player (blue with a gold cap), AI humans (brown with a green cap), the monster (purple).
    const HumanLook player{hex(0x2f6fd8), hex(0x2a3550), hex(0xf1c7a0), hex(0x5a3418), hex(0xf2c230), true};
    const HumanLook ai{hex(0xc0703a), hex(0x4a4038), hex(0xd9a37a), hex(0x2a1a10), hex(0x3f9a4a), false};
    // Builds the seven animations for one look. The index arguments are the manifest indices in
    // the order idle, walk, stand, attack, duck, hurt, exchange, so the player's idle lands at 40.
    auto human_set = [&](const HumanLook& look, int idle, int walk, int stand, int attack, int duck, int hurt, int exchange,
                         const std::string& who) {
        // Idle alternates between bob 0 and bob 1 (one pixel lower) at 3 frames per second.
        sprite(idle, "spr_" + who + "_idle", {human(look, {0}), human(look, {1})}, 32, 52, {}, 3);
        std::vector<Img> w;
        // The walk phases are 1, 0, -1, 0. bob = 1 - 1.5 * |phase| raises the body 0.5 pixel with
        // the feet apart and lowers it 1 pixel with them together, and the arms swing by 0.5 *
        // phase in opposite directions.
        for (double ph : {1.0, 0.0, -1.0, 0.0}) w.push_back(human(look, {-std::abs(ph) * 1.5 + 1, ph, 0.5 * ph, -0.5 * ph}));
        // The footstep messages sit on frames 0 and 2, the two frames with the feet apart.
        sprite(walk, "spr_" + who + "_walk", w, 32, 52, {}, 10, {{0, "footstep1"}, {2, "footstep2"}});
        sprite(stand, "spr_" + who + "_stand", {human(look, {0, 0, 0.1, -0.1})}, 32, 52);
        // The attack pulls the near arm back (-1.2), punches with a 3-pixel lean in the middle
        // frame, then recovers (-0.6).
        Pose a1{0, 0.3, 0.3, -1.2}, a2{0, 0.3, 0.3, 0, 0, 3, false, false, true}, a3{0, 0.3, 0.3, -0.6};
        sprite(attack, "spr_" + who + "_attack", {human(look, a1), human(look, a2), human(look, a3)}, 32, 52, {}, 10);
        // Ducking crouches fully with the arms swung to plus and minus 2.6 radians, close to
        // overhead.
        Pose d{0, 0, 2.6, -2.6, 1};
        sprite(duck, "spr_" + who + "_duck", {human(look, d)}, 32, 52);
        // Hurt leans back 4 pixels, crouches a little and crosses the eyes.
        Pose h{0, 0, 1.2, -1.2, 0.2, -4, false, true};
        sprite(hurt, "spr_" + who + "_hurt", {human(look, h)}, 32, 52);
        // Both exchange frames hold the coin out; the second raises the body a pixel and lifts the
        // arm slightly further.
        Pose e1{0, 0, 0.3, -1.4, 0, 0, true}, e2{-1, 0, 0.3, -1.5, 0, 0, true};
        sprite(exchange, "spr_" + who + "_exchange", {human(look, e1), human(look, e2)}, 32, 52, {}, 4);
    };
    human_set(player, 40, 13, 6, 4, 10, 48, 52, "player");
    human_set(ai, 22, 23, 3, 36, 39, 14, 51, "human");
    // The monster's idle drops one pixel and opens the mouth a little more in its second frame.
    // Its walk swings the legs through 1, 0, -1, 0, with footstep messages on the two frames where
    // the legs are spread.
    sprite(11, "spr_monster_idle", {monster(0, 0, 0.2, 0, false), monster(1, 0, 0.3, 0.1, false)}, 32, 52, {}, 3);
    sprite(61, "spr_monster_walk", {monster(-1, 1, 0.2, 0, false), monster(0, 0, 0.2, 0, false), monster(-1, -1, 0.2, 0, false),
                                    monster(0, 0, 0.2, 0, false)},
           32, 52, {}, 8, {{0, "footstep1"}, {2, "footstep2"}});
    // The attack's middle frame rises 2 pixels with the mouth fully open and the claws fully
    // raised.
    sprite(58, "spr_monster_attack", {monster(0, 0, 0.6, 0.3, false), monster(-2, 0, 1, 1, false), monster(0, 0, 0.5, 0.5, false)}, 32, 52, {}, 10);
    sprite(44, "spr_monster_dead", {monster(0, 0, 0, 0, true)}, 32, 52);
    sprite(8, "spr_food", {food_sprite()}, 24, 36);

    // Decorations: rocks grey stones; sand patches (tinted by the foliage blends).
    sprite(20, "spr_rock_a", {rock_item(0)}, 16, 26);
    sprite(29, "spr_rock_b", {rock_item(1)}, 16, 26);
    sprite(57, "spr_rock_c", {rock_item(2)}, 16, 26);
    sprite(55, "spr_rock_d", {rock_item(3)}, 16, 26);
    sprite(31, "spr_sand_a", {sand_item(0)}, 16, 26);
    sprite(0, "spr_sand_b", {sand_item(1)}, 16, 26);
    sprite(37, "spr_sand_c", {sand_item(2)}, 16, 26);
    sprite(1, "spr_sand_d", {sand_item(3)}, 16, 26);

    // Effects and speech bubbles.
    sprite(2, "spr_speech_bubble", {bubble_sprite()}, 22, 38);
    sprite(16, "spr_bubble_alert", {icon(0)}, 12, 12);
    sprite(21, "spr_bubble_question", {icon(1)}, 12, 12);
    sprite(41, "spr_bubble_exchange", {icon(2)}, 12, 12);
    sprite(45, "spr_bubble_heart", {icon(3)}, 12, 12);
    sprite(46, "spr_bubble_angry", {icon(4)}, 12, 12);
    sprite(59, "spr_bubble_fist", {icon(5)}, 12, 12);
    // The hit effect plays its four frames at 15 per second, about a quarter of a second in all.
    sprite(9, "spr_attack_hit", {hit_effect(0), hit_effect(1), hit_effect(2), hit_effect(3)}, 24, 24, {}, 15);
    {
        Img h(16, 16);
        fill(h, heart(8, 8, 6), hex(0xe0304a));
        outline(h, hex(0x140a0c));
        sprite(15, "spr_heart_transfer", {h}, 8, 8);
    }
    {
        // the player's marker: a gold ring under the feet, a nine-slice frame
        Img m(64, 32);
        // Keeps the points whose squared elliptical distance d from the centre lies between 0.55
        // and 1, a band covering roughly the outer quarter of the radii 30 and 14.
        fill(m, [](double x, double y) { const double d = (x - 32) * (x - 32) / (30.0 * 30) + (y - 16) * (y - 16) / (14.0 * 14); return d <= 1 && d >= 0.55; }, hex(0xf2c230));
        outline(m, hex(0x5a4008));
        // The nine-slice insets 14, 8, 14, 8 keep the ring's curved ends, top and bottom at their
        // drawn size when the marker is stretched.
        sprite(54, "spr_player_marker", {m}, 0, 0, {14, 8, 14, 8});
        // the crosshair: red corner brackets
        Img c(64, 32);
        // Each corner gets a 10-pixel horizontal stroke and an 8-pixel vertical stroke from its
        // corner point, and sx and sy point them inwards.
        for (auto [x0, y0, sx, sy] : std::vector<std::tuple<double, double, double, double>>{{2, 2, 1, 1}, {62, 2, -1, 1}, {2, 30, 1, -1}, {62, 30, -1, -1}}) {
            fill(c, capsule(x0, y0, x0 + sx * 10, y0, 1.6), hex(0xe83a3a));
            fill(c, capsule(x0, y0, x0, y0 + sy * 8, 1.6), hex(0xe83a3a));
        }
        sprite(5, "spr_crosshair", {c}, 0, 0, {14, 10, 14, 10});
    }

    // Interface.
    // Buttons are light, with a blue frame: their dark green labels, hovered or not, read on every state.
    sprite(47, "spr_button", {frame_box(48, 12, hex(0xf4f8fd), hex(0x3f6fb8), hex(0xffffff))}, 0, 0, {12, 12, 12, 12});
    sprite(34, "spr_button_down", {frame_box(48, 12, hex(0xdde7f4), hex(0x2c4f88), hex(0xdde7f4))}, 0, 0, {12, 12, 12, 12});
    sprite(7, "spr_button_disabled", {frame_box(48, 12, hex(0xe4e5e8), hex(0x8a8e96), hex(0xf0f1f3))}, 0, 0, {12, 12, 12, 12});
    sprite(32, "spr_button_disabled_down", {frame_box(48, 12, hex(0xe4e5e8), hex(0x8a8e96), hex(0xe4e5e8))}, 0, 0, {12, 12, 12, 12});
    // Plates behind a menu row that is hovered or disabled: its grey label needs a dark ground, which the light
    // panel cannot be for the dark labels of the other rows.
    {
        // A plain rounded square; nine-slice insets of 8 keep its 6-pixel corners round when it is
        // stretched to a row's size.
        auto plate = [](Rgb c) {
            Img img(32, 32);
            fill(img, rrect(0, 0, 32, 32, 6), c);
            return img;
        };
        sprite(64, "spr_menu_row_hovered", {plate(hex(0x1e160e))}, 0, 0, {8, 8, 8, 8});
        sprite(65, "spr_menu_row_disabled", {plate(hex(0x36312c))}, 0, 0, {8, 8, 8, 8});
    }
    sprite(35, "spr_panel", {frame_box(64, 16, hex(0xf1e8d4), hex(0xb89a5a), hex(0xfbf7ee), 0.97)}, 0, 0, {16, 16, 16, 16});
    {
        Img i(32, 32);
        fill(i, circle(16, 16, 14), hex(0x2f6fd8));
        fill(i, circle(16, 9.5, 2.5), hex(0xffffff));
        fill(i, rrect(13.8, 13, 18.2, 25, 1.5), hex(0xffffff));
        outline(i, hex(0x102040));
        sprite(12, "spr_info_icon", {i}, 0, 0);
    }
    {
        Img t(64, 8);
        fill(t, rrect(0, 1, 64, 7, 3), hex(0x8a8f99));
        fill(t, rect(3, 3, 61, 5), hex(0x50545c));
        sprite(30, "spr_slider_track", {t}, 0, 4, {4, 2, 4, 2});
        Img tri(256, 24);
        // A wedge 2 pixels tall at the left and 20 pixels tall at the right, standing on a common
        // bottom edge at y 22.
        fill(tri, polygon({{0, 20}, {256, 2}, {256, 22}, {0, 22}}), hex(0x8a8f99));
        sprite(56, "spr_slider_triangle", {tri}, 0, 12);
        Img tick(4, 16);
        fill(tick, rect(0, 0, 4, 16), hex(0xd8dce4));
        sprite(17, "spr_slider_tick", {tick}, 2, 8);
        // The enabled handle is gold with three grip lines, and the disabled one is plain grey.
        Img on(20, 28), off(20, 28);
        fill(on, rrect(1, 1, 19, 27, 5), hex(0xf2c230));
        fill(on, rect(6, 8, 14, 10), hex(0xb08a10));
        fill(on, rect(6, 13, 14, 15), hex(0xb08a10));
        fill(on, rect(6, 18, 14, 20), hex(0xb08a10));
        outline(on, hex(0x3a2c06));
        fill(off, rrect(1, 1, 19, 27, 5), hex(0x8a8e96));
        outline(off, hex(0x303236));
        sprite(50, "spr_slider_handle", {on}, 10, 14);
        sprite(19, "spr_slider_handle_disabled", {off}, 10, 14);
    }
    sprite(25, "spr_sound_on", {speaker(true)}, 0, 0);
    sprite(43, "spr_sound_off", {speaker(false)}, 0, 0);
    {
        Img b(32, 16);
        fill(b, rrect(0, 0, 32, 16, 5), hex(0x101418));
        fill(b, rrect(2, 2, 30, 14, 4), hex(0x000000), 0);
        // The frame is the outer rounded rectangle minus the inner one, a ring about 2 pixels wide
        // painted over the dark base.
        fill(b, [](double x, double y) { return rrect(0, 0, 32, 16, 5)(x, y) && !rrect(2, 2, 30, 14, 4)(x, y); }, hex(0xe8e8e8));
        sprite(42, "spr_time_bar_frame", {b}, 0, 0, {6, 6, 6, 6});
    }
    sprite(53, "spr_heart_empty", {heart_sprite(false, 48)}, 24, 22);
    sprite(63, "spr_heart_full", {heart_sprite(true, 48)}, 24, 22);
    {
        Img p(1, 1);
        p.blend(0, 0, hex(0xffffff), 1);
        sprite(60, "spr_pixel", {p}, 0, 0);
    }

    // The tileset PNG is written here but not added to g_sprites; the manifest lists it from fixed
    // text.
    ground_tileset();

    // Sounds.
    struct Snd {
        int index;
        std::string name;
        std::vector<double> s;
    };
    // Each entry pairs a manifest index and file name with its samples. The tone arguments are
    // start and end Hz, length in ms, decay, noise mix and noise seed, so the footsteps are mostly
    // noise (0.8) with a different seed each.
    std::vector<Snd> sounds = {
        {2, "snd_ui_click", tone(900, 1100, 70, 6)},
        {3, "snd_bubble_fist", tone(300, 180, 160, 5, 0.3, 3)},
        {4, "snd_ui_press", tone(500, 420, 50, 6)},
        {6, "snd_ui_survived", join({tone(523, 523, 110, 3), tone(659, 659, 110, 3), tone(784, 784, 220, 4)})},
        {8, "snd_footstep_a", tone(120, 80, 70, 7, 0.8, 8)},
        {9, "snd_ui_info", join({tone(660, 660, 80, 4), tone(880, 880, 120, 5)})},
        {11, "snd_footstep_b", tone(140, 90, 70, 7, 0.8, 11)},
        {13, "snd_bubble_exchange", join({tone(700, 900, 90, 4), tone(900, 1200, 90, 4)})},
        {14, "snd_bubble_angry", tone(220, 140, 220, 4, 0.35, 14)},
        {15, "snd_footstep_c", tone(110, 70, 80, 7, 0.8, 15)},
        {18, "snd_ui_tick", tone(1300, 1300, 30, 8)},
        {19, "snd_ui_perished", join({tone(440, 415, 200, 2), tone(330, 300, 350, 3)})},
        {21, "snd_bubble_question", tone(500, 800, 180, 3)},
        {23, "snd_footstep_d", tone(130, 85, 65, 7, 0.8, 23)},
        {24, "snd_bubble_alert", join({tone(880, 880, 70, 5), tone(880, 880, 70, 5)})},
        {25, "snd_eat", tone(300, 700, 120, 4, 0.1, 25)},
        {26, "snd_ui_popup", tone(200, 600, 160, 3, 0.6, 26)},
        {27, "snd_footstep_e", tone(100, 70, 75, 7, 0.8, 27)},
    };
    for (auto& s : sounds) wav(s.name, s.s);

    // Fonts (DejaVu, free licence) copied beside the assets so the program carries its own.
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    // copy_file without an error code throws on failure, so a missing system font ends the program
    // before the manifest is written.
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"})
        std::filesystem::copy_file(dejavu + f, g_dir + "/fonts/" + f, std::filesystem::copy_options::overwrite_existing);
    struct Font {
        int index;
        const char* name;
        const char* file;
        int size;
    };
    // Font indices and point sizes for the manifest; the files are the four that were just copied.
    const std::vector<Font> fonts = {
        {0, "fnt_menu", "DejaVuSans.ttf", 20},
        {1, "fnt_terminal", "DejaVuSansMono.ttf", 14},
        {2, "fnt_console_bold", "DejaVuSansMono-Bold.ttf", 14},
        {3, "fnt_menu_bold", "DejaVuSans-Bold.ttf", 20},
        {4, "fnt_default", "DejaVuSans.ttf", 16},
        {5, "fnt_menu_small_bold", "DejaVuSans-Bold.ttf", 15},
        {6, "fnt_console_medium_bold", "DejaVuSansMono-Bold.ttf", 20},
        {7, "fnt_console_small", "DejaVuSansMono.ttf", 12},
    };

    // The manifest, sprites by index.
    std::sort(g_sprites.begin(), g_sprites.end(), [](auto& a, auto& b) { return a.index < b.index; });
    // The JSON text is built by hand. Sprites come out in index order because g_sprites was sorted
    // on the line above.
    std::string j = "{\n  \"sprites\": [\n";
    for (std::size_t i = 0; i < g_sprites.size(); ++i) {
        const auto& s = g_sprites[i];
        // {{ in a fmt string is a literal brace, so each entry opens with one. The closing brace
        // is added at the end of the loop, with a comma after every entry except the last.
        j += fmt::format("    {{\"index\": {}, \"name\": \"{}\", \"file\": \"sprites/{}.png\", \"frames\": {}, \"width\": {}, "
                         "\"height\": {}, \"origin\": [{}, {}], \"bbox\": [{}, {}, {}, {}]",
                         s.index, s.name, s.name, s.frames, s.w, s.h, s.ox, s.oy, s.bbox[0], s.bbox[1], s.bbox[2], s.bbox[3]);
        // Optional keys appear only when set: nineslice for a non-empty nine, speed with its type
        // for a speed above 0, and messages when there are frame messages.
        if (!s.nine.empty()) j += fmt::format(", \"nineslice\": [{}, {}, {}, {}]", s.nine[0], s.nine[1], s.nine[2], s.nine[3]);
        if (s.speed > 0) j += fmt::format(", \"speed\": {}, \"speed_type\": \"{}\"", s.speed, s.speed_type);
        if (!s.messages.empty()) {
            j += ", \"messages\": [";
            for (std::size_t m = 0; m < s.messages.size(); ++m)
                j += fmt::format("{}[{}, \"{}\"]", m ? ", " : "", s.messages[m].first, s.messages[m].second);
            j += "]";
        }
        j += i + 1 < g_sprites.size() ? "},\n" : "}\n";
    }
    j += "  ],\n  \"fonts\": [\n";
    for (std::size_t i = 0; i < fonts.size(); ++i)
        j += fmt::format("    {{\"index\": {}, \"name\": \"{}\", \"file\": \"fonts/{}\", \"size\": {}}}{}\n", fonts[i].index,
                         fonts[i].name, fonts[i].file, fonts[i].size, i + 1 < fonts.size() ? "," : "");
    j += "  ],\n  \"sounds\": [\n";
    for (std::size_t i = 0; i < sounds.size(); ++i)
        j += fmt::format("    {{\"index\": {}, \"name\": \"{}\", \"file\": \"sounds/{}.wav\"}}{}\n", sounds[i].index,
                         sounds[i].name, sounds[i].name, i + 1 < sounds.size() ? "," : "");
    // The shaders, the single tileset and the animation curves are fixed text. The tileset's
    // 64-pixel tiles in 20 columns match the layout that ground_tile draws.
    j += "  ],\n  \"shaders\": [\n"
         "    {\"index\": 0, \"name\": \"sh_passthrough\"},\n"
         "    {\"index\": 1, \"name\": \"sh_outline_outer\"},\n"
         "    {\"index\": 2, \"name\": \"sh_large_blur\"},\n"
         "    {\"index\": 5, \"name\": \"sh_outline_inner\"},\n"
         "    {\"index\": 6, \"name\": \"sh_outline_bake\"},\n"
         "    {\"index\": 7, \"name\": \"sh_color_fill\"}\n"
         "  ],\n  \"tilesets\": [\n"
         "    {\"index\": 0, \"name\": \"ts_ground\", \"file\": \"tilesets/ts_ground.png\", \"tile_width\": 64, "
         "\"tile_height\": 64, \"columns\": 20}\n  ],\n  \"animcurves\": [\n"
         // Progress of a flying effect along its path: eases out of the start and into the end.
         "    {\"index\": 0, \"name\": \"ac_fx_progress\", \"channels\": [\n"
         "      {\"name\": \"progress\", \"type\": \"smooth\", \"points\": [[0, 0], [1, 1]]}\n"
         "    ]},\n"
         // A creature's squash and stretch while it exchanges energy: wider and lower, then a small rebound.
         "    {\"index\": 1, \"name\": \"ac_creature_exchange\", \"channels\": [\n"
         "      {\"name\": \"xscale\", \"type\": \"smooth\", \"points\": [[0, 1], [0.3, 1.3], [0.65, 0.9], [1, 1]]},\n"
         "      {\"name\": \"yscale\", \"type\": \"smooth\", \"points\": [[0, 1], [0.3, 0.75], [0.65, 1.1], [1, 1]]}\n"
         "    ]},\n"
         // A bubble going away: a small swell, then it shrinks to nothing (ends at 0: gone without a jump).
         "    {\"index\": 2, \"name\": \"ac_bubble_disappear\", \"channels\": [\n"
         "      {\"name\": \"xscale\", \"type\": \"smooth\", \"points\": [[0, 1], [0.3, 1.12], [1, 0]]},\n"
         "      {\"name\": \"yscale\", \"type\": \"smooth\", \"points\": [[0, 1], [0.25, 1.08], [1, 0]]}\n"
         "    ]},\n"
         // Size of a flying effect: grows at the start, holds, shrinks into its target.
         "    {\"index\": 3, \"name\": \"ac_fx_size\", \"channels\": [\n"
         "      {\"name\": \"size\", \"type\": \"smooth\", \"points\": [[0, 0], [0.2, 1], [0.75, 1], [1, 0.3]]}\n"
         "    ]},\n"
         // A bubble popping up: from nothing, past its size and back (ends at 1: the full size without a jump).
         "    {\"index\": 4, \"name\": \"ac_bubble_appear\", \"channels\": [\n"
         "      {\"name\": \"xscale\", \"type\": \"smooth\", \"points\": [[0, 0], [0.55, 1.2], [0.8, 0.95], [1, 1]]},\n"
         "      {\"name\": \"yscale\", \"type\": \"smooth\", \"points\": [[0, 0], [0.45, 1.25], [0.75, 0.92], [1, 1]]}\n"
         "    ]}\n  ]\n}\n";
    // The manifest is written last, after every sprite, tileset and sound file.
    std::FILE* f = std::fopen((g_dir + "/manifest.json").c_str(), "wb");
    std::fwrite(j.data(), 1, j.size(), f);
    std::fclose(f);
    std::printf("wrote %zu sprites, %zu sounds, %zu fonts into %s\n", g_sprites.size(), sounds.size(), fonts.size(), g_dir.c_str());
    return 0;
}
