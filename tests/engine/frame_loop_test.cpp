/*
 * Drives the engine's frame loop with probe objects and a recording backend, and checks the order
 * of frame phases, object events and backend calls through the shared string log. Each test opens
 * a probe::Scope for the objects it uses and sets up rooms with two_rooms, or with rooms_set and
 * room_enter. It then creates probes, clears the log, runs run_frame or run_game and compares the
 * log with the expected sequence. RecordingBackend registers itself for exactly its own lifetime,
 * so backend entries appear only in tests that construct one. The tests also cover alarms, room
 * changes with persistent instances, game end, frame limits and the manual clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/layer.h"
#include "engine/room.h"
#include "engine/rvalue.h"
#include "instance_probe.h"

using namespace engine;
using probe::log;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Records the backend calls of each frame into the same log as the probes.
class RecordingBackend : public FrameBackend {
public:
    // Reported by draws(); only when it is true does the frame gain the begin_draw/end_draw pair
    // and the draw events, otherwise the frame runs headless as in the first test.
    bool draw = false;
    // Returned by begin_frame; setting it false makes run_frame return false and raise the
    // game-end request, as the last run_game test checks.
    bool open = true;
    RecordingBackend() { add_frame_backend(this); }
    ~RecordingBackend() override { remove_frame_backend(this); }
    bool begin_frame() override {
        log().push_back("backend begin_frame");
        return open;
    }
    void async_phase() override { log().push_back("backend async"); }
    bool draws() const override { return draw; }
    void begin_draw() override { log().push_back("backend begin_draw"); }
    void end_draw() override { log().push_back("backend end_draw"); }
    void end_frame() override { log().push_back("backend end_frame"); }
};

// Builds a 640 by 480 room with one layer per name/depth pair, in the given order; in the draw
// test a layer at depth 100 draws before one at -100.
RoomDefinition room(std::string name, std::vector<std::pair<std::string, double>> layers) {
    RoomDefinition def;
    def.name = std::move(name);
    def.width = 640;
    def.height = 480;
    for (auto& [layer_name, depth] : layers) {
        Layer l;
        l.name = layer_name;
        l.depth = depth;
        def.layers.push_back(l);
    }
    return def;
}

// Installs rm_a (index 0) with a single Instances layer and rm_b (index 1) that also has an Above
// layer at -10, then enters rm_a; the room-change test finds Above to confirm rm_b's layers are in
// place.
void two_rooms() {
    rooms_set({room("rm_a", {{"Instances", 0}}), room("rm_b", {{"Instances", 0}, {"Above", -10}})});
    room_enter(0);
}

// Each phase runs objects by ascending object index and, within one object, instances in creation
// order: the waiter's #2 first, the trials #1 and #3, then the manager's #0. Begin Step and Step
// come before the backend's async phase, End Step after it.
TEST(FrameLoop, PhasesRunInOrderAndObjectsByIndexThenInstanceOrder) {
    probe::Scope scope({obj::obj_trial, obj::obj_condition_waiter, obj::obj_entity_manager});
    two_rooms();
    // Makes probes log as "object#id" so the two obj_trial instances can be told apart.
    probe::Probe::tag_ids = true;
    RecordingBackend backend;
    // The offset lets name() rebuild each tag from creation order whatever earlier tests
    // allocated: if instance_next_id() is first_instance_id + 7, the manager logs as #7 and the
    // second trial as #10.
    InstanceId base = instance_next_id() - first_instance_id;
    auto name = [&](const char* object, int n) { return std::string(object) + "#" + std::to_string(base + n); };
    probe::make(obj::obj_entity_manager);  // #0, highest index
    probe::make(obj::obj_trial);           // #1
    probe::make(obj::obj_condition_waiter);  // #2, lowest index
    probe::make(obj::obj_trial);           // #3
    // Cleared after setup so the Create events from probe::make stay out of the comparison.
    log().clear();
    run_frame();

    std::vector<std::string> expected{"backend begin_frame"};
    for (const char* phase : {"Begin Step", "Step"}) {
        expected.push_back(name("obj_condition_waiter", 2) + " " + phase);
        expected.push_back(name("obj_trial", 1) + " " + phase);
        expected.push_back(name("obj_trial", 3) + " " + phase);
        expected.push_back(name("obj_entity_manager", 0) + " " + phase);
    }
    expected.push_back("backend async");
    expected.push_back(name("obj_condition_waiter", 2) + " End Step");
    expected.push_back(name("obj_trial", 1) + " End Step");
    expected.push_back(name("obj_trial", 3) + " End Step");
    expected.push_back(name("obj_entity_manager", 0) + " End Step");
    expected.push_back("backend end_frame");
    // Headless: no draw phase at all.
    EXPECT_THAT(log(), ElementsAreArray(expected));
}

// An instance created mid-phase gets Create at once but joins only from the next phase: neither
// new instance logs a Step, the waiter's lower index puts its End Step before the goer's, and the
// trial's comes last.
TEST(FrameLoop, InstancesMadeDuringAPhaseJoinFromTheNextPhase) {
    probe::Scope scope({obj::obj_room_goer, obj::obj_trial, obj::obj_condition_waiter});
    two_rooms();
    auto goer = probe::make(obj::obj_room_goer);
    goer->step_fn = [](probe::Probe& self) {
        // obj_trial's index is higher: still not in this Step; obj_condition_waiter's is lower.
        instance_create_depth(0, 0, 0, obj::obj_trial);
        instance_create_depth(0, 0, 0, obj::obj_condition_waiter);
        self.step_fn = nullptr;
    };
    log().clear();
    run_frame();
    EXPECT_THAT(log(), ElementsAre("obj_room_goer Begin Step", "obj_room_goer Step", "obj_trial Create",
                                   "obj_condition_waiter Create", "obj_condition_waiter End Step",
                                   "obj_room_goer End Step", "obj_trial End Step"));
}

// Destroying during Step runs Destroy and Clean Up right away; the trial's own Step and End Step
// are skipped, and by the end of the frame nothing holds the instance.
TEST(FrameLoop, DestroyedDuringAPhaseIsSkippedAndReclaimedAfterTheFrame) {
    probe::Scope scope({obj::obj_condition_waiter, obj::obj_trial});
    two_rooms();
    auto trial = probe::make(obj::obj_trial);
    // Observes without owning: once trial is reset, expired() can only become true after the
    // engine drops its own reference.
    std::weak_ptr<probe::Probe> weak = trial;
    auto waiter = probe::make(obj::obj_condition_waiter);
    // Captures the id instead of the shared_ptr, so the lambda itself does not keep the trial
    // alive.
    waiter->step_fn = [id = trial->id()](probe::Probe&) { instance_destroy(id); };
    trial.reset();
    log().clear();
    run_frame();
    EXPECT_THAT(log(), ElementsAre("obj_condition_waiter Begin Step", "obj_trial Begin Step",
                                   "obj_condition_waiter Step", "obj_trial Destroy", "obj_trial Clean Up",
                                   "obj_condition_waiter End Step"));
    EXPECT_TRUE(weak.expired());
}

// Draw Begin runs for every visible instance, then Draw interleaves with the layer hooks by depth:
// Back (100), the food at its own depth 0, then Front (-100). Draw End and the three GUI events
// follow, all between begin_draw and end_draw. The food on the hidden layer and the invisible
// cursor log no draw events.
TEST(FrameLoop, DrawPhasesRunForVisibleInstancesByDepthThroughTheBackend) {
    probe::Scope scope({obj::obj_trial, obj::obj_camera, obj::obj_food, obj::obj_cursor});
    rooms_set({room("rm_a", {{"Back", 100}, {"Hidden", 50}, {"Front", -100}})});
    room_enter(0);
    layer_set_visible(layer_get_id("Hidden"), false);
    RecordingBackend backend;
    backend.draw = true;
    std::vector<std::string> layer_calls;
    // Only the Draw event logs the layer's name, and the second hook is left null; the hooks are
    // cleared right after the frame so later tests run without them.
    set_layer_draw_hooks({[&](const Layer& l, DrawEvent e) {
                              if (e == DrawEvent::Draw) log().push_back("layer " + l.name);
                          },
                          nullptr});
    auto front = instance_create_on_layer(0, 0, "Front", obj::obj_trial);
    auto back = instance_create_on_layer(0, 0, "Back", obj::obj_camera);
    auto middle = probe::make(obj::obj_food, 0, 0, 0);          // own depth 0
    auto hidden_layer = instance_create_on_layer(0, 0, "Hidden", obj::obj_food);
    auto invisible = probe::make(obj::obj_cursor, 0, 0, 0);
    invisible->visible = false;
    log().clear();
    run_frame();
    set_layer_draw_hooks({});

    std::vector<std::string> draw_calls;
    // Keeps only draw entries: object events containing "Draw", layer hook entries, and the
    // backend's begin_draw/end_draw, which the "_draw" match picks up while begin_frame and
    // end_frame are dropped.
    for (const std::string& entry : log())
        if (entry.find("Draw ") != std::string::npos || entry.ends_with(" Draw") || entry.starts_with("layer") ||
            entry.find("_draw") != std::string::npos)
            draw_calls.push_back(entry);
    EXPECT_THAT(draw_calls,
                ElementsAre("backend begin_draw", "obj_camera Draw Begin", "obj_food Draw Begin",
                            "obj_trial Draw Begin",                                  //
                            "layer Back", "obj_camera Draw", "obj_food Draw", "layer Front", "obj_trial Draw",
                            "obj_camera Draw End", "obj_food Draw End", "obj_trial Draw End",
                            "obj_camera Draw GUI Begin", "obj_food Draw GUI Begin", "obj_trial Draw GUI Begin",
                            "obj_camera Draw GUI", "obj_food Draw GUI", "obj_trial Draw GUI",
                            "obj_camera Draw GUI End", "obj_food Draw GUI End", "obj_trial Draw GUI End",
                            "backend end_draw"));
    // Steps still run for the invisible ones.
    EXPECT_THAT(log(), testing::Contains("obj_cursor Step"));
    EXPECT_THAT(log(), testing::Contains("obj_food Step"));

    // Assigning a depth takes an instance off its layer.
    front->set_depth(200);
    EXPECT_EQ(front->layer(), no_layer);
    EXPECT_EQ(back->depth(), 100);
    (void)middle;
    (void)hidden_layer;
}

// An alarm counts down once per frame and fires between Begin Step and Step when it runs out:
// alarm 0 set to 1 fires in frame one, alarm 3 set to 2 in frame two, and frame three fires none.
// A fired alarm rests at -1.
TEST(FrameLoop, AlarmsFireAfterTheirStepsRunOut) {
    probe::Scope scope({obj::obj_trial});
    two_rooms();
    auto p = probe::make(obj::obj_trial);
    p->alarm[0] = 1;
    p->alarm[3] = 2;
    log().clear();
    run_frame();
    run_frame();
    run_frame();
    EXPECT_THAT(log(), ElementsAre("obj_trial Begin Step", "obj_trial Alarm 0", "obj_trial Step",
                                   "obj_trial End Step",  //
                                   "obj_trial Begin Step", "obj_trial Alarm 3", "obj_trial Step",
                                   "obj_trial End Step",  //
                                   "obj_trial Begin Step", "obj_trial Step", "obj_trial End Step"));
    EXPECT_EQ(p->alarm[0], -1);
}

// room_goto only records the target; the switch happens after End Step. Instances that are not
// persistent (the trial, and the camera whose instance flag was turned off) get Clean Up without
// Destroy, in creation order. The persistent goer then gets Room Start in rm_b.
TEST(FrameLoop, RoomChangeAtFrameEndKeepsPersistentInstancesOnly) {
    probe::Scope scope({obj::obj_room_goer, obj::obj_trial, obj::obj_camera});
    two_rooms();
    auto goer = probe::make(obj::obj_room_goer);      // persistent object
    auto trial = probe::make(obj::obj_trial);         // not persistent
    auto camera = probe::make(obj::obj_camera);       // persistent object, turned off for this instance
    camera->persistent = false;
    goer->step_fn = [](probe::Probe& self) {
        room_goto(1);
        EXPECT_EQ(room_current(), 0);  // not before the frame ends
        self.step_fn = nullptr;
    };
    log().clear();
    run_frame();
    EXPECT_THAT(log(), ElementsAre("obj_camera Begin Step", "obj_room_goer Begin Step", "obj_trial Begin Step",
                                   "obj_camera Step", "obj_room_goer Step", "obj_trial Step",
                                   "obj_camera End Step", "obj_room_goer End Step", "obj_trial End Step",
                                   // Clean Up only, in instance order; then Room Start for those left.
                                   "obj_trial Clean Up", "obj_camera Clean Up", "obj_room_goer Room Start"));
    EXPECT_EQ(room_current(), 1);
    EXPECT_TRUE(goer->exists());
    EXPECT_FALSE(trial->exists());
    // Only the goer is left after the switch.
    EXPECT_EQ(instance_number(all), 1);
    // Above exists only in rm_b, so a valid id shows that the new room's layers are loaded.
    EXPECT_NE(layer_get_id("Above"), no_layer);

    // room_restart: the same room again, with Room Start again.
    log().clear();
    // The restart also takes effect at frame end, re-entering room 1 with the persistent goer,
    // which logs Room Start again.
    room_restart();
    run_frame();
    EXPECT_THAT(log(), ElementsAre("obj_room_goer Begin Step", "obj_room_goer Step", "obj_room_goer End Step",
                                   "obj_room_goer Room Start"));
    // Only two rooms exist, so index 7 throws.
    EXPECT_THROW(room_goto(7), PlatformError);
}

// A persistent instance keeps its layer by name: one on Shadows moves to rm_b's Shadows and takes
// its depth of 50, not 30. One on Instances, which rm_b lacks, leaves layers and keeps depth 0.
TEST(FrameLoop, PersistentInstanceKeepsItsLayerByName) {
    probe::Scope scope({obj::obj_room_goer});
    rooms_set({room("rm_a", {{"Instances", 0}, {"Shadows", 30}}), room("rm_b", {{"Shadows", 50}})});
    room_enter(0);
    auto on_shadows = instance_create_on_layer(0, 0, "Shadows", obj::obj_room_goer);
    auto on_instances = instance_create_on_layer(0, 0, "Instances", obj::obj_room_goer);
    room_goto(1);
    run_frame();
    EXPECT_EQ(on_shadows->layer(), layer_get_id("Shadows"));
    EXPECT_EQ(on_shadows->depth(), 50);
    EXPECT_EQ(on_instances->layer(), no_layer);
    EXPECT_EQ(on_instances->depth(), 0);
}

// game_end(3) is requested in the goer's Step, but the frame still finishes for everyone. Each
// instance then gets Clean Up, the earlier-created trial first, run_game returns the status 3 and
// no instance remains.
TEST(FrameLoop, GameEndRunsEveryCleanUpAfterTheFrameAndGivesTheStatus) {
    probe::Scope scope({obj::obj_room_goer, obj::obj_trial});
    two_rooms();
    probe::make(obj::obj_trial);
    auto goer = probe::make(obj::obj_room_goer);
    goer->step_fn = [](probe::Probe&) { game_end(3); };
    log().clear();
    EXPECT_EQ(run_game(), 3);
    // The trial (22) steps after the goer (18) that asks for the end, and still finishes the frame.
    EXPECT_THAT(log(), ElementsAre("obj_room_goer Begin Step", "obj_trial Begin Step", "obj_room_goer Step",
                                   "obj_trial Step", "obj_room_goer End Step", "obj_trial End Step",
                                   "obj_trial Clean Up", "obj_room_goer Clean Up"));
    EXPECT_EQ(instance_number(all), 0);
}

// With no end request, run_game(4) returns 0 after exactly four frames. A closed window
// (begin_frame returning false) ends the frame with false and raises the end request.
TEST(FrameLoop, RunGameStopsAfterMaxFramesAndWhenTheWindowCloses) {
    probe::Scope scope({obj::obj_trial});
    two_rooms();
    probe::make(obj::obj_trial);
    int64_t before = frame_count();
    EXPECT_EQ(run_game(4), 0);
    EXPECT_EQ(frame_count() - before, 4);
    // Clears the request left by the first run, so game_end_requested below reflects only the
    // closed window.
    game_end_reset();

    RecordingBackend backend;
    backend.open = false;
    EXPECT_FALSE(run_frame());
    EXPECT_TRUE(game_end_requested());
}

// In manual mode each clock_begin_frame moves get_timer and delta_time by the set step, and
// clock_advance adds extra time. current_time is get_timer divided by 1000 with integer division:
// with t0 at 0 it reads (16667 + 5000) / 1000 = 21. Switching back to the real clock must not fall
// below t0 + 21667.
TEST(Clock, ManualClockMovesByTheFrameStep) {
    clock_set_manual(16667);
    clock_begin_frame();
    int64_t t0 = get_timer();
    clock_begin_frame();
    EXPECT_EQ(get_timer() - t0, 16667);
    EXPECT_EQ(delta_time(), 16667);
    clock_advance(5000);
    EXPECT_EQ(current_time(), (t0 + 16667 + 5000) / 1000);
    clock_set_real();
    EXPECT_GE(get_timer(), t0 + 21667);  // never backwards
}

}  // namespace
