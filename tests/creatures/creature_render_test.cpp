#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../startup/render_support.h"
#include "creature_world.h"
#include "engine/global_random.h"

namespace qm {
namespace {

// Sprite assets of the generated art.
constexpr int spr_human_stand = 3, spr_monster_idle = 11, spr_human_hurt = 14, spr_human_idle = 22,
              spr_human_walk = 23, spr_human_attack = 36, spr_human_duck = 39, spr_monster_dead = 44,
              spr_human_exchange = 51, spr_monster_attack = 58, spr_monster_walk = 61;

// A creature world whose set-up and tear-down ride along with the canvas fixture.
struct World : test::CreatureWorld {
    void TestBody() override {}
};

class CreatureRender : public test::OffscreenCanvas {
protected:
    std::string golden_dir() const override { return std::string(QM_SOURCE_DIR) + "/tests/creatures/golden"; }

    std::shared_ptr<obj_creature> human(double x, double y) {
        auto c = world_.make(engine::obj::obj_creature, x, y);
        c->creature_sprites.set(spr_human_idle, spr_human_walk, spr_human_stand, spr_human_attack, spr_human_duck,
                                spr_human_hurt, spr_human_exchange, spr_monster_dead);
        face_right(*c);
        return c;
    }
    std::shared_ptr<obj_creature> monster(double x, double y) {
        auto c = world_.make(engine::obj::obj_creature, x, y);
        c->creature_sprites.set(spr_monster_idle, spr_monster_walk, spr_monster_idle, spr_monster_attack,
                                spr_monster_idle, spr_monster_idle, spr_monster_idle, spr_monster_dead);
        c->draw_outline = true;
        face_right(*c);
        return c;
    }
    static void face_right(obj_creature& c) {
        c.image_xscale = 1;
        c.animated_xscale = 1;
    }
    static void end_steps(obj_creature& c, int n) {
        for (int i = 0; i < n; ++i) c.on_end_step();
    }

    World world_;
};

// One row of creatures in their animation states: a standing human; an outlined monster; a human lunging right
// in its attack; an outlined monster hurt and flashing, facing left; a human ducking; a human in the squash of
// an exchange.
TEST_F(CreatureRender, AnimationStatesWithOutlineAndHurtFlash) {
    world_.make_trial({"....", "....", "...."}, false);
    engine::random_set_seed(7);  // the hurt shake

    auto standing = human(28, 110);
    auto outlined = monster(82, 110);
    auto attacking = human(124, 110);
    auto hurt = monster(190, 110);
    auto ducking = human(242, 110);
    auto exchanging = human(292, 110);

    end_steps(*standing, 2);
    end_steps(*outlined, 2);
    attacking->start_animation(CA_attack, 10, 0);
    end_steps(*attacking, 2);
    hurt->start_animation(CA_hurt, 20, 180);
    end_steps(*hurt, 5);  // facing left, timer 5: the flash is on
    ducking->start_animation(CA_duck, 10, 0);
    end_steps(*ducking, 3);
    exchanging->start_animation(CA_exchange, 30, 0);
    end_steps(*exchanging, 3);
    // Standing creatures breathe with the clock; drawn at full height so the picture does not depend on it.
    for (obj_creature* c : {standing.get(), outlined.get()}) {
        c->image_yscale = 1;
    }
    ASSERT_TRUE(hurt->animation.has_value());
    ASSERT_EQ(static_cast<int>(hurt->animation_timer) % 4, 1);

    for (obj_creature* c : {standing.get(), outlined.get(), attacking.get(), hurt.get(), ducking.get(),
                            exchanging.get()}) {
        c->on_draw();
    }
    expect_matches("creatures_animation_states");
}

}  // namespace
}  // namespace qm
