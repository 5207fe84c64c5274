#include "debug/obj_debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../trial/trial_test_support.h"
#include "engine/dialogs.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "util/logger.h"

namespace qm {
namespace {

// Stands in for each debug tool: notes the order of creation and whether message boxes were already on; the
// visualiser's stand-in also logs a warning from its Create handler.
std::vector<engine::ObjectIndex> made;
std::vector<bool> screaming_at_create;
class Tool : public engine::Instance {
public:
    void on_create() override {
        made.push_back(object_index());
        screaming_at_create.push_back(scream_log_errors);
        if (object_index() == engine::obj::obj_debug_visualizer) log_warning("tool warning");
    }
};

constexpr engine::ObjectIndex kTools[] = {engine::obj::obj_gizmos,          engine::obj::obj_dbw_dud,
                                          engine::obj::obj_debug_visualizer, engine::obj::obj_debug_menu,
                                          engine::obj::obj_debug_time_control_menu, engine::obj::obj_debug_fps_meter};

struct DebugObjectTest : ::testing::Test {
    test::ObjectScope scope{{}};
    engine::ScriptedDialogs dialogs;
    std::shared_ptr<obj_debug> debug;

    DebugObjectTest() {
        for (engine::ObjectIndex o : kTools) scope.add<Tool>(o);
        scope.add<obj_logger>(engine::obj::obj_logger);
        scope.add<obj_debug>(engine::obj::obj_debug);
        engine::set_dialogs(&dialogs);
        engine::input_reset();
        made.clear();
        screaming_at_create.clear();
        engine::instance_create_depth(0, 0, 0, engine::obj::obj_logger);
        scream_log_errors = false;
        debug = engine::instance_create_depth_as<obj_debug>(0, 0, 0, engine::obj::obj_debug);
    }
    ~DebugObjectTest() override {
        engine::set_dialogs(nullptr);
        engine::input_reset();
        scream_log_errors = false;
    }

    std::vector<engine::InstanceId> tools() const {
        return {debug->gizmos, debug->dud, debug->visualizer, debug->debug_menu, debug->time_control_menu,
                debug->fps_meter};
    }
    // One frame: the key events, then the debug object's Step.
    void frame(std::initializer_list<std::pair<int, bool>> keys = {}) {
        for (const auto& [key, down] : keys) engine::input_key_event(key, down);
        engine::input_latch();
        debug->on_step();
    }
    // Whether every tool is shown; fails when the tools disagree with each other or with the flag.
    bool shown() const {
        for (engine::InstanceId id : tools()) EXPECT_EQ(engine::instance_get(id)->visible, debug->debugToolsVisible);
        return debug->debugToolsVisible;
    }
};

TEST_F(DebugObjectTest, CreateTurnsOnMessageBoxesThenMakesTheSixToolsInOrder) {
    EXPECT_TRUE(scream_log_errors);
    EXPECT_EQ(made, std::vector<engine::ObjectIndex>(std::begin(kTools), std::end(kTools)));
    EXPECT_EQ(screaming_at_create, std::vector<bool>(6, true));
    const auto ids = tools();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const auto tool = engine::instance_get(ids[k]);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->object_index(), kTools[k]);
        EXPECT_EQ(tool->x, 0);
        EXPECT_EQ(tool->depth(), 0);
    }
    EXPECT_EQ(engine::instance_number(engine::all), 8);  // logger, debug object and the six tools: nothing else
    // The warning a tool logged while being made already opened a message box.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.shown()[0].text.find("tool warning"), std::string::npos);
    EXPECT_TRUE(shown());
}

TEST_F(DebugObjectTest, CtrlDTogglesAllToolsTogetherOnlyWhenDGoesDownUnderCtrl) {
    frame({{'D', true}});  // D without Ctrl
    frame({{'D', false}});
    frame({{engine::vk_control, true}});  // Ctrl alone
    EXPECT_TRUE(shown());
    frame({{'D', true}});  // D goes down under Ctrl
    EXPECT_FALSE(shown());
    for (int k = 0; k < 5; ++k) frame();  // D held: no further toggles
    EXPECT_FALSE(shown());
    frame({{'D', false}, {engine::vk_control, false}});
    frame({{'D', true}});  // D already held when Ctrl goes down
    frame({{engine::vk_control, true}});
    EXPECT_FALSE(shown());
    frame({{'D', false}});
    frame({{engine::vk_shift, true}, {'D', true}});  // other modifiers do not matter
    EXPECT_TRUE(shown());
    frame({{'D', false}});
    frame({{'D', true}});
    frame({{'D', false}});
    frame({{'D', true}});  // two more presses: back to shown
    EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace qm
