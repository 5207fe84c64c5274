/*
 * Tests the room layer of the engine. They cover loading room definitions from JSON, starting in
 * the start room and moving to the trial room with its layers and tilemaps, reporting a placed
 * object whose factory is missing, and naming the file and field in load errors. The last test
 * checks the call stack kept while handlers run and after one throws. The tests share engine
 * state: rooms_load or rooms_set comes before game_start or room_enter, and a probe::Scope is set
 * up before the run whose probe::log() is checked.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/callstack.h"
#include "engine/frame_loop.h"
#include "engine/layer.h"
#include "engine/room.h"
#include "engine/rvalue.h"
#include "instance_probe.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The rooms file is looked up under the assets directory of the source tree named by
// QM_SOURCE_DIR, so the test reads the same data the game ships with.
fs::path shipped_rooms() { return rooms_file(fs::path(QM_SOURCE_DIR) / "assets"); }

TEST(Rooms, ShippedRoomsHoldTheStartObjectAndTheTrialLayers) {
    rooms_load(shipped_rooms());
    ASSERT_GE(room_count(), 2);
    const RoomDefinition& start = room_definition(room_init);
    ASSERT_EQ(start.instances.size(), 1u);
    EXPECT_EQ(start.instances[0].object, "obj_init");

    probe::Scope scope({obj::obj_init});
    // Starting the game creates the start room's single placed instance, which logs Create and
    // then Room Start, in that order.
    game_start(room_init);
    EXPECT_EQ(room_current(), room_init);
    EXPECT_EQ(instance_number(obj::obj_init), 1);
    EXPECT_THAT(probe::log(), testing::ElementsAre("obj_init Create", "obj_init Room Start"));

    // The move is checked only after run_frame, because room_current is expected to name the trial
    // room once a frame has run.
    room_goto(room_trial);
    run_frame();
    EXPECT_EQ(room_current(), room_trial);
    EXPECT_EQ(instance_number(obj::obj_init), 1);  // persistent: the start object lives for the whole run
    for (const char* name : {"Background", "Ground", "Shadows", "Instances", "InstancesAbove", "EntityHighlights"})
        EXPECT_NE(layer_get_id(name), no_layer) << name;
    // Entities are ordered between these two depths, "InstancesAbove" the nearer.
    EXPECT_LT(layer_get_depth(layer_get_id("InstancesAbove")), layer_get_depth(layer_get_id("Instances")));
    // The Background layer must carry a background, whose id is -1 when there is none.
    EXPECT_NE(layer_background_get_id(layer_get_id("Background")), -1);
    EXPECT_EQ(layer_get_id("Nope"), no_layer);

    // Tilemaps made on a layer go with the room.
    int map = layer_tilemap_create(layer_get_id("Ground"), 0, 0, 0, 3, 2);
    // Setting column 2 succeeds and column 3 is refused, and the value read back at (2, 1) is the
    // 5 just written.
    EXPECT_TRUE(tilemap_set(map, 5, 2, 1));
    EXPECT_FALSE(tilemap_set(map, 5, 3, 1));
    EXPECT_EQ(tilemap_get(map, 2, 1), 5u);
    // Restarting the room and running a frame drops the tilemap, so its id no longer finds
    // anything.
    room_restart();
    run_frame();
    EXPECT_EQ(tilemap_find(map), nullptr);
}

TEST(Rooms, PlacedObjectWithoutItsCodeIsReportedAndSkipped) {
    rooms_load(shipped_rooms());
    // With no factory for obj_init, game_start prints the message checked below and creates no
    // instance at all.
    object_set_factory(obj::obj_init, nullptr);
    testing::internal::CaptureStderr();
    game_start(room_init);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::HasSubstr("obj_init is not part of this build"));
    EXPECT_EQ(instance_number(all), 0);
}

TEST(Rooms, BadRoomDataNamesTheFileAndTheField) {
    // The process id keeps the scratch directory apart from other test runs on the same machine.
    fs::path dir = fs::temp_directory_path() / ("qm_rooms_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{ \"rooms\": [", "not valid JSON"},
        {"{ \"rooms\": 3 }", "rooms: a list of rooms is needed"},
        {"{ \"rooms\": [ { \"name\": \"a\", \"width\": 10, \"height\": 10 } ] }", "start room and the trial room"},
        {"{ \"rooms\": [ { \"name\": \"a\", \"width\": 10, \"height\": 10, \"instances\": [ { \"object\": "
         "\"obj_nothing\", \"layer\": \"L\" } ] } ] }",
         "rooms[0].instances[0].object: names no object"},
        {"{ \"rooms\": [ { \"name\": \"a\", \"width\": \"wide\", \"height\": 10 } ] }", "rooms[0].width"},
        {"{ \"rooms\": [ { \"name\": \"a\", \"width\": 9, \"height\": 9, \"layers\": [ { \"name\": \"B\", "
         "\"background\": { \"colour\": \"red\" } } ] } ] }",
         "rooms[0].layers[0].background.colour"},
    };
    fs::path file = dir / "rooms.json";
    for (const Case& c : cases) {
        // The temporary stream writes and closes the file before rooms_load reads it, and each
        // case overwrites the last.
        std::ofstream(file) << c.text;
        try {
            rooms_load(file);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            // Each message must name both the file path and the path of the failing field, such as
            // rooms[0].width.
            EXPECT_THAT(e.what(), testing::HasSubstr(file.string())) << c.text;
            EXPECT_THAT(e.what(), testing::HasSubstr(c.expected)) << c.text;
        }
    }
    EXPECT_THROW(rooms_load(dir / "missing.json"), std::runtime_error);
    fs::remove_all(dir);
}

// During its Step event the probe copies the live call stack and then throws, so the test can see
// the stack at the moment of the error.
class Thrower : public probe::Probe {
public:
    void on_step() override {
        callstack_seen = callstack_frames();
        throw PlatformError("broken");
    }
    static inline std::vector<std::string> callstack_seen;
};

TEST(CallStack, NamesTheRunningHandlerAndSurvivesAnError) {
    rooms_set({RoomDefinition{"rm", 10, 10, 60, {}, {}}});
    probe::Scope scope({});
    // The previous factory is returned and kept so that the last line of the test can put it back.
    ObjectFactory saved = object_register<Thrower>(obj::obj_trial);
    room_enter(0);
    instance_create_depth(0, 0, 0, obj::obj_trial);
    {
        // The outer frame is open while the frame runs, so the handler's frame sits above it;
        // leaving the block closes it.
        CallScope outer("auto_run_trial");
        EXPECT_THROW(run_frame(), PlatformError);
    }
    // The innermost frame comes first, then the frame opened by CallScope.
    EXPECT_THAT(Thrower::callstack_seen, testing::ElementsAre("obj_trial: Step", "auto_run_trial"));
    // The stack at the error is kept after unwinding, while the live stack checked next is empty
    // again.
    EXPECT_THAT(callstack_at_last_error(), testing::ElementsAre("obj_trial: Step", "auto_run_trial"));
    EXPECT_TRUE(callstack_frames().empty());
    RValue stack = debug_get_callstack();
    ASSERT_TRUE(stack.is_array());
    EXPECT_EQ(stack.array_value().size(), 1u);
    object_set_factory(obj::obj_trial, saved);
}

}  // namespace
