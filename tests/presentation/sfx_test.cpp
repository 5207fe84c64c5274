#include <gtest/gtest.h>

#include <memory>
#include <iterator>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/clock.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "presentation/sfx.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"

namespace qm {
namespace {

constexpr int snd_a = 8;
constexpr int snd_b = 11;

class SfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_configs_ = Configs;
        auto c = std::make_shared<GameConfigurations>();
        c->non_player_sound_volume = 0.4;
        c->trial_time = 10;
        Configs = c;
        engine::audio_register_sound(snd_a, "a", "a.wav");
        engine::audio_register_sound(snd_b, "b", "b.wav");
        engine::clock_set_manual(0);
        sfx_world_reset();
        engine::audio_record_start();
    }
    void TearDown() override {
        engine::audio_record_stop();
        engine::clock_set_real();
        if (Trial) {
            engine::instances_end_game();
            engine::instances_collect();
            Trial = nullptr;
        }
        Configs = saved_configs_;
    }
    static void wait_ms(int64_t ms) { engine::clock_advance(ms * 1000); }
    static std::vector<engine::AudioRecord> calls() { return engine::audio_record_take(); }
    std::shared_ptr<const GameConfigurations> saved_configs_;
};

// Within 100 ms a sound starts once; a louder request raises the running voice; other sounds are not held up.
TEST_F(SfxTest, WorldSoundsStartOncePer100Milliseconds) {
    const int v1 = _maybe_play(snd_a, 0.4);
    ASSERT_GE(v1, 0);
    EXPECT_DOUBLE_EQ(engine::audio_sound_get_gain(v1), 0.4);
    wait_ms(50);
    EXPECT_EQ(_maybe_play(snd_a, 0.2), -1);
    EXPECT_DOUBLE_EQ(engine::audio_sound_get_gain(v1), 0.4);  // a quieter request changes nothing
    EXPECT_GE(_maybe_play(snd_b, 0.2), 0);                     // another sound is free
    wait_ms(49);
    EXPECT_EQ(_maybe_play(snd_a, 1), -1);  // 99 ms after the start: still held, but louder
    EXPECT_DOUBLE_EQ(engine::audio_sound_get_gain(v1), 1);
    wait_ms(1);
    const int v2 = _maybe_play(snd_a, 0.4);  // 100 ms after the start (not after the last request)
    EXPECT_GE(v2, 0);
    EXPECT_NE(v2, v1);
    sfx_ui_play(snd_a);  // interface sounds are never held and never hold world sounds
    sfx_ui_play(snd_a);
    EXPECT_EQ(_maybe_play(snd_a, 0.4), -1);
}

// The player's sounds at full gain, others at the configured volume, always with the pitch; nothing at all while
// the trial fast-forwards.
TEST_F(SfxTest, WorldSoundGainPitchAndFastForward) {
    calls();
    sfx_world_play(snd_a, true);
    sfx_world_play(snd_b, false, 1.2);
    const std::vector<engine::AudioRecord> played = calls();
    const struct {
        const char* call;
        double value;
    } expected[] = {{"play", 0}, {"gain", 1}, {"pitch", 1}, {"play", 0}, {"gain", 0.4}, {"pitch", 1.2}};
    ASSERT_EQ(played.size(), std::size(expected));
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].call, expected[i].call) << i;
        if (played[i].call != "play") { EXPECT_DOUBLE_EQ(played[i].value, expected[i].value) << i; }
    }
    EXPECT_EQ(played[0].target, snd_a);
    EXPECT_EQ(played[3].target, snd_b);

    // UI sounds set gain and pitch only when they are not 1.
    sfx_ui_play(snd_a);
    EXPECT_EQ(calls().size(), 1u);
    sfx_ui_play(snd_a, 0.5, 0.9);
    EXPECT_EQ(calls().size(), 3u);

    register_obj_trial();
    Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
    Trial->game_speed = -1;
    wait_ms(500);
    sfx_world_play(snd_a, true);
    EXPECT_TRUE(calls().empty());
    Trial->game_speed = 1;
    sfx_world_play(snd_a, true);  // the silenced request did not count as a start
    EXPECT_EQ(calls().size(), 3u);
}

}  // namespace
}  // namespace qm
