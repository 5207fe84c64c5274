#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "creature_world.h"
#include "engine/animcurve.h"
#include "engine/audio/audio.h"
#include "engine/clock.h"
#include "engine/gfx/draw_record.h"
#include "engine/global_random.h"
#include "geometry/draw_helpers.h"
#include "presentation/sfx.h"

namespace qm {
namespace {

// Distinct sprite numbers, so each shown sprite tells which one was chosen.
constexpr int s_idle = 101, s_walk = 102, s_stand = 103, s_attack = 104, s_duck = 105, s_hurt = 106,
              s_exchange = 107, s_dead = 108;

// The sprite draws among the recorded calls.
std::vector<engine::DrawRecord> sprite_draws() {
    std::vector<engine::DrawRecord> out;
    for (auto& r : engine::draw_record_take()) {
        if (r.call == "draw_sprite_ext") out.push_back(std::move(r));
    }
    return out;
}

class CreaturePresentation : public test::CreatureWorld {
protected:
    std::shared_ptr<obj_creature> creature(double x = 96, double y = 96) {
        auto c = make(engine::obj::obj_creature, x, y);
        c->creature_sprites.set(s_idle, s_walk, s_stand, s_attack, s_duck, s_hurt, s_exchange, s_dead);
        return c;
    }
    // One frame's End Step after a tick in which the creature moved by (mx, my); (0, 0): it stood.
    static void frame(obj_creature& c, double mx = 0, double my = 0) {
        c.x_on_previous_tick = c.x_on_current_tick;
        c.y_on_previous_tick = c.y_on_current_tick;
        c.x_on_current_tick += mx;
        c.y_on_current_tick += my;
        c.on_end_step();
    }
    static void face(obj_creature& c, double side) {
        c.image_xscale = side;
        c.animated_xscale = side;
    }
};

// The sprite shown through a creature's life: idle at first (the stand sprite never replaces it), the attack
// sprite for the animation's length plus one frame, then stand; walk while moving; stand for 60 frames of
// standing and idle from the 61st.
TEST_F(CreaturePresentation, SpriteFollowsAnimationAndMovement) {
    make_trial({"....", "....", "...."}, false);
    auto c = creature();
    ASSERT_EQ(c->sprite_index, -1);
    frame(*c);
    EXPECT_EQ(c->sprite_index, s_idle);
    frame(*c);
    EXPECT_EQ(c->sprite_index, s_idle);

    c->start_animation(CA_attack, 10, 0);
    const double standing_before = c->time_spend_standing;
    for (int f = 1; f <= 11; ++f) {
        frame(*c);
        EXPECT_EQ(c->sprite_index, s_attack) << "frame " << f;
    }
    EXPECT_EQ(c->time_spend_standing, standing_before);  // not counted while an animation runs
    frame(*c);
    EXPECT_FALSE(c->animation.has_value());
    EXPECT_EQ(c->animation_timer, 0);
    EXPECT_EQ(c->animation_time, 0);
    EXPECT_EQ(c->sprite_index, s_stand);

    frame(*c, 3, 0);
    EXPECT_EQ(c->sprite_index, s_walk);
    EXPECT_EQ(c->time_spend_standing, 0);
    for (int f = 1; f <= 60; ++f) {
        frame(*c);
        ASSERT_EQ(c->sprite_index, s_stand) << "standing frame " << f;
    }
    frame(*c);
    EXPECT_EQ(c->sprite_index, s_idle);

    const struct {
        CreatureAnimation animation;
        int sprite;
    } shown[] = {{CA_attack_missed, s_attack}, {CA_duck, s_duck}, {CA_hurt, s_hurt}, {CA_exchange, s_exchange}};
    for (const auto& s : shown) {
        c->start_animation(s.animation, 5, 0);
        frame(*c);
        EXPECT_EQ(c->sprite_index, s.sprite) << s.animation;
    }
}

// Turning eases through a thin sprite; the drawn width keeps a quarter on its side; vertical movement keeps
// the facing; animations face their direction.
TEST_F(CreaturePresentation, FacingEasesTowardMovementAndAnimationDirection) {
    make_trial({"....", "....", "...."}, false);
    auto c = creature();
    face(*c, 1);
    for (double expected : {0.0, -0.5, -0.75, -0.875}) {
        frame(*c, -2, 0);
        EXPECT_DOUBLE_EQ(c->animated_xscale, expected);
        EXPECT_DOUBLE_EQ(c->image_xscale, expected);
    }
    for (int f = 0; f < 40; ++f) frame(*c, 0, 2);  // straight down: still facing left
    EXPECT_NEAR(c->image_xscale, -1, 1e-6);

    const struct {
        double from_animated, from_drawn, move_x, drawn;
    } clamps[] = {{-0.9, -1, 2, 0.25}, {0.9, 1, -2, -0.25}, {0.6, 1, -2, -0.4}};
    for (const auto& k : clamps) {
        c->animated_xscale = k.from_animated;
        c->image_xscale = k.from_drawn;
        frame(*c, k.move_x, 0);
        EXPECT_DOUBLE_EQ(c->image_xscale, k.drawn) << k.from_animated;
    }

    const struct {
        double direction, side;
    } directions[] = {{0, 1}, {45, 1}, {135, -1}, {180, -1}, {225, -1}, {300, 1}};
    for (const auto& d : directions) {
        auto a = creature();
        face(*a, -d.side);
        a->start_animation(CA_duck, 200, d.direction);
        for (int f = 0; f < 40; ++f) frame(*a, -d.side * 2, 0);  // moving the other way does not matter
        EXPECT_NEAR(a->image_xscale, d.side, 1e-6) << d.direction;
    }
}

// A facing target of 0 keeps the creature's last side instead of leaving it a zero-width sprite: a creature
// that stops on the frame its turn passes through zero finishes the turn, and an animation pointing straight
// up keeps the side it had.
TEST_F(CreaturePresentation, ZeroFacingKeepsTheLastSide) {
    make_trial({"....", "....", "...."}, false);
    auto c = creature();
    face(*c, 1);
    frame(*c, -2, 0);
    ASSERT_EQ(c->image_xscale, 0);
    for (int f = 0; f < 40; ++f) frame(*c);
    EXPECT_NEAR(c->image_xscale, -1, 1e-6);

    c->start_animation(CA_exchange, 100, 90);
    for (int f = 0; f < 40; ++f) frame(*c);
    EXPECT_NEAR(c->image_xscale, -1, 1e-6);
}

// Standing creatures breathe (height between 0.97 and 1); during the first 10 frames of an exchange the drawn
// scales are the eased ones times the curve's channels, then the curve stops.
TEST_F(CreaturePresentation, BreathingAndExchangeSquash) {
    make_trial({"....", "....", "...."}, false);
    auto c = creature();
    for (int f = 0; f < 30; ++f) {
        frame(*c);
        ASSERT_GE(c->image_yscale, 0.97 - 1e-9);
        ASSERT_LE(c->image_yscale, 1 + 1e-9);
    }

    engine::animcurves_clear();
    engine::animcurve_register(1, {"squash", {{"xscale", engine::AnimCurveType::Linear, {{0, 2}, {1, 2}}},
                                              {"yscale", engine::AnimCurveType::Linear, {{0, 0.5}, {1, 1.5}}}}});
    face(*c, 1);
    c->image_yscale = 1;
    c->animated_yscale = 1;
    c->start_animation(CA_exchange, 30, 0);
    for (int f = 0; f < 14; ++f) {
        frame(*c);
        const double timer = f;  // the count before this End Step raised it
        const double mx = timer < 10 ? 2 : 1;
        const double my = timer < 10 ? 0.5 + timer / 10 : 1;
        EXPECT_DOUBLE_EQ(c->image_xscale, std::max(0.25, c->animated_xscale * mx)) << "frame " << f;
        EXPECT_DOUBLE_EQ(c->image_yscale, c->animated_yscale * my) << "frame " << f;
    }
    engine::animcurves_clear();
}

// The lunge shrinks by a quarter every frame; the sprite's frame rate follows the game speed while the trial
// runs and freezes at unlimited speed and after the end.
TEST_F(CreaturePresentation, LungeDecayAndSpriteSpeed) {
    make_trial({"....", "....", "...."}, false);
    auto c = creature();
    c->start_animation(CA_attack, 10, 0);
    ASSERT_EQ(c->attack_animation_offset_x, 30);
    frame(*c);
    frame(*c);
    EXPECT_DOUBLE_EQ(c->attack_animation_offset_x, 30 * 0.75 * 0.75);
    EXPECT_EQ(c->attack_animation_offset_y, 0);

    const struct {
        double speed;
        TrialState state;
        double image_speed;
    } speeds[] = {{2, TS_RUNNING, 2},  {0.5, TS_CREATED, 0.5}, {0, TS_RUNNING, 0},
                  {-1, TS_RUNNING, 0}, {1, TS_ENDED, 0},       {1, TS_DONE, 0}};
    for (const auto& s : speeds) {
        Trial->game_speed = s.speed;
        Trial->state = s.state;
        c->image_speed = 7;
        frame(*c);
        EXPECT_EQ(c->image_speed, s.image_speed) << s.speed << " " << s.state;
    }
}

// In an auto-run neither the End Step nor the Draw does anything.
TEST_F(CreaturePresentation, AutoRunSkipsEndStepAndDraw) {
    make_trial({"....", "....", "...."}, true);
    auto c = creature();
    c->animation = CA_hurt;
    c->animation_time = 20;
    c->attack_animation_offset_x = 12;
    c->x_on_current_tick += 5;
    const double xscale = c->image_xscale;
    engine::draw_record_start();
    c->on_end_step();
    c->on_draw();
    const auto records = engine::draw_record_take();
    engine::draw_record_stop();
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(c->sprite_index, -1);
    EXPECT_EQ(c->animation_timer, 0);
    EXPECT_EQ(c->attack_animation_offset_x, 12);
    EXPECT_EQ(c->image_xscale, xscale);
    EXPECT_EQ(c->time_spend_standing, 0);
}

// Draw: the outline is four flat dark copies two pixels left, right, above and below, then the sprite; the
// position adds the lunge and fixed offsets and is rounded; while hurt the sprite shakes by up to 2 pixels and
// is flat-coloured in the frames whose timer mod 4 is 0 or 1.
TEST_F(CreaturePresentation, DrawOutlineOffsetsShakeAndFlash) {
    make_trial({"....", "....", "...."}, false);
    auto c = creature(100.3, 50);
    c->sprite_index = s_walk;
    c->image_index = 2;
    c->image_xscale = -0.5;
    c->draw_outline = true;
    c->attack_animation_offset_x = 10.4;
    c->fixed_draw_offset_y = -3;
    engine::draw_record_start();
    c->on_draw();
    auto r = sprite_draws();
    ASSERT_EQ(r.size(), 5u);
    const double at[5][2] = {{109, 47}, {113, 47}, {111, 45}, {111, 49}, {111, 47}};
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_GE(r[i].args.size(), 6u);
        EXPECT_EQ(r[i].args[0], s_walk);
        EXPECT_EQ(r[i].args[1], 2);
        EXPECT_EQ(r[i].args[2], at[i][0]) << i;
        EXPECT_EQ(r[i].args[3], at[i][1]) << i;
        EXPECT_EQ(r[i].args[4], -0.5);
        EXPECT_EQ(r[i].shader, i < 4 ? sh_flat_colour : -1) << i;
    }

