// Offscreen drawing for the overlay tests: a GL context without a display, the game's assets and fonts, and a
// canvas the size of the GUI, compared with golden pictures in tests/startup/golden. A failure keeps the actual
// picture and a difference picture in render_failures/ of the build folder; QM_UPDATE_GOLDENS=1 rewrites the
// goldens (review them before committing).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/image_io.h"
#include "engine/gfx/surface.h"

namespace qm::test {

// Compares an RGBA picture with the golden picture `name` in `dir`: each of the first `channels` channels within 24
// of the golden, and no more than 0.5% of the pixels beyond 6. A missing golden is written (and the test fails until
// it is reviewed); QM_UPDATE_GOLDENS=1 rewrites it.
inline void expect_picture_matches_golden(const std::string& dir, const std::string& name, int width, int height,
                                          const std::vector<uint8_t>& actual, int channels = 4) {
    ASSERT_EQ(actual.size(), std::size_t(width) * height * 4);
    const std::string golden = dir + "/" + name + ".png";
    const char* update = std::getenv("QM_UPDATE_GOLDENS");
    if ((update && std::string(update) == "1") || !std::filesystem::exists(golden)) {
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(engine::gfx::save_png(golden, width, height, actual));
        if (!update) FAIL() << "golden " << golden << " was missing and has been written; review it";
        return;
    }
    int gw = 0, gh = 0;
    std::vector<uint8_t> expected;
    std::string error;
    ASSERT_TRUE(engine::gfx::load_png(golden, gw, gh, expected, error)) << error;
    ASSERT_EQ(gw, width);
    ASSERT_EQ(gh, height);
    int off = 0, worst = 0;
    std::vector<uint8_t> diff(actual.size(), 255);
    for (std::size_t i = 0; i < actual.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < channels; ++c) d = std::max(d, std::abs(int(actual[i + c]) - int(expected[i + c])));
        worst = std::max(worst, d);
        if (d > 6) ++off;
        diff[i] = diff[i + 1] = diff[i + 2] = static_cast<uint8_t>(255 - std::min(255, d * 4));
    }
    if (worst > 24 || off > width * height / 200) {
        std::filesystem::create_directories("render_failures");
        engine::gfx::save_png("render_failures/" + name + ".actual.png", width, height, actual);
        engine::gfx::save_png("render_failures/" + name + ".diff.png", width, height, diff);
        ADD_FAILURE() << name << ": " << off << " pixels differ, worst by " << worst
                      << "; see render_failures/ in the build folder";
    }
}


class OffscreenCanvas : public ::testing::Test {
protected:
    static constexpr int W = 320, H = 200;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::graphics_start({engine::VideoMode::Offscreen, W, H, "startup"}, error)) << error;
        ASSERT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
        engine::display_set_gui_size(W, H);
        engine::draw_reset_state();
        canvas_ = engine::surface_create(W, H);
        ASSERT_GE(canvas_, 0);
        ASSERT_TRUE(engine::surface_set_target(canvas_));
        engine::draw_clear_alpha(engine::colour_make_rgb(60, 90, 60), 1);
    }
    void TearDown() override {
        engine::display_set_gui_size(-1, -1);
        engine::graphics_stop();
    }

    std::vector<uint8_t> pixels() {
        engine::surface_reset_target();
        auto out = engine::gfx::surface_read_pixels(canvas_, 0, 0, W, H);
        engine::surface_set_target(canvas_);
        return out;
    }

    // Every channel within 24 of the golden, and no more than 0.5% of the pixels beyond 6.
    void expect_matches(const std::string& name) { expect_picture_matches_golden(golden_dir(), name, W, H, pixels()); }

    // True when some pixel differs from the background.
    bool anything_drawn() {
        const std::vector<uint8_t> p = pixels();
        for (std::size_t i = 0; i < p.size(); i += 4)
            if (p[i] != 60 || p[i + 1] != 90 || p[i + 2] != 60) return true;
        return false;
    }

    // Where this fixture's golden pictures live; other test folders keep theirs beside their tests.
    virtual std::string golden_dir() const { return std::string(QM_SOURCE_DIR) + "/tests/startup/golden"; }

    int canvas_ = -1;
};

}  // namespace qm::test
