// Cost of one headless frame and of the instance queries the simulation makes every tick, with a trial's worth
// of instances (humans, monsters, food) alive.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/frame_loop.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"

namespace {

using namespace engine;

class Stepper : public Instance {
public:
    void on_step() override { x += 1; }
};

// Creates `per_kind` instances of each entity object, in an interleaved creation order.
void populate(int per_kind) {
    for (ObjectIndex o : {obj::obj_human_ai, obj::obj_human_player, obj::obj_monster, obj::obj_food})
        object_register<Stepper>(o);
    rooms_set({RoomDefinition{"rm_bench", 640, 480, 60, {}, {}}});
    room_enter(0);
    for (int i = 0; i < per_kind; ++i)
        for (ObjectIndex o : {obj::obj_human_ai, obj::obj_monster, obj::obj_food})
            instance_create_depth(i * 7 % 640, i * 13 % 480, 0, o);
}

void clear() {
    instances_end_game();
    instances_collect();
}

void BM_HeadlessFrame(benchmark::State& state) {
    populate(static_cast<int>(state.range(0)));
    for (auto _ : state) run_frame();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    clear();
}
BENCHMARK(BM_HeadlessFrame)->Arg(10)->Arg(100)->Arg(1000);

// The monsters' per-tick searches: nearest human and nearest food, over a world where nothing changes between.
void BM_InstanceNearest(benchmark::State& state) {
    populate(static_cast<int>(state.range(0)));
    double x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(instance_nearest(x, 100, obj::obj_human));
        benchmark::DoNotOptimize(instance_nearest(x, 100, obj::obj_food));
        x += 1;
    }
    clear();
}
BENCHMARK(BM_InstanceNearest)->Arg(10)->Arg(100)->Arg(1000);

// A walk with instance_find over every creature after a destruction, as the action-target search does.
void BM_FindWalkAfterChange(benchmark::State& state) {
    populate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        instance_destroy(instance_create_depth(0, 0, 0, obj::obj_food));
        instances_collect();
        int n = instance_number(obj::obj_creature);
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(instance_find(obj::obj_creature, i));
    }
    clear();
}
BENCHMARK(BM_FindWalkAfterChange)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
