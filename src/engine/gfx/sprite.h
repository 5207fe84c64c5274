// Sprite assets: frames of RGBA pixels with a size, an origin, a bounding box, optional nine-slice borders,
// an animation speed and messages raised by frames. Indices are fixed by the asset manifest; sprites made at
// run time take the next free index. Pixels stay on the CPU; GL textures are made on first draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NineSlice {
    bool enabled = false;
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteFrameMessage {
    int frame = 0;
    std::string message;
};

enum class SpriteSpeedType { FramesPerSecond = 0, FramesPerGameFrame = 1 };

struct SpriteDef {
    std::string name;
    int width = 0;
    int height = 0;
    int frames = 1;
    int xorigin = 0;
    int yorigin = 0;
    // Inclusive pixel bounds of the collision box.
    int bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
    NineSlice nine_slice;
    double speed = 0;
    SpriteSpeedType speed_type = SpriteSpeedType::FramesPerSecond;
    std::vector<SpriteFrameMessage> messages;
    // frames * width * height RGBA pixels, frame after frame, rows top-down.
    std::vector<uint8_t> pixels;
};

// Registers a sprite at `index` (replacing one there) or, with index < 0, at the next free index.
int sprite_register(int index, SpriteDef def);
void sprite_delete(int sprite);
void sprite_clear_all();

bool sprite_exists(int sprite);
const SpriteDef* sprite_get(int sprite);
int sprite_find(std::string_view name);  // -1 when absent
std::string sprite_get_name(int sprite);
int sprite_get_width(int sprite);
int sprite_get_height(int sprite);
int sprite_get_xoffset(int sprite);
int sprite_get_yoffset(int sprite);
int sprite_get_number(int sprite);
int sprite_get_bbox_left(int sprite);
int sprite_get_bbox_top(int sprite);
int sprite_get_bbox_right(int sprite);
int sprite_get_bbox_bottom(int sprite);
double sprite_get_speed(int sprite);
SpriteSpeedType sprite_get_speed_type(int sprite);
// Frames to advance per game frame at image_speed 1, for a game running at `fps`.
double sprite_frames_per_step(int sprite, double fps);
NineSlice sprite_get_nineslice(int sprite);
void sprite_set_nineslice(int sprite, NineSlice nine_slice);
void sprite_set_offset(int sprite, int xorigin, int yorigin);
// Highest index in use + 1.
int sprite_count();

// Frame number for a sub-image value: floor, wrapped into the sprite's frames.
int sprite_frame_of(int sprite, double sub_image);

// A new sprite from a rectangle of a surface (its pixels are read back now; headless gives a transparent
// sprite of that size). Returns the new index, or -1 when the surface does not exist.
int sprite_create_from_surface(int surface, int x, int y, int width, int height, bool remove_back, bool smooth,
                               int xorigin, int yorigin);

// Texture handles as the shaders' uniform setters use them. A sprite frame's texture covers that frame only.
int sprite_get_texture(int sprite, double sub_image);
double texture_get_texel_width(int texture);
double texture_get_texel_height(int texture);
// Left, top, right, bottom of the texture's region in its page (0, 0, 1, 1 here).
std::array<double, 4> texture_get_uvs(int texture);
double texture_get_width(int texture);
double texture_get_height(int texture);

}  // namespace engine

namespace engine::gfx {
// GL texture of a sprite frame (made on first use), 0 without GL or for an unknown sprite.
unsigned sprite_gl_texture(int sprite, int frame);
// Texture handle of a surface, and the reverse.
int surface_texture_handle(int surface);
}  // namespace engine::gfx
