/*
 * Tests the configuration schema, a struct mapping each field name to a kind string in declaration
 * order. config_field_index turns a name into an index, and config_field_ref turns that index into
 * a typed pointer held in a variant. The defined bitset marks the fields an overlay sets, and
 * config_apply_overlay copies only those. It also checks that initialize_configs reports a second
 * call.
 */
#include "startup/game_configurations.h"

#include <gtest/gtest.h>

#include <map>

#include "startup/startup_services.h"

namespace qm {
namespace {

TEST(GameConfigurationsSchema, FieldsAndKinds) {
    const engine::RValue schema = game_configurations_schema();
    // The kind counts below add up to this: 3 + 7 + 33 + 16 + 38 = 97.
    ASSERT_EQ(schema.struct_value().size(), 97u);
    EXPECT_EQ(schema.struct_value().get("trial_time").string_value(), "number");
    EXPECT_EQ(schema.struct_value().get("trial_score").string_value(), "method");
    EXPECT_EQ(schema.struct_value().get("levels").string_value(), "array");
    EXPECT_EQ(schema.struct_value().fields().front().first, "configuration_version");
    EXPECT_EQ(schema.struct_value().fields().back().first, "levels");

    std::map<std::string, int> counts;
    for (const auto& [name, kind] : schema.struct_value().fields()) ++counts[kind.string_value()];
    EXPECT_EQ(counts, (std::map<std::string, int>{
                          {"string", 3}, {"array", 7}, {"number", 33}, {"bool", 16}, {"method", 38}}));
}

TEST(GameConfigurationsSchema, FieldReferencesReachTheirMembers) {
    GameConfigurations c;
    *std::get<double*>(config_field_ref(c, *config_field_index("trial_time"))) = 30;
    *std::get<bool*>(config_field_ref(c, *config_field_index("shuffle_levels"))) = true;
    *std::get<std::string*>(config_field_ref(c, *config_field_index("next_url"))) = "u";
    EXPECT_EQ(c.trial_time, 30);
    EXPECT_TRUE(c.shuffle_levels);
    EXPECT_EQ(c.next_url, "u");
    // Name lookup is case-sensitive, so "Trial_time" finds nothing.
    EXPECT_FALSE(config_field_index("Trial_time"));
}

TEST(GameConfigurationsSchema, OverlayReplacesOnlyDefinedFields) {
    GameConfigurations base, custom;
    base.trial_time = 30;
    base.game_speed = 1;
    base.show_keyboard_prompts = true;
    custom.trial_time = 10;
    custom.defined.set(*config_field_index("trial_time"));
    custom.show_keyboard_prompts = false;  // false and 0 override when defined
    custom.defined.set(*config_field_index("show_keyboard_prompts"));
    custom.game_speed = 5;                 // not defined: ignored
    config_apply_overlay(base, custom);
    EXPECT_EQ(base.trial_time, 10);
    EXPECT_FALSE(base.show_keyboard_prompts);
    EXPECT_EQ(base.game_speed, 1);
    // The overlay also carries its defined marks into the base.
    EXPECT_TRUE(base.is_defined("trial_time"));
}

TEST(GameConfigurationsSchema, InitializeTwiceIsReported) {
    StartupReportCapture capture;
    initialize_configs();
    // With Configs unset, the call reports no error.
    EXPECT_FALSE(Configs);
    EXPECT_EQ(capture.count(StartupReportCapture::Line::Level::Error), 0u);
    Configs = std::make_shared<GameConfigurations>();
    // With Configs already set, the call is taken as a repeat: it reports the once-only error and
    // leaves Configs empty.
    initialize_configs();
    EXPECT_FALSE(Configs);
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error,
                            "Function that was supposed to be called only once was called more than once.\n"));
}

}  // namespace
}  // namespace qm