    c->draw_outline = false;
    c->attack_animation_offset_x = 0;
    c->fixed_draw_offset_y = 0;
    c->start_animation(CA_hurt, 20, 0);
    std::set<double> xs, ys;
    for (int timer = 0; timer < 20; ++timer) {
        c->animation_timer = timer;
        c->on_draw();
        r = sprite_draws();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].shader, timer % 4 < 2 ? sh_flat_colour : -1) << timer;
        xs.insert(r[0].args[2] - 100);
        ys.insert(r[0].args[3] - 50);
    }
    engine::draw_record_stop();
    EXPECT_GE(*xs.begin(), -2);
    EXPECT_LE(*xs.rbegin(), 2);
    EXPECT_GE(*ys.begin(), -2);
    EXPECT_LE(*ys.rbegin(), 2);
    EXPECT_GT(xs.size(), 1u);  // it does shake
    EXPECT_GT(ys.size(), 1u);
}

// Footstep messages play one of their sounds at a pitch from 0.8 to 1.2, at full gain for the player's human
// and at the configured volume for others; other messages play nothing.
TEST_F(CreaturePresentation, FootstepMessagesPlaySounds) {
    make_trial({"....", "....", "...."}, false);
    auto cfg = test::creature_test_configs();
    cfg->non_player_sound_volume = 0.3;
    Configs = cfg;
    scope.add<test::TestHuman>(engine::obj::obj_human_player);
    auto other = creature();
    auto player = make<test::TestHuman>(engine::obj::obj_human_player, 200, 96);
    for (int sound : {8, 11, 15, 23, 27}) engine::audio_register_sound(sound, "s", "s.wav");
    engine::clock_set_manual(0);
    engine::audio_record_start();

    const struct {
        obj_creature* who;
        const char* message;
        std::set<int> sounds;  // empty: nothing plays
        double gain;
    } cases[] = {
        {other.get(), "footstep1", {8, 11}, 0.3},      {other.get(), "footstep2", {15, 23, 27}, 0.3},
        {player.get(), "footstep1", {8, 11}, 1},       {player.get(), "footstep2", {15, 23, 27}, 1},
        {other.get(), "footstep3", {}, 0},             {player.get(), "", {}, 0},
    };
    for (const auto& k : cases) {
        std::set<int> heard;
        for (int n = 0; n < 30; ++n) {
            engine::clock_advance(150 * 1000);  // past the throttle of every sound
            k.who->on_broadcast(k.message);
            for (const auto& rec : engine::audio_record_take()) {
                if (rec.call == "play") {
                    heard.insert(rec.target);
                } else if (rec.call == "gain") {
                    EXPECT_DOUBLE_EQ(rec.value, k.gain) << k.message;
                } else if (rec.call == "pitch") {
                    EXPECT_GE(rec.value, 0.8);
                    EXPECT_LE(rec.value, 1.2);
                }
            }
        }
        EXPECT_EQ(heard, k.sounds) << k.message << (k.who == player.get() ? " (player)" : "");
    }
    engine::audio_record_stop();
    engine::clock_set_real();
}

}  // namespace
}  // namespace qm
