// The world of the action-type, target-choice, counter-attack and exchange tests: the human test world with a
// trial on an open level, creature stand-ins for monsters (they have energy and an attack range) and helpers to
// follow the generator and the trial's log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "action_types_support.h"
#include "creatures/obj_creature.h"
#include "human_world.h"
#include "presentation/fx_speech_bubble.h"
#include "startup/startup_services.h"
#include "trial/waiters.h"

namespace qm::test::types {

// A monster for these tests: a plain creature at the monster's object index.
class TestMonster : public obj_creature {};

// Number of draws `after` made since it had `seed` (-1 when more than 1000).
inline int draws_since(double seed, const Rng& after) {
    Rng counter(seed);
    for (int n = 0; n <= 1000; ++n) {
        if (counter.seed == after.seed) return n;
        counter.rng_random(1);
    }
    return -1;
}

// The k-th of a series of seeds spread over the generator's range (neighbouring seeds give near-equal first
// draws).
inline double spread_seed(int k) { return static_cast<double>((static_cast<uint64_t>(k) * 2654435761ULL) % 4294967296ULL); }

struct TypesWorld : core::HumanWorld {
    StartupReportCapture capture;

    engine::ObjectFactory saved_waiter = engine::object_info(engine::obj::obj_tick_waiter).factory;

    TypesWorld() {
        engine::object_register<TestMonster>(engine::obj::obj_monster);
        engine::object_register<obj_tick_waiter>(engine::obj::obj_tick_waiter);
        register_speech_bubble_object();
        configs->human_energy_gain_eat_food = 2;
    }
    ~TypesWorld() override {
        engine::instances_end_game();
        engine::instances_collect();
        engine::object_set_factory(engine::obj::obj_tick_waiter, saved_waiter);
    }

    // A trial on an open 10 x 8 level; played (not an auto-run) unless asked.
    void open_trial(bool auto_run = false) {
        std::vector<std::string> rows(8, std::string(10, ' '));
        make_trial(rows, 1, auto_run);
    }
    std::shared_ptr<obj_human> human_at(double x, double y, engine::ObjectIndex object = engine::obj::obj_human_ai) {
        auto h = make_human<obj_human>(x, y, object);
        h->set_traits(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
        return h;
    }
    std::shared_ptr<TestMonster> monster_at(double x, double y) {
        return engine::instance_create_depth_as<TestMonster>(x, y, 0, engine::obj::obj_monster);
    }
    engine::InstanceId food_at(double x, double y) { return engine::instance_create_depth(x, y, 0, engine::obj::obj_food); }

    // The trial's event lines logged so far, without their "TRIAL(...) TICK#..." prefix.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& line : capture.lines) {
            const auto at = line.text.find("[/c] ");
            if (line.level == StartupReportCapture::Line::Level::Info && line.text.find("TRIAL(") != std::string::npos &&
                at != std::string::npos)
                out.push_back(line.text.substr(at + 5));
        }
        return out;
    }
};

}  // namespace qm::test::types
