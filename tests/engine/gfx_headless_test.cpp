// The headless mode: every drawing call is accepted without a display or GL, while sizes, text metrics,
// surfaces' bookkeeping, shader uniforms and audio voices behave as with graphics.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/tilemap.h"
#include "engine/text/font.h"

using namespace engine;

namespace {

// Libraries that a GL context or a GL driver would have brought into this process (loaded on demand).
std::string loaded_graphics_libraries() {
    // Reads this process's memory map and, for each library name, keeps the first line that
    // mentions it; an empty result means none of them is mapped.
    std::ifstream maps("/proc/self/maps");
    std::string line, found;
    for (const char* name : {"libEGL", "libGLX", "libGL.so", "_dri.so", "swrast"}) {
        // The previous pass left the stream at end-of-file with its fail bits set, so clear() and
        // a seek back to the start are both needed before the next name can be searched.
        maps.clear();
        maps.seekg(0);
        while (std::getline(maps, line))
            if (line.find(name) != std::string::npos) {
                found += line + "\n";
                break;
            }
    }
    return found;
}

// Unsets both display variables and the video override before starting, so choose_video_mode()
// sees no display and returns headless. TearDown stops any draw recording before stopping
// graphics, so no recording carries into the next test.
class GfxHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QUILLMERE_VIDEO");
        std::string error;
        ASSERT_TRUE(graphics_start({choose_video_mode(), 1600, 900, "t"}, error)) << error;
    }
    void TearDown() override {
        draw_record_stop();
        graphics_stop();
    }
};

// Builds a size by size sprite with four bytes per pixel, every byte 255 (256 bytes for size 8),
// and the origin at (xo, yo).
SpriteDef square(int size, int xo, int yo) {
    SpriteDef d;
    d.name = "spr_test_square";
    d.width = d.height = size;
    d.xorigin = xo;
    d.yorigin = yo;
    d.pixels.assign(static_cast<std::size_t>(size) * size * 4, 255);
    return d;
}

}  // namespace

// Exercises sprites, shapes, a surface as target, GUI text and a shader through a whole frame.
// screen_save must fail because there are no pixels, and the memory map must show that no GL
// library was loaded.
TEST_F(GfxHeadless, NoDisplayChoosesHeadlessAndDrawingLoadsNoGraphicsLibrary) {
    EXPECT_EQ(graphics_mode(), VideoMode::Headless);
    EXPECT_FALSE(graphics_has_gl());
    const int spr = sprite_register(-1, square(8, 4, 4));
    const int surf = surface_create(64, 32);
    render_begin_world();
    draw_sprite_ext(spr, 0, 10, 10, 2, 2, 45, c_white, 1);
    draw_rectangle_colour(0, 0, 10, 10, 1, 2, 3, 4, false);
    draw_circle_colour(5, 5, 3, 0, 0, true);
    ASSERT_TRUE(surface_set_target(surf));
    draw_clear_alpha(c_black, 0);
    surface_reset_target();
    render_begin_gui();
    draw_surface_ext(surf, 0, 0, 1, 1, 0, c_white, 1);
    draw_text(5, 5, "hello");
    shader_set(7);
    shader_reset();
    render_end_frame();
    EXPECT_FALSE(screen_save("/tmp/qm_headless_never.png"));
    EXPECT_EQ(loaded_graphics_libraries(), "");
}

// QUILLMERE_VIDEO set to headless or offscreen overrides a present DISPLAY; without it, the
// display makes the choice Window.
TEST_F(GfxHeadless, ExplicitHeadlessWinsOverADisplay) {
    setenv("DISPLAY", ":987", 1);
    setenv("QUILLMERE_VIDEO", "headless", 1);
    EXPECT_EQ(choose_video_mode(), VideoMode::Headless);
    setenv("QUILLMERE_VIDEO", "offscreen", 1);
    EXPECT_EQ(choose_video_mode(), VideoMode::Offscreen);
    unsetenv("QUILLMERE_VIDEO");
    EXPECT_EQ(choose_video_mode(), VideoMode::Window);
}

