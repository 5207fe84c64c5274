// Compiled into every test program: before each test the program's shared state that tests set up for
// themselves is put back as a fresh process has it, so a test program run whole (one process, all tests in
// order, under any filter) gives each test what it would get alone.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "menu/common_menu_configurations.h"
#include "startup/run_once.h"

namespace {

class SharedStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        // The one-time initialisers may run again without reporting a second call.
        qm::run_once_guards_reset();
        // The menu style keeps the font that existed when it was built; each test builds it after its fonts.
        qm::CommonMenuStyle.reset();
        qm::CommonMenuController.reset();
        // No key or button is held from an earlier test, so the first press a test makes is an edge.
        engine::input_reset();
        // Instance ids start from the first again where no instance was left behind (ids feed some animations).
        engine::instance_ids_restart();
    }
};

// Appended while the program starts, before main runs the tests.
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SharedStateReset);
    return true;
}();

}  // namespace
