/*
 * Checks session_level_list, which turns a parsed JSON list of level names into strings kept in
 * order and unchanged, backslashes included, and throws a PlatformError naming the offending index
 * or saying the value is not a list.
 */
#include "session/session_levels.h"

#include <gtest/gtest.h>

#include "engine/json.h"

namespace {

TEST(SessionLevels, TheConfiguredListGivesItsNamesInOrderOrNamesTheBadEntry) {
    EXPECT_EQ(qm::session_level_list(engine::json_parse(R"(["levels\\a.txt", "b.txt"])")),
              (std::vector<std::string>{"levels\\a.txt", "b.txt"}));
    EXPECT_TRUE(qm::session_level_list(engine::json_parse("[]")).empty());
    const struct {
        const char* json;
        const char* message;
    } bad[] = {
        {R"(["a.txt", 3])", "levels[1]"},
        {R"({"a": 1})", "not a list"},
    };
    // Each bad input must throw; reaching ADD_FAILURE means the call returned.
    for (const auto& c : bad) {
        try {
            qm::session_level_list(engine::json_parse(c.json));
            ADD_FAILURE() << c.json;
        } catch (const engine::PlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
