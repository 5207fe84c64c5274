/*
 * Tests how debug windows save and restore their frame and properties, and how the window manager
 * keeps and restores the list of open owner objects. A window's state is base64-encoded JSON,
 * produced by _serialize_debug_gui_window and applied by _deserialize_debug_gui_window. An owner
 * writes that text to its own ini file when its window is closed, and reads it back when it is
 * created again. The manager holds window_state.open_windows, restores owners from
 * debug/window_states.json one step after it is made, and writes the list back when it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "debug/window_files.h"
#include "debug_window_support.h"
#include "engine/base64.h"
#include "engine/ini.h"
#include "engine/json.h"

namespace qm {
namespace {

using engine::RValue;
using test::DebugWindows;
using test::WindowOwner;

// Makes an owner of the given object at position (0, 0), depth 0, typed as WindowOwner so that the
// tests can reach its window member.
std::shared_ptr<WindowOwner> make_owner(engine::ObjectIndex object) {
    return engine::instance_create_depth_as<WindowOwner>(0, 0, 0, object);
}

// Returns the names in the file's open_windows array; a file that does not read back as a record
// gives the single marker "<no record>", so a broken file never compares equal to an empty list.
std::vector<std::string> saved_list(const std::string& file = "debug/window_states.json") {
    const RValue value = window_file_read_json(file);
    std::vector<std::string> names;
    if (!value.is_struct()) return {"<no record>"};
    for (const RValue& v : value.struct_value().get("open_windows").array_value()) names.push_back(v.to_string());
    return names;
}

TEST_F(DebugWindows, StateTextRoundTrips) {
    auto w = make_window(100, 50, 500, 350);
    auto back = make_window(0, 0, 10, 10);
    // back starts at (0, 0, 10, 10), so a frame of (100, 50, 500, 350) afterwards can only have
    // come from w's text.
    ASSERT_TRUE(_deserialize_debug_gui_window(*back, _serialize_debug_gui_window(*w)));
    EXPECT_TRUE(back->window_bbox.equals(window_Rect(100, 50, 500, 350)));
    EXPECT_EQ(back->serialized_properties->size(), 0u);
    EXPECT_TRUE(back->content_bbox.equals(window_Rect(0, 0, 10, 10)));  // only the frame is restored

    w->serialized_properties->set("zoom", 1.5);
    w->serialized_properties->set("tab", "paths");
    ASSERT_TRUE(_deserialize_debug_gui_window(*back, _serialize_debug_gui_window(*w)));
    EXPECT_EQ(back->serialized_properties->get("zoom").to_real(), 1.5);
    EXPECT_EQ(back->serialized_properties->get("tab").string_value(), "paths");
    // The two records are compared as references: back gets its own record filled from the text
    // instead of sharing w's.
    EXPECT_NE(back->serialized_properties, w->serialized_properties);
}

std::string encoded(const std::string& json) { return engine::base64_encode(json); }

TEST_F(DebugWindows, BadStateTextsChangeNothing) {
    // Each entry pairs a label, printed when a check fails, with text that must be refused; every
    // case after the first is valid base64, so these fail on the JSON or its fields.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"not base64", "?"},
        {"not JSON", encoded("{\"wx1\": ")},
        {"not a record", encoded("[1, 2]")},
        {"a corner that is text", encoded(R"({"wx1": "abc", "wy1": 5})")},
        {"a corner that is null", encoded(R"({"wx1": 10, "wy1": null})")},
        {"a corner that is a record", encoded(R"({"wx2": {}})")},
        {"a corner that is the text nan", encoded(R"({"wy2": "nan"})")},
    };
    for (const auto& [what, text] : bad) {
        auto w = make_window(1, 2, 3, 4);
        w->serialized_properties->set("kept", 1.0);
        // The reference is kept so the check below can show that the very same record survives,
        // not just one with equal contents.
        const engine::StructRef properties = w->serialized_properties;
        EXPECT_FALSE(_deserialize_debug_gui_window(*w, text)) << what;
        EXPECT_TRUE(w->window_bbox.equals(window_Rect(1, 2, 3, 4))) << what;
        EXPECT_EQ(w->serialized_properties, properties) << what;
        w->close();
    }

    // Missing corners keep their values; properties that are not a record become a new empty one.
    auto w = make_window(1, 2, 3, 4);
    const engine::StructRef before = w->serialized_properties;
    // Worked case: wx1 10 and wy2 40 replace their corners while wy1 2 and wx2 3 stay, giving (10,
    // 2, 3, 40); properties of 7 are not a record, so a new empty one is made.
    ASSERT_TRUE(_deserialize_debug_gui_window(*w, encoded(R"({"wx1": 10, "wy2": 40, "serialized_properties": 7})")));
    EXPECT_TRUE(w->window_bbox.equals(window_Rect(10, 2, 3, 40)));
    ASSERT_TRUE(w->serialized_properties);
    EXPECT_NE(w->serialized_properties, before);
    EXPECT_EQ(w->serialized_properties->size(), 0u);
}

TEST_F(DebugWindows, OwnersWindowIsSavedAtCleanUpAndRestoredNextTime) {
    auto owner = make_owner(kOwnerA);
    const std::string ini = WindowOwner::ini_name(kOwnerA);
    EXPECT_TRUE(owner->window->window_bbox.equals(window_Rect(100, 50, 500, 350)));  // nothing saved yet
    // Creating a kOwnerA owner registers its object name, obj_watermark, with the manager.
    EXPECT_EQ(get_window_manager()->window_state.open_windows, std::vector<std::string>{"obj_watermark"});

    owner->window->window_bbox.set(20, 30, 220, 130);
    owner->window->serialized_properties->set("zoom", 2.0);
    // Closing runs the clean-up, which writes this frame and the zoom property to the owner's ini
    // file in the user directory.
    owner->window->close();
    EXPECT_TRUE(get_window_manager()->window_state.open_windows.empty());  // closed: off the list
    ASSERT_TRUE(std::filesystem::exists(dirs_.user() / ini));

    auto again = make_owner(kOwnerA);
    EXPECT_TRUE(again->window->window_bbox.equals(window_Rect(20, 30, 220, 130)));
    EXPECT_EQ(again->window->serialized_properties->get("zoom").to_real(), 2.0);
    // The saved state read back without any validity warning.
    EXPECT_FALSE(logged("not valid"));
}

TEST_F(DebugWindows, ABadStateFileIsReportedAndTheWindowKeepsItsFrame) {
    const std::string ini = WindowOwner::ini_name(kOwnerA);
    engine::ini_open(ini);
    // Stores state text whose wx1 is text, so reading it fails and the new window keeps its
    // default frame.
    engine::ini_write_string("s", "s", encoded(R"({"wx1": "left", "wy1": 0, "wx2": 10, "wy2": 10})"));
    engine::ini_close();
    auto owner = make_owner(kOwnerA);
    EXPECT_TRUE(owner->window->window_bbox.equals(window_Rect(100, 50, 500, 350)));
    EXPECT_TRUE(logged("The saved debug window state in \"" + ini + "\" is not valid"));

    // Its clean-up writes a good state over the bad one.
    owner->window->close();
    // The close above saved the default frame, and the new owner restores that frame.
    auto again = make_owner(kOwnerA);
    EXPECT_TRUE(again->window->window_bbox.equals(window_Rect(100, 50, 500, 350)));
}

TEST_F(DebugWindows, OwnersOfOneObjectShareOneEntry) {
    auto first = make_owner(kOwnerA);
    auto second = make_owner(kOwnerA);
    auto other = make_owner(kOwnerB);
    // A reference, so the later checks see the manager's list as it changes.
    auto& open = get_window_manager()->window_state.open_windows;
    // Two owners of kOwnerA add its name only once; names appear in order of first registration.
    EXPECT_EQ(open, (std::vector<std::string>{"obj_watermark", "obj_main_hud"}));
    first->window->window_bbox.set(1, 1, 101, 101);
    second->window->window_bbox.set(2, 2, 102, 102);
    first->window->close();  // the first of the two to go takes the name off
    EXPECT_EQ(open, std::vector<std::string>{"obj_main_hud"});
    second->window->close();
    // The name is already gone, so the second close leaves the list as it was.
    EXPECT_EQ(open, std::vector<std::string>{"obj_main_hud"});

    // Both windows of the object save to one file: the one cleaned up last wins.
    auto third = make_owner(kOwnerA);
    // second was closed last, so its frame (2, 2, 102, 102) is the one in the shared file.
    EXPECT_TRUE(third->window->window_bbox.equals(window_Rect(2, 2, 102, 102)));
}

TEST_F(DebugWindows, RestoreMakesOnlyRegisteredOwnersOnce) {
    dirs_.put_user("debug/window_states.json",
                   R"({"open_windows": ["obj_watermark", "obj_watermark", "obj_trial", "no_such_object",
                       "obj_main_hud"]})");
    auto manager = get_window_manager();
    EXPECT_EQ(engine::instance_number(kOwnerA), 0);
    frame(-500, -500);  // the restore runs one step after the manager was made
    // obj_watermark is listed twice, yet only one kOwnerA instance is made.
    EXPECT_EQ(engine::instance_number(kOwnerA), 1);
    EXPECT_EQ(engine::instance_number(kOwnerB), 1);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_trial), 0);
    EXPECT_TRUE(logged("names \"obj_trial\", which is not a debug window owner"));
    EXPECT_TRUE(logged("names \"no_such_object\", which is not a debug window owner"));
    // The duplicate stays in the list while the names that are not owners are dropped; the list
    // has three entries and window_list two windows.
    EXPECT_EQ(manager->window_state.open_windows,
              (std::vector<std::string>{"obj_watermark", "obj_watermark", "obj_main_hud"}));
    EXPECT_EQ(manager->window_list->size(), 2u);
}

TEST_F(DebugWindows, ABadListIsReportedAndReplacedByAGoodOne) {
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"malformed", "{\"open_windows\": ["},
        {"a top-level array", "[\"obj_watermark\"]"},
        {"no list", "{\"windows\": []}"},
        {"a name that is not text", "{\"open_windows\": [\"obj_watermark\", 3]}"},
        {"empty file", ""},
    };
    for (const auto& [what, text] : bad) {
        dirs_.put_user("debug/window_states.json", text);
        // Clears the captured log lines so that logged() sees only this case's output.
        lines_.clear();
        auto manager = get_window_manager();
        auto owner = make_owner(kOwnerB);  // registers before the restore step
        frame(-500, -500);
        EXPECT_TRUE(logged("The saved list of open debug windows \"debug/window_states.json\" is not valid")) << what;
        EXPECT_EQ(engine::instance_number(kOwnerA), 0) << what;
        // After a refused file the list holds only the registration made before the restore step,
        // so no kOwnerA instance is made.
        EXPECT_EQ(manager->window_state.open_windows, std::vector<std::string>{"obj_main_hud"}) << what;
        engine::instance_destroy(*manager);  // writes the list it has
        EXPECT_EQ(saved_list(), std::vector<std::string>{"obj_main_hud"}) << what;
        // Destroys the windows and owners left over, so that the next case starts with none.
        engine::instance_destroy(engine::obj::obj_dbw_window);
        engine::instance_destroy(kOwnerB);
    }
}

TEST_F(DebugWindows, AManagerWithoutFileOrOwnersWritesAnEmptyList) {
    auto manager = get_window_manager();
    frame(-500, -500);
    engine::instance_destroy(*manager);
    EXPECT_TRUE(saved_list().empty());
    // The destroyed manager has no window_list left, and both _add_window and _window_list_changed
    // then report false.
    EXPECT_FALSE(manager->window_list.has_value());
    EXPECT_FALSE(manager->_add_window(12345));
    EXPECT_FALSE(manager->_window_list_changed());
}

// A saved list replaces the names registered before the restore step ran.
TEST_F(DebugWindows, ARestoredListReplacesEarlierRegistrations) {
    dirs_.put_user("debug/window_states.json", R"({"open_windows": ["obj_main_hud"]})");
    auto owner = make_owner(kOwnerA);
    frame(-500, -500);
    // kOwnerA registered before the step, but the saved list replaced that registration and made
    // an owner of obj_main_hud.
    EXPECT_EQ(get_window_manager()->window_state.open_windows, std::vector<std::string>{"obj_main_hud"});
    EXPECT_EQ(engine::instance_number(kOwnerB), 1);
}

TEST_F(DebugWindows, WindowsOpenAtProgramEndOpenAgainAtTheNextStart) {
    auto a = make_owner(kOwnerA);
    auto b = make_owner(kOwnerB);
    frame(-500, -500);
    a->window->window_bbox.set(10, 10, 210, 110);
    b->window->window_bbox.set(300, 200, 500, 400);
    // The program ends: every instance is cleaned up in creation order, the first window before the manager.
    engine::game_end(0);
    engine::game_finish();
    engine::game_end_reset();
    EXPECT_EQ(engine::instance_number(engine::obj::obj_dbw_window_manager), 0);  // none made while ending
    // Order of first registration: kOwnerA, then kOwnerB.
    EXPECT_EQ(saved_list(), (std::vector<std::string>{"obj_watermark", "obj_main_hud"}));

    // The next run: the manager's restore makes both owners, whose windows come back where they were.
    get_window_manager();
    frame(-500, -500);
    // Takes the first instance of each owner object, typed as WindowOwner; the ASSERT below
    // rejects a null result.
    auto a2 = engine::instance_get_as<WindowOwner>(engine::instance_find(kOwnerA, 0));
    auto b2 = engine::instance_get_as<WindowOwner>(engine::instance_find(kOwnerB, 0));
    ASSERT_TRUE(a2 && b2);
    EXPECT_TRUE(a2->window->window_bbox.equals(window_Rect(10, 10, 210, 110)));
    EXPECT_TRUE(b2->window->window_bbox.equals(window_Rect(300, 200, 500, 400)));
}

}  // namespace
}  // namespace qm