// Each record captures the alpha, blend flag and target in force at call time. draw_rectangle is
// recorded as draw_rectangle_colour, with the current colour repeated for all four corners and the
// outline flag false as 0. draw_reset_state puts the draw state back so later tests start from the
// defaults.
TEST_F(GfxHeadless, RecordsCallsWithTheDrawStateInForce) {
    draw_record_start();
    draw_set_alpha(0.5);
    draw_set_colour(0x5555DD);
    gpu_set_blendenable(false);
    draw_rectangle(1, 2, 3, 4, false);
    gpu_set_blendenable(true);
    const int surf = surface_create(10, 10);
    surface_set_target(surf);
    draw_sprite_ext(60, 0, 1, 2, 3, 4, 0, 255, 0.25);
    surface_reset_target();
    auto rec = draw_record_take();
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec[1].call, "draw_rectangle_colour");
    EXPECT_EQ(rec[1].args, (std::vector<double>{1, 2, 3, 4, 0x5555DD, 0x5555DD, 0x5555DD, 0x5555DD, 0}));
    EXPECT_DOUBLE_EQ(rec[1].alpha, 0.5);
    EXPECT_FALSE(rec[1].blend);
    EXPECT_EQ(rec[3].call, "draw_sprite_ext");
    EXPECT_EQ(rec[3].target, surf);
    EXPECT_TRUE(rec[3].blend);
    draw_reset_state();
}

// Surface ids are distinct, and a zero size is refused with -1. Targets stack: setting a then b
// and resetting returns to a, a second reset leaves no target, and a third returns false. A lost
// or freed surface no longer exists, cannot be a target and reports width 0.
TEST_F(GfxHeadless, SurfacesKeepTheirBookkeepingAndCanBeLost) {
    const int a = surface_create(100, 50);
    const int b = surface_create(3, 4);
    ASSERT_GE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(surface_create(0, 10), -1);
    EXPECT_EQ(surface_get_width(a), 100);
    surface_resize(a, 30, 20);
    EXPECT_EQ(surface_get_height(a), 20);
    EXPECT_EQ(surface_get_target(), -1);
    ASSERT_TRUE(surface_set_target(a));
    ASSERT_TRUE(surface_set_target(b));
    EXPECT_EQ(surface_get_target(), b);
    surface_reset_target();
    EXPECT_EQ(surface_get_target(), a);
    surface_reset_target();
    EXPECT_FALSE(surface_reset_target());
    surface_lose(a);
    EXPECT_FALSE(surface_exists(a));
    EXPECT_FALSE(surface_set_target(a));
    surface_free(b);
    EXPECT_FALSE(surface_exists(b));
    EXPECT_EQ(surface_get_width(b), 0);
}

// An empty string still measures one line's height; "a\nb" measures two. A multi-line width is the
// widest line. With a wrap width of "one two", the longer text needs more than one line.
TEST_F(GfxHeadless, AssetsLoadAndTextMetricsWork) {
    std::string error;
    ASSERT_TRUE(assets_load(assets_dir(), error)) << error;
    ASSERT_TRUE(sprite_exists(60));
    EXPECT_EQ(sprite_get_width(60), 1);
    EXPECT_EQ(sprite_get_xoffset(60), 0);
    ASSERT_TRUE(font_exists(0));
    draw_set_font(0);
    const double h = string_height("");
    EXPECT_GT(h, 0);
    EXPECT_DOUBLE_EQ(string_height("a\nb"), 2 * h);
    EXPECT_GT(string_width("MMMM"), string_width("M"));
    EXPECT_DOUBLE_EQ(string_width("ab\nabcd"), string_width("abcd"));
    EXPECT_GT(string_height_ext("one two three four five", -1, string_width("one two")), h);
    draw_set_font(-1);
}

// A uniform handle belongs to a shader and a name: an unknown name or shader gives -1, and another
// shader gives a different handle. A set value is still readable after shader_reset.
TEST_F(GfxHeadless, ShaderUniformsAreKeptWithoutGl) {
    const int colour = shader_get_uniform(7, "u_color");
    ASSERT_GE(colour, 0);
    EXPECT_EQ(shader_get_uniform(7, "u_nothing"), -1);
    EXPECT_EQ(shader_get_uniform(42, "u_color"), -1);
    EXPECT_NE(shader_get_uniform(1, "u_color"), colour);
    shader_set(7);
    shader_set_uniform_i(colour, 0x00FF00);
    EXPECT_EQ(shader_current(), 7);
    shader_reset();
    EXPECT_EQ(shader_current(), -1);
    EXPECT_EQ(shader_get_uniform_value(colour), std::vector<double>{0x00FF00});
    for (int s : {1, 5, 6, 7}) EXPECT_TRUE(shader_exists(s)) << s;
}

