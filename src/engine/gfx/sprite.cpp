/*
 * Holds every sprite in a table indexed by asset number. Each slot keeps the definition, with the
 * RGBA pixels of all frames stacked one after another, and one GL texture id per frame.
 * Registering pads the pixels to frames*width*height*4 bytes. sprite_gl_texture creates a frame's
 * texture on first use. Textures are freed on delete or re-registration, and their ids are zeroed
 * when graphics stop. Texture numbers visible to game code pack sprite and frame as
 * sprite*4096+frame, or surfaces as 2^30+surface, and the texture queries decode them back to
 * sizes.
 */
#include "engine/gfx/sprite.h"

#include <cmath>
#include <memory>

#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/surface.h"

namespace engine {
namespace {

struct SpriteSlot {
    SpriteDef def;
    std::vector<unsigned> textures;  // per frame, 0 until drawn
};

// Slots are owned pointers so a deleted sprite leaves a null hole and other sprites keep their
// indices.
std::vector<std::unique_ptr<SpriteSlot>>& slots() {
    static std::vector<std::unique_ptr<SpriteSlot>> s;
    return s;
}

SpriteSlot* slot(int sprite) {
    auto& s = slots();
    if (sprite < 0 || sprite >= static_cast<int>(s.size())) return nullptr;
    return s[sprite].get();
}

// The id list keeps its length so it still matches the frame count; a zero id is created again on
// next use. Without a renderer the ids are only zeroed.
void free_textures(SpriteSlot& sl) {
    if (auto* r = gfx::gl_renderer())
        for (unsigned t : sl.textures) r->texture_destroy(t);
    sl.textures.assign(sl.textures.size(), 0);
}

void forget_all_textures() {
    for (auto& sl : slots())
        if (sl) free_textures(*sl);
}

// Texture numbers at or above 2^30 name surfaces; below that, the number divided by 4096 is the
// sprite and the remainder is the frame.
constexpr int kSurfaceTextureBase = 1 << 30;
constexpr int kFramesPerSprite = 4096;

}  // namespace

int sprite_register(int index, SpriteDef def) {
    // Stopping graphics zeroes every sprite's texture ids, so no id from the stopped renderer is
    // reused.
    gfx::on_graphics_stop(&forget_all_textures);
    auto& s = slots();
    // An index of -1 appends; an index past the end grows the table, leaving null holes in
    // between.
    if (index < 0) index = static_cast<int>(s.size());
    if (index >= static_cast<int>(s.size())) s.resize(index + 1);
    // Re-registering over an existing sprite frees its textures first.
    if (s[index]) free_textures(*s[index]);
    def.frames = std::max(def.frames, 1);
    const std::size_t need = static_cast<std::size_t>(def.frames) * def.width * def.height * 4;
    // Short pixel data is padded with zero bytes (transparent black) and longer data is cut: 2
    // frames of 16x16 need 2048 bytes.
    def.pixels.resize(need, 0);
    auto sl = std::make_unique<SpriteSlot>();
    sl->textures.assign(def.frames, 0);
    sl->def = std::move(def);
    s[index] = std::move(sl);
    return index;
}

void sprite_delete(int sprite) {
    if (auto* sl = slot(sprite)) {
        free_textures(*sl);
        slots()[sprite].reset();
    }
}

void sprite_clear_all() {
    // Each sprite is deleted so its textures are freed; clearing the table afterwards makes the
    // next appended sprite index 0.
    for (int i = 0; i < static_cast<int>(slots().size()); ++i) sprite_delete(i);
    slots().clear();
}

bool sprite_exists(int sprite) { return slot(sprite) != nullptr; }
const SpriteDef* sprite_get(int sprite) {
    auto* sl = slot(sprite);
    return sl ? &sl->def : nullptr;
}

int sprite_find(std::string_view name) {
    auto& s = slots();
    // The lowest index with the name wins; -1 when none has it.
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
        if (s[i] && s[i]->def.name == name) return i;
    return -1;
}

// Each generated getter returns the field, or the fallback when the index names no sprite.
#define QM_SPRITE_FIELD(fn, type, expr, fallback) \
    type fn(int sprite) {                         \
        auto* d = sprite_get(sprite);             \
        return d ? (expr) : (fallback);           \
    }
QM_SPRITE_FIELD(sprite_get_name, std::string, d->name, std::string("<undefined>"))
QM_SPRITE_FIELD(sprite_get_width, int, d->width, 0)
QM_SPRITE_FIELD(sprite_get_height, int, d->height, 0)
QM_SPRITE_FIELD(sprite_get_xoffset, int, d->xorigin, 0)
QM_SPRITE_FIELD(sprite_get_yoffset, int, d->yorigin, 0)
QM_SPRITE_FIELD(sprite_get_number, int, d->frames, 0)
QM_SPRITE_FIELD(sprite_get_bbox_left, int, d->bbox_left, 0)
QM_SPRITE_FIELD(sprite_get_bbox_top, int, d->bbox_top, 0)
QM_SPRITE_FIELD(sprite_get_bbox_right, int, d->bbox_right, 0)
QM_SPRITE_FIELD(sprite_get_bbox_bottom, int, d->bbox_bottom, 0)
QM_SPRITE_FIELD(sprite_get_speed, double, d->speed, 0.0)
QM_SPRITE_FIELD(sprite_get_speed_type, SpriteSpeedType, d->speed_type, SpriteSpeedType::FramesPerSecond)
QM_SPRITE_FIELD(sprite_get_nineslice, NineSlice, d->nine_slice, NineSlice{})
#undef QM_SPRITE_FIELD

double sprite_frames_per_step(int sprite, double fps) {
    // Example: 15 frames per second at 60 steps per second gives 0.25 frames per step;
    // per-game-frame speeds are returned unchanged, and an unknown sprite or fps of zero or less
    // gives 0.
    auto* d = sprite_get(sprite);
    if (!d) return 0;
    if (d->speed_type == SpriteSpeedType::FramesPerGameFrame) return d->speed;
    return fps > 0 ? d->speed / fps : 0;
}

void sprite_set_nineslice(int sprite, NineSlice nine_slice) {
    if (auto* sl = slot(sprite)) sl->def.nine_slice = nine_slice;
}

void sprite_set_offset(int sprite, int xorigin, int yorigin) {
    if (auto* sl = slot(sprite)) {
        sl->def.xorigin = xorigin;
        sl->def.yorigin = yorigin;
    }
}

int sprite_count() { return static_cast<int>(slots().size()); }

int sprite_frame_of(int sprite, double sub_image) {
    auto* d = sprite_get(sprite);
    // Single-frame sprites and NaN or infinite indexes give frame 0.
    if (!d || d->frames <= 1 || !std::isfinite(sub_image)) return 0;
    // Wraps into range: with 4 frames, -1.5 floors to -2, whose remainder -2 becomes 2.
    long long f = static_cast<long long>(std::floor(sub_image)) % d->frames;
    if (f < 0) f += d->frames;
    return static_cast<int>(f);
}

int sprite_create_from_surface(int surface, int x, int y, int width, int height, bool remove_back, bool smooth,
                               int xorigin, int yorigin) {
    if (!surface_exists(surface) || width <= 0 || height <= 0) return -1;
    SpriteDef def;
    // The name uses the table size, which counts deleted holes too.
    def.name = "__newsprite" + std::to_string(sprite_count());
    def.width = width;
    def.height = height;
    def.xorigin = xorigin;
    def.yorigin = yorigin;
    def.bbox_right = width - 1;
    def.bbox_bottom = height - 1;
    def.pixels = gfx::surface_read_pixels(surface, x, y, width, height);
    if (remove_back && def.pixels.size() >= 4) {
        // The bottom-left pixel's colour becomes transparent, as the platform's "remove background" does.
        const std::size_t corner = static_cast<std::size_t>(height - 1) * width * 4;
        // The corner is taken from the last row, read as the bottom-left pixel; only RGB is
        // compared, and matching pixels get alpha 0.
        const uint8_t r = def.pixels[corner], g = def.pixels[corner + 1], b = def.pixels[corner + 2];
        for (std::size_t i = 0; i + 3 < def.pixels.size(); i += 4)
            if (def.pixels[i] == r && def.pixels[i + 1] == g && def.pixels[i + 2] == b) def.pixels[i + 3] = 0;
    }
    (void)smooth;
    // The new sprite is appended, so its index is the table's old size.
    return sprite_register(-1, std::move(def));
}

int sprite_get_texture(int sprite, double sub_image) {
    if (!sprite_exists(sprite)) return -1;
    // Sprite 3, sub-image 2 gives 3*4096+2 = 12290.
    return sprite * kFramesPerSprite + sprite_frame_of(sprite, sub_image);
}

namespace {
void texture_size(int texture, double& w, double& h) {
    w = h = 0;
    // Surface numbers are tested first because they sit far above any sprite range.
    if (texture >= kSurfaceTextureBase) {
        const int s = texture - kSurfaceTextureBase;
        w = surface_get_width(s);
        h = surface_get_height(s);
        return;
    }
    if (texture < 0) return;
    // The frame part is dropped; every frame has the sprite's size.
    if (auto* d = sprite_get(texture / kFramesPerSprite)) {
        w = d->width;
        h = d->height;
    }
}
}  // namespace

double texture_get_width(int texture) {
    double w, h;
    texture_size(texture, w, h);
    return w;
}
double texture_get_height(int texture) {
    double w, h;
    texture_size(texture, w, h);
    return h;
}
double texture_get_texel_width(int texture) {
    const double w = texture_get_width(texture);
    // A 64-pixel texture gives 0.015625; unknown textures give 0 rather than dividing by zero.
    return w > 0 ? 1.0 / w : 0.0;
}
double texture_get_texel_height(int texture) {
    const double h = texture_get_height(texture);
    return h > 0 ? 1.0 / h : 0.0;
}
std::array<double, 4> texture_get_uvs(int texture) {
    // Each frame has a texture of its own, so a known texture always covers the full 0-1 range.
    if (texture_get_width(texture) <= 0) return {0, 0, 0, 0};
    return {0, 0, 1, 1};
}

}  // namespace engine

namespace engine::gfx {

unsigned sprite_gl_texture(int sprite, int frame) {
    auto* r = gl_renderer();
    auto* sl = slot(sprite);
    // Returns 0 without a renderer, for an unknown sprite or for a frame outside 0..frames-1.
    if (!r || !sl || frame < 0 || frame >= sl->def.frames) return 0;
    unsigned& t = sl->textures[frame];
    if (!t) {
        const auto& d = sl->def;
        const std::size_t frame_bytes = static_cast<std::size_t>(d.width) * d.height * 4;
        // The frame's slice starts frame*width*height*4 bytes into the stacked pixels.
        t = r->texture_create(d.width, d.height, d.pixels.data() + frame_bytes * frame);
    }
    return t;
}

// Negative surfaces give -1, which texture_size treats as no texture.
int surface_texture_handle(int surface) { return surface < 0 ? -1 : kSurfaceTextureBase + surface; }

}  // namespace engine::gfx
