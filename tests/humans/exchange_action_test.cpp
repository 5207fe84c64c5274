/*
 * Tests HA_ExchangeWithHuman, the action by which a human trades with a neighbour, by ticking it
 * directly with seeded generators. The fixture's pair() makes an eight-by-eight open trial with
 * two side-by-side humans; looping tests destroy the trial and both humans before calling it
 * again. The tests cover when the action goes on and the single first-tick draw that decides
 * whether the partner pushes an answering exchange. They also cover that only the smaller id
 * plays, cooldown gating and the asking speech bubbles. Setting exchange_cooldown_timer above zero
 * is the recurring way to keep the exchange itself from being played.
 */
#include "humans/exchange_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions_support.h"
#include "actions_world.h"
#include "humans/human_exchange.h"
#include "presentation/fx_speech_bubble.h"

namespace qm {
namespace {

using test::actions::centre;

struct ExchangeAction : test::actions::ActionsWorld {
    // Two humans side by side in the middle of an open level; `first` has the smaller id.
    std::shared_ptr<obj_human> first;
    std::shared_ptr<obj_human> second;

    // auto_run and the first human's object index are the two settings the bubble tests vary; the
    // second human always takes human()'s default object.
    void pair(bool auto_run = true, engine::ObjectIndex first_object = engine::obj::obj_human_ai) {
        make_trial(std::vector<std::string>(8, "........"), auto_run);
        first = human(centre(3), centre(3), first_object);
        second = human(centre(4), centre(3));
    }
    // The reference dynamic_cast throws std::bad_cast if the front action is of another type,
    // which fails the test instead of reading a wrong object.
    static HA_ExchangeWithHuman& front_exchange(obj_human& h) {
        return dynamic_cast<HA_ExchangeWithHuman&>(*h.actions_in_memory.front());
    }
};

TEST_F(ExchangeAction, GoesOnOnlyWhileThePartnersStandInNeighbouringCells) {
    struct Case {
        const char* name;
        double dx, dy;
        bool destroyed;
        bool goes_on;
    };
    const std::vector<Case> cases = {
        {"same cell", 20, 0, false, true},
        {"diagonal neighbour", 64, 64, false, true},
        {"two cells apart in x", 128, 0, false, false},
        {"partner gone", 64, 0, true, false},
    };
    make_trial(std::vector<std::string>(8, "........"));
    for (const Case& c : cases) {
        auto h = human(centre(3), centre(3));
        auto partner = human(h->x + c.dx, h->y + c.dy);
        h->exchange_cooldown_timer = partner->exchange_cooldown_timer = 10;  // no exchange is played here
        auto action = in_front(*h, std::make_shared<HA_ExchangeWithHuman>(partner->id()));
        if (c.destroyed) engine::instance_destroy(*partner);
        Rng rng(21);
        EXPECT_EQ(action->tick(*h, 0, rng), c.goes_on) << c.name;
        // first_tick_done is set only by a tick that goes on, so an ending tick leaves it false.
        EXPECT_EQ(action->first_tick_done, c.goes_on) << c.name;
        EXPECT_EQ(rng.seed != 21, c.goes_on) << c.name << ": only a first tick next to the partner draws";
        engine::instance_destroy(*h);
        if (partner->exists()) engine::instance_destroy(*partner);
    }
}

TEST_F(ExchangeAction, FirstTickDrawsWhetherThePartnerAnswers) {
    struct Case {
        double chance;
        double drawn_fraction;  // of 100
        bool answers;
    };
    // A fraction f draws 100 f; with a chance of 50 the cases put the boundary between 49 and 51,
    // chance 0 never answers and 99.9 under 100 does.
    const std::vector<Case> cases = {{0, 0.0, false}, {50, 0.49, true}, {50, 0.51, false}, {100, 0.999, true}};
    for (const Case& c : cases) {
        pair();
        first->exchange_cooldown_timer = 10;  // keeps the exchange itself out of this test
        auto action = in_front(*second, std::make_shared<HA_ExchangeWithHuman>(first->id()));
        first->exchange_back_chance = c.chance;
        Rng rng = test::rng_next_fraction(c.drawn_fraction);
        // one_draw_later copies the generator and advances it by the single rng_random(100) call
        // the first tick is expected to make.
        Rng one_draw_later = rng;
        one_draw_later.rng_random(100);
        EXPECT_TRUE(action->tick(*second, 0, rng));
        EXPECT_EQ(rng.seed, one_draw_later.seed) << "chance " << c.chance << ": exactly one draw";
        // The answer is an exchange action pushed into first's memory, aimed back at second.
        ASSERT_EQ(first->actions_in_memory.size(), c.answers ? 1u : 0u) << "chance " << c.chance;
        if (c.answers) { EXPECT_EQ(front_exchange(*first).target_human, second->id()); }
        // The next tick is no first tick: nothing more is drawn.
        const double seed = rng.seed;
        EXPECT_TRUE(action->tick(*second, 1, rng));
        EXPECT_EQ(rng.seed, seed);
        // Destroying the trial and both humans lets the next case's pair() start from an empty
        // world.
        engine::instance_destroy(*Trial);
        engine::instance_destroy(*first);
        engine::instance_destroy(*second);
    }
}

TEST_F(ExchangeAction, AnAlreadyMutualExchangeDrawsNothingAndLeavesThePartnerAlone) {
    pair();
    first->exchange_cooldown_timer = 10;
    // first already holds an exchange aimed at second, so the pair is mutual before second's first
    // tick.
    auto answer = in_front(*first, std::make_shared<HA_ExchangeWithHuman>(second->id()));
    first->exchange_back_chance = 100;
    auto action = in_front(*second, std::make_shared<HA_ExchangeWithHuman>(first->id()));
    Rng rng(5);
    EXPECT_TRUE(action->tick(*second, 0, rng));
    // The seed is unchanged even with a chance of 100: a mutual pair skips the answer draw, and
    // first's cooldown keeps any exchange from being played.
    EXPECT_EQ(rng.seed, 5);
    ASSERT_EQ(first->actions_in_memory.size(), 1u);
    // The same pointer, not just an equal action, so no duplicate was added.
    EXPECT_EQ(first->actions_in_memory.front(), answer);
}

TEST_F(ExchangeAction, OnlyTheSmallerIdPlaysAndAnAnswerCountsInTheSameTick) {
    for (bool smaller_acts : {true, false}) {
        pair();
        obj_human& actor = smaller_acts ? *first : *second;
        obj_human& partner = smaller_acts ? *second : *first;
        // A chance of 100 makes the partner answer on any draw, so both branches have a mutual
        // pair after the first tick.
        partner.exchange_back_chance = 100;
        auto action = in_front(actor, std::make_shared<HA_ExchangeWithHuman>(partner.id()));
        Rng rng(13);
        EXPECT_TRUE(action->tick(actor, 0, rng));
        ASSERT_FALSE(partner.actions_in_memory.empty()) << "the partner answers";
        EXPECT_EQ(front_exchange(partner).target_human, actor.id());
        // A played exchange restarts both cooldowns.
        const bool played = actor.exchange_cooldown_timer > 0;
        EXPECT_EQ(played, smaller_acts);
        EXPECT_EQ(partner.exchange_cooldown_timer > 0, smaller_acts);
        if (!smaller_acts) {
            // The partner's own tick (it has the smaller id) plays it.
            EXPECT_TRUE(partner.actions_in_memory.front()->tick(partner, 0, rng));
            EXPECT_GT(actor.exchange_cooldown_timer, 0);
            EXPECT_GT(partner.exchange_cooldown_timer, 0);
        }
        engine::instance_destroy(*Trial);
        engine::instance_destroy(*first);
        engine::instance_destroy(*second);
    }
}

TEST_F(ExchangeAction, NoExchangeWhileACooldownRuns) {
    pair();
    second->exchange_back_chance = 100;
    // A positive timer on either side makes the exchange refused; resetting it to 0 below lets the
    // next tick play.
    second->exchange_cooldown_timer = 3;
    auto action = in_front(*first, std::make_shared<HA_ExchangeWithHuman>(second->id()));
    Rng rng(13);
    EXPECT_TRUE(action->tick(*first, 0, rng));
    // A refused exchange leaves both timers as they were.
    EXPECT_EQ(first->exchange_cooldown_timer, 0);
    EXPECT_EQ(second->exchange_cooldown_timer, 3);
    second->exchange_cooldown_timer = 0;
    EXPECT_TRUE(action->tick(*first, 1, rng));
    EXPECT_GT(first->exchange_cooldown_timer, 0);
}

TEST_F(ExchangeAction, AskingBubbleOnlyWhenTheParticipantTakesPartOutsideAutoRuns) {
    register_speech_bubble_object();
    struct Case {
        const char* name;
        bool auto_run;
        engine::ObjectIndex first_object;
        bool shown;
    };
    // Only a shown (not auto-run) trial with an obj_human_player taking part gets the asking
    // bubble.
    const std::vector<Case> cases = {
        {"participant, shown trial", false, engine::obj::obj_human_player, true},
        {"participant, auto-run", true, engine::obj::obj_human_player, false},
        {"two AI humans", false, engine::obj::obj_human_ai, false},
    };
    for (const Case& c : cases) {
        pair(c.auto_run, c.first_object);
        // second's cooldown keeps the exchange from being played, so only the asking bubble is
        // counted.
        second->exchange_cooldown_timer = 5;
        auto action = in_front(*first, std::make_shared<HA_ExchangeWithHuman>(second->id()));
        Rng rng(3);
        EXPECT_TRUE(action->tick(*first, 0, rng));
        EXPECT_EQ(engine::instance_number(engine::obj::obj_fx_speech_bubble), c.shown ? 1 : 0) << c.name;
        // While the bubble stands, no second one is made.
        EXPECT_TRUE(action->tick(*first, 1, rng));
        EXPECT_EQ(engine::instance_number(engine::obj::obj_fx_speech_bubble), c.shown ? 1 : 0) << c.name;
        // Bubbles are cleared by object index before the next case counts them.
        engine::instance_destroy(engine::obj::obj_fx_speech_bubble);
        engine::instance_destroy(*Trial);
        engine::instance_destroy(*first);
        engine::instance_destroy(*second);
    }
}

TEST_F(ExchangeAction, APlayedExchangeClearsOldBubblesAndAsksFromBothSides) {
    register_speech_bubble_object();
    pair(false, engine::obj::obj_human_player);
    second->exchange_back_chance = 100;
    // An older bubble attached to second before the exchange; the expected list below has no entry
    // for it, so the played exchange must remove it.
    fx_create_speech_bubble(second->id(), 7, false, 90);  // an older bubble of the partner's
    auto action = in_front(*first, std::make_shared<HA_ExchangeWithHuman>(second->id()));
    Rng rng(13);
    EXPECT_TRUE(action->tick(*first, 0, rng));
    ASSERT_GT(first->exchange_cooldown_timer, 0) << "the exchange was played";
    // The shown bubble of each creature: the asking sprite, facing the other (the partner's turned by 180).
    std::vector<std::string> shown;
    for (const auto& inst : engine::instances_of(engine::obj::obj_fx_speech_bubble)) {
        // static_cast is enough because instances_of for this object index yields only speech
        // bubbles.
        const auto& bubble = static_cast<const obj_fx_speech_bubble&>(*inst);
        shown.push_back((bubble.attached_creature == first->id() ? "first " : "second ") +
                        std::to_string(bubble.content_sprite) + " " + engine::real_to_string(bubble.dir));
    }
    // Exactly two bubbles remain, one per creature, both showing sprite 41 with directions 0 and
    // 180; the older one is gone.
    EXPECT_EQ(shown, (std::vector<std::string>{"first 41 0", "second 41 180"}));
}

TEST_F(ExchangeAction, EqualityIsTheSamePartner) {
    pair();
    EXPECT_TRUE(human_actions_equal(HA_ExchangeWithHuman(first->id()), HA_ExchangeWithHuman(first->id())));
    EXPECT_FALSE(human_actions_equal(HA_ExchangeWithHuman(first->id()), HA_ExchangeWithHuman(second->id())));
    // Same partner id but an approach action is unequal, because types are compared first.
    EXPECT_FALSE(human_actions_equal(HA_ExchangeWithHuman(first->id()), HA_ApproachHuman(first->id())));
    EXPECT_EQ(HA_ExchangeWithHuman(first->id()).debug_string(false), "Exchange " + trial_entity_label(*first, false));
}

}  // namespace
}  // namespace qm