// A tile datum carries its flip flag next to the index: tile_set_index replaces the index 5 with
// 62 while the flag survives.
TEST_F(GfxHeadless, TilesetHasTheGroundTilesAndTileDataKeepsItsFlags) {
    std::string error;
    ASSERT_TRUE(assets_load(assets_dir(), error)) << error;
    ASSERT_TRUE(tileset_exists(0));
    EXPECT_EQ(tileset_get(0)->tile_width, 64);
    EXPECT_EQ(tileset_get(0)->columns, 20);
    EXPECT_GE(tileset_tile_count(0), 81);
    const uint32_t flipped = kTileFlip | 5;
    EXPECT_EQ(tile_get_index(tile_set_index(flipped, 62)), 62);
    EXPECT_TRUE(tile_get_flip(tile_set_index(flipped, 62)));
}

// Without a device, voices are still tracked. A play of an unregistered sound returns -1, and
// voice ids start at 100000 and count up by one. Gain survives stopping. Six entries are recorded;
// the first is a play of sound 4, so the failed play of 99 records nothing, and the last is the
// master gain.
TEST(AudioWithoutDevice, VoicesKeepIdsGainsAndPitches) {
    audio_start(false);
    EXPECT_FALSE(audio_has_device());
    audio_register_sound(4, "snd_test", "/nonexistent.wav");
    audio_record_start();
    EXPECT_EQ(audio_play_sound(99, 1, false), -1);
    const int a = audio_play_sound(4, 1, false);
    const int b = audio_play_sound(4, 1, true);
    EXPECT_GE(a, 100000);
    EXPECT_EQ(b, a + 1);
    audio_sound_gain(b, 0.25, 0);
    audio_sound_pitch(b, 1.5);
    EXPECT_DOUBLE_EQ(audio_sound_get_gain(b), 0.25);
    EXPECT_DOUBLE_EQ(audio_sound_get_pitch(b), 1.5);
    EXPECT_TRUE(audio_is_playing(b));
    audio_stop_sound(b);
    EXPECT_FALSE(audio_is_playing(b));
    EXPECT_DOUBLE_EQ(audio_sound_get_gain(b), 0.25);
    audio_set_master_gain(0, 0);
    EXPECT_DOUBLE_EQ(audio_get_master_gain(0), 0);
    const auto rec = audio_record_take();
    ASSERT_EQ(rec.size(), 6u);
    EXPECT_EQ(rec[0].call, "play");
    EXPECT_EQ(rec[0].target, 4);
    EXPECT_EQ(rec[5].call, "master");
    audio_record_stop();
    audio_clear_sounds();
}

// Loads the real assets and checks that every sprite, sound, font and shader index in these lists
// resolves, along with the sizes, nine-slices, frame messages and origins that the lists below
// test.
TEST_F(GfxHeadless, EveryAssetTheGameNamesByIndexResolves) {
    std::string error;
    ASSERT_TRUE(assets_load(assets_dir(), error)) << error;
    // Sprites: creatures, decorations, bubbles, interface pieces and the one-pixel sprite.
    for (int s : {0, 1, 3, 4, 6, 7, 10, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22, 23, 25, 29, 30, 31, 32, 34, 35, 36,
                  37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 63})
        EXPECT_TRUE(sprite_exists(s)) << "sprite " << s;
    for (int s : {2, 3, 4, 6, 8, 9, 11, 13, 14, 15, 18, 19, 21, 23, 24, 25, 26, 27})
        EXPECT_TRUE(audio_exists(s)) << "sound " << s;
    for (int f : {0, 1, 2, 3, 5, 6, 7}) EXPECT_TRUE(font_exists(f)) << "font " << f;
    for (int s : {1, 5, 6, 7}) EXPECT_TRUE(shader_exists(s)) << "shader " << s;
    // Shapes the layout code relies on.
    EXPECT_EQ(sprite_get_width(60), 1);
    EXPECT_EQ(sprite_get_height(60), 1);
    // Each of these sprites must have nine-slice scaling enabled.
    for (int s : {7, 32, 34, 35, 47, 42, 54}) EXPECT_TRUE(sprite_get_nineslice(s).enabled) << "sprite " << s;
    EXPECT_EQ(sprite_get_number(61), 4);
    ASSERT_EQ(sprite_get(61)->messages.size(), 2u);
    EXPECT_EQ(sprite_get(61)->messages[0].message, "footstep1");
    EXPECT_EQ(sprite_get(13)->messages[1].message, "footstep2");
    EXPECT_EQ(sprite_get_xoffset(30), 0);
    EXPECT_EQ(sprite_get_yoffset(30), sprite_get_height(30) / 2);  // the track hangs from its left centre
    EXPECT_EQ(sprite_get_xoffset(50), sprite_get_width(50) / 2);    // ticks and handles sit on their centre
}
