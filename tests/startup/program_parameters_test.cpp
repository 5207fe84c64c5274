/*
 * Tests how start-up turns command-line items of the form key=value into a ProgramParameters value
 * with one optional text field per key, and how it reports the items that set no field.
 * program_parameters_from_items parses a given list whose first item is the program path.
 * get_program_parameters and program_arguments read the platform command line, which the tests set
 * through engine::set_program_arguments. That command line is shared state, so each test that sets
 * it sets it back to empty before it ends. program_parameters_not_understood picks out the
 * arguments that set no field, and program_parameters_not_understood_warning joins them into a
 * single message.
 */
#include "startup/program_parameters.h"

#include <gtest/gtest.h>

#include "engine/program_arguments.h"

namespace qm {
namespace {

using Items = std::vector<std::string>;

// The only item is the program path, which is never read as a parameter, so no field may be set.
TEST(ProgramParameters, NoArgumentsLeavesEveryFieldUnset) {
    const ProgramParameters p = program_parameters_from_items({"/usr/bin/quillmere"});
    EXPECT_FALSE(p.user_id || p.config || p.lang || p.auto_run_config || p.auto_run_seed || p.auto_run_output ||
                 p.log_output_file);
}

TEST(ProgramParameters, KeyValueItems) {
    struct Case {
        Items items;
        // A pointer to member, so one loop can check any of the seven fields against the expected
        // value.
        std::optional<std::string> ProgramParameters::*field;
        std::optional<std::string> expected;
    };
    // Each list holds the path and at most two items, so a case with std::nullopt shows an item
    // that sets no field at all.
    const Case cases[] = {
        {{"prog", "lang=de"}, &ProgramParameters::lang, "de"},
        {{"prog", "lang=en", "lang=de"}, &ProgramParameters::lang, "de"},          // the later item wins
        {{"prog", "user_id="}, &ProgramParameters::user_id, ""},                   // empty counts as given
        {{"prog", "config=custom=second"}, &ProgramParameters::config, "custom"},  // cut at the second "="
        {{"prog", "auto_run_seed=42"}, &ProgramParameters::auto_run_seed, "42"},   // stays a text
        {{"prog", "auto_run_output=my results.csv"}, &ProgramParameters::auto_run_output, "my results.csv"},
        {{"prog", "log_output_file=log.txt"}, &ProgramParameters::log_output_file, "log.txt"},
        {{"prog", "auto_run_config=a.json"}, &ProgramParameters::auto_run_config, "a.json"},
        {{"prog", "LANG=de"}, &ProgramParameters::lang, std::nullopt},             // keys are case-sensitive
        {{"prog", " lang=de"}, &ProgramParameters::lang, std::nullopt},            // and not trimmed
        {{"prog", "lang"}, &ProgramParameters::lang, std::nullopt},                // no "="
        {{"prog", "=de"}, &ProgramParameters::lang, std::nullopt},                 // empty key
        {{"prog", "language=de"}, &ProgramParameters::lang, std::nullopt},
    };
    for (const Case& c : cases) {
        const ProgramParameters p = program_parameters_from_items(c.items);
        // Printing the last item names the failing case, since all cases share one loop.
        EXPECT_EQ(p.*c.field, c.expected) << c.items.back();
    }
}

TEST(ProgramParameters, ReadsThePlatformCommandLine) {
    // Four entries, but parameter_count gives 3 because the path is not counted, and index 4, past
    // the end, reads as "".
    const char* argv[] = {"/opt/quillmere", "user_id=u7", "lang=", "stray"};
    engine::set_program_arguments(4, argv);
    EXPECT_EQ(engine::parameter_count(), 3);
    EXPECT_EQ(engine::parameter_string(4), "");
    const ProgramParameters p = get_program_parameters();
    EXPECT_EQ(p.user_id, "u7");
    // "lang=" sets the field to an empty text, which is not the same as leaving it unset.
    EXPECT_EQ(p.lang, "");
    EXPECT_FALSE(p.config);
    // Sets the command line back to empty so later tests do not read these arguments.
    engine::set_program_arguments({});
}

// What start-up names in its warning, in every mode: every argument that set no field.
TEST(ProgramParameters, ArgumentsNotUnderstood) {
    // "auto_run_seed=1=2" is understood because the value is cut at the second "=". The other
    // failures are: no "=", the wrong case in the key, an empty key, and an empty item.
    const char* argv[] = {"/opt/quillmere", "lang=en", "auto_run_config", "auto_run_seed=1=2", "Lang=de", "=x", ""};
    engine::set_program_arguments(7, argv);
    EXPECT_EQ(program_arguments(), (Items{"lang=en", "auto_run_config", "auto_run_seed=1=2", "Lang=de", "=x", ""}));
    EXPECT_EQ(program_parameters_not_understood(program_arguments()), (Items{"auto_run_config", "Lang=de", "=x", ""}));
    // An empty value such as "log_output_file=" still counts as understood.
    EXPECT_TRUE(program_parameters_not_understood({"user_id=u", "config=c", "log_output_file="}).empty());
    engine::set_program_arguments({});
    EXPECT_TRUE(program_arguments().empty());
}

TEST(ProgramParameters, OneWarningNamesEveryArgumentNotUnderstood) {
    // No arguments give an empty text, so a caller can skip the warning. Otherwise each argument
    // is quoted, the arguments are joined by ", ", and the keys are listed in the order of the
    // fields.
    EXPECT_EQ(program_parameters_not_understood_warning({}), "");
    EXPECT_EQ(program_parameters_not_understood_warning({"auto_run_seed", "=x"}),
              "These parameters were not understood: \"auto_run_seed\", \"=x\" (a parameter is key=value, with one "
              "of the keys user_id, config, lang, auto_run_config, auto_run_seed, auto_run_output, log_output_file); "
              "they are ignored.");
}

}  // namespace
}  // namespace qm
