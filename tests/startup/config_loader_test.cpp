/*
 * Checks reload_game_configurations. It reads the base configurations.json from the included files
 * folder and lays a custom file over it when one is named through ProgramParams.config or given at
 * a prompt. It checks each value's type, range and expression, then either sets Configs or returns
 * an error naming the file, field and message. StartupReportCapture collects what the loader says
 * and feeds its queued answers to the prompts, acting as a person or as an unattended run. The
 * prompt's answer is remembered in Debugs->custom_config, which is saved and loaded through the
 * debug settings file.
 */
#include "startup/config_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "startup/debug_settings.h"
#include "startup/program_parameters.h"
#include "startup/startup_services.h"
#include "startup_test_support.h"

namespace qm {
namespace {

using engine::RValue;
using Level = StartupReportCapture::Line::Level;
using test::TempDataDirs;

// One AI type whose five traits each have the range 0 to 1. A record that leaves out a trait is
// refused, as the ai_human_traits case below shows.
const char* const kTraitsRecord =
    "{\"openness\":[0,1],\"conscientiousness\":[0,1],\"extraversion\":[0,1],\"agreeableness\":[0,1],"
    "\"neuroticism\":[0,1]}";

// A configuration text with every field at a plain valid value, except those in `overrides` (raw JSON
// values; an empty text leaves the key out).
std::string config_text(const std::map<std::string, std::string>& overrides = {}) {
    // Builds the text in config_fields() order, one line per field, so every field gets a value of
    // its kind unless an override changes or drops it.
    std::string text = "{\n";
    for (const ConfigField& field : config_fields()) {
        std::string value;
        switch (field.kind) {
        case ConfigKind::String: value = "\"v\""; break;
        case ConfigKind::Number: value = "1"; break;
        case ConfigKind::Bool: value = "true"; break;
        case ConfigKind::Method: value = "\"(O + 1)\""; break;
        case ConfigKind::Array:
            // levels needs a level file name and ai_human_traits needs trait records. Any other
            // array gets one number, enough for fields such as options_openness that refuse an
            // empty array.
            value = field.name == "levels"            ? "[\"levels/level_1.txt\"]"
                    : field.name == "ai_human_traits" ? std::string("[") + kTraitsRecord + "]"
                                                      : "[0.5]";
            break;
        }
        // An override replaces the default value. An empty override then skips the key on the next
        // line, which is how a test leaves a required field out.
        if (const auto it = overrides.find(std::string(field.name)); it != overrides.end()) value = it->second;
        if (!value.empty()) text += "  \"" + std::string(field.name) + "\": " + value + ",\n";
    }
    // Overrides whose key is not a field are written after the fields, so stray keys such as
    // trial_tim reach the loader.
    for (const auto& [key, value] : overrides)
        if (!config_field_index(key) && !value.empty()) text += "  \"" + key + "\": " + value + ",\n";
    // Drops the trailing comma so the text stays valid JSON: the last "...,\n" becomes "..."
    // before the closing brace.
    text.resize(text.size() - 2);  // the last ",\n"
    return text + "\n}\n";
}

// Each test starts with no configuration, no parameters and no debug settings.
class ConfigLoader : public ::testing::Test {
protected:
    // Configs, Debugs and ProgramParams are shared by the whole program, so they are cleared in
    // case an earlier test in the same process left them set.
    void SetUp() override {
        Configs.reset();
        Debugs.reset();
        ProgramParams = {};
    }
    // Cleared again at the end so no configuration from this test stays in the shared state.
    void TearDown() override { SetUp(); }

    TempDataDirs dirs;
    // Collects every line the loader reports and answers its prompts from answers, in order.
    StartupReportCapture capture;
};

TEST_F(ConfigLoader, ShippedConfigurationHasEveryFieldAndEveryExpressionGivesANumber) {
    engine::set_included_files_dir(QM_SOURCE_DIR "/datafiles");
    // A blank answer to the custom-configuration prompt keeps the base file alone.
    capture.answers.push_back("");  // no custom configuration
    const ConfigReload reload = reload_game_configurations();
    // The result is true on success; on failure, error holds the file, field and message.
    ASSERT_TRUE(reload) << reload.error->message;
    ASSERT_TRUE(Configs);
    // defined has one flag per field, so all of them set means the base file names every field.
    EXPECT_TRUE(Configs->defined.all());
    EXPECT_TRUE(capture.has(Level::Info, "Loaded base configurations from \"configurations.json\"."));
    EXPECT_TRUE(capture.has(Level::Info, "No custom configurations were loaded, because none were specified."));

    struct Traits {
        double openness = 0.5, conscientiousness = 0.5, extraversion = 0.5, agreeableness = 0.5,
               neuroticism = 0.5;
    };
    // config_field_ref needs a mutable record, but Configs gives only const access.
    GameConfigurations& record = const_cast<GameConfigurations&>(*Configs);
    int methods = 0;
    for (std::size_t i = 0; i < kConfigFieldCount; ++i) {
        const ConfigFieldRef ref = config_field_ref(record, i);
        // Only fields of the Method kind yield a ConfigExpression, so methods counts the
        // expressions in the file.
        if (const auto* expression = std::get_if<ConfigExpression*>(&ref)) {
            const RValue result = (**expression)(Traits{}, 0.5, 0.5);
            EXPECT_TRUE(result.is_real()) << (*expression)->field();
            EXPECT_TRUE(std::isfinite(result.to_real())) << (*expression)->field();
            ++methods;
        }
    }
    // This number changes whenever an expression field is added to or removed from the
    // configuration.
    EXPECT_EQ(methods, 38);
    EXPECT_GE(Configs->levels.array_value().size(), 1u);
    // A survivor with half its energy left: 50 for lasting, 25 for the energy.
    EXPECT_DOUBLE_EQ(Configs->trial_score.number(Traits{}, 0.5, 1.0), 75.0);
}

TEST_F(ConfigLoader, ShippedLevelsUseOnlyCellCharactersAndKnownAiTypes) {
    engine::set_included_files_dir(QM_SOURCE_DIR "/datafiles");
    capture.answers.push_back("");
    ASSERT_TRUE(reload_game_configurations());
    // A digit in a level names an AI type by its index into ai_human_traits, so each digit must be
    // below this count.
    const std::size_t ai_types = Configs->ai_human_traits.array_value().size();
    for (const RValue& name : Configs->levels.array_value()) {
        const std::string text = TempDataDirs::read(std::string(QM_SOURCE_DIR "/datafiles/") + name.string_value());
        ASSERT_FALSE(text.empty()) << name.string_value();
        std::map<char, int> counts;
        for (char c : text) {
            if (c == '\n') continue;
            // Every character other than a newline must be one of the cell characters listed here.
            EXPECT_NE(std::string(" xrhpmfs0123456789").find(c), std::string::npos) << name.string_value();
            if (c >= '0' && c <= '9') { EXPECT_LT(std::size_t(c - '0'), ai_types) << name.string_value(); }
            ++counts[c];
        }
        // Each level has exactly one p, at least one m and at least one f.
        EXPECT_EQ(counts['p'], 1) << name.string_value();
        EXPECT_GT(counts['m'], 0) << name.string_value();
        EXPECT_GT(counts['f'], 0) << name.string_value();
    }
}

TEST_F(ConfigLoader, OverlayReplacesOnlyWhatItNames) {
    engine::set_included_files_dir(QM_SOURCE_DIR "/datafiles");
    // The custom file is named by parameter, so the loader loads custom_example.json without
    // asking.
    ProgramParams.config = "custom_example";
    ASSERT_TRUE(reload_game_configurations());
    EXPECT_EQ(Configs->trial_time, 45);
    EXPECT_FALSE(Configs->shuffle_levels);
    EXPECT_EQ(Configs->configuration_version, "1.0-custom-example");
    EXPECT_EQ(Configs->levels.array_value().size(), 2u);
    EXPECT_EQ(Configs->game_speed, 1);              // not named: the base value
    EXPECT_EQ(Configs->human_energy_max, 10);
    EXPECT_TRUE(Configs->weight_explore);
    EXPECT_TRUE(capture.has(Level::Info, "Loaded custom configurations from \"custom_example.json\"."));
    EXPECT_EQ(capture.count(Level::Prompt), 0u);  // a named custom file is not asked for
}

TEST_F(ConfigLoader, OverlayWithFalseAndZeroAndComments) {
    // Both files may contain comments. The overlay's false and 0 still replace the base values, so
    // a value counts as given even when it is false or zero.
    dirs.put_included("configurations.json", "// base\n" + config_text({{"game_speed", "3"}}));
    dirs.put_included("zero.json",
                      "{\n  // only two fields\n  \"shuffle_levels\": false, // off\n"
                      "  \"human_energy_gain_eat_food\": 0\n}\n");
    ProgramParams.config = "zero.json";
    ASSERT_TRUE(reload_game_configurations());
    EXPECT_FALSE(Configs->shuffle_levels);
    EXPECT_EQ(Configs->human_energy_gain_eat_food, 0);
    EXPECT_EQ(Configs->game_speed, 3);
}

TEST_F(ConfigLoader, UnusableFilesAreReportedWithFileAndField) {
    struct Case {
        std::string text;
        std::string field;
        std::string message;
    };
    // Each case spoils the base file in one way: a wrong type, an expression that does not compile
    // or fails when tried, a bad array, a missing field, text that is not an object, or text that
    // does not parse. (WEIGHT + 1) fails because weight_explore's wrapper leaves WEIGHT undefined,
    // and SPEED is never set. sqrt(O - 0.6) giving NaN and 1 / (O - 0.5) giving inf show that O is
    // 0.5 when the file is checked. The last text lacks its closing brace and has a "//" inside a
    // quoted string.
    const Case cases[] = {
        {config_text({{"trial_time", "\"5\""}}), "trial_time",
         "Configuration file \"configurations.json\" variable \"trial_time\" is of an unexpected type \"string\". "
         "Expected \"number\"."},
        {config_text({{"show_log_x", ""}, {"shuffle_levels", "1"}}), "shuffle_levels",
         "variable \"shuffle_levels\" is of an unexpected type \"number\". Expected \"bool\"."},
        {config_text({{"game_speed", "null"}}), "game_speed", "unexpected type \"undefined\". Expected \"number\"."},
        {config_text({{"weight_explore", "\"(O + \""}}), "weight_explore",
         "variable \"weight_explore\" holds an expression that does not compile:"},
        {config_text({{"weight_explore", "\"O $ 1\""}}), "weight_explore", "does not compile: At 3"},
        {config_text({{"weight_explore", "\"(O + 1) 2\""}}), "weight_explore", "Unexpected token after expression."},
        {config_text({{"weight_explore", "0.5"}}), "weight_explore",
         "unexpected type \"number\". Expected \"string\"."},
        {config_text({{"weight_explore", "\"(WEIGHT + 1)\""}}), "weight_explore", "cannot be evaluated"},
        {config_text({{"weight_explore", "\"(SPEED + 1)\""}}), "weight_explore",
         "Variable SPEED not set before reading it."},
        {config_text({{"weight_explore", "\"\\\"high\\\"\""}}), "weight_explore", "where a number is needed"},
        {config_text({{"weight_explore", "\"max(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, O)\""}}), "weight_explore",
         "does not compile: A call takes at most 15 arguments; this one has 16."},
        {config_text({{"weight_explore", "\"sqrt(O - 0.6)\""}}), "weight_explore",
         "it gave NaN where a finite number is needed."},
        {config_text({{"weight_explore", "\"(1 / (O - 0.5))\""}}), "weight_explore",
         "it gave inf where a finite number is needed."},
        {config_text({{"levels", "[\"a.txt\", 3]"}}), "levels", "element 1 is of an unexpected type \"number\""},
        {config_text({{"options_openness", "[]"}}), "options_openness", "at least one number"},
        {config_text({{"ai_human_traits", "[{\"openness\": [0, 1]}]"}}), "ai_human_traits",
         "no valid range for \"conscientiousness\""},
        {config_text({{"levels", ""}}), "levels",
         "Configuration file \"configurations.json\" doesn't define the variable \"levels\"."},
        {"[1, 2]", "", "Configuration file \"configurations.json\" is in an unexpected format: array."},
        {"null", "", "Failed to read the configuration file \"configurations.json\"."},
        {"", "", "Failed to read configuration file \"configurations.json\"."},
        {"{ \"trial_time\": 5, // a comment\n  \"x\": \"y\" // \"quoted // words\"\n", "",
         "Failed to read the configuration file \"configurations.json\"."},
    };
    // Each case gets fresh folders and a fresh capture, so no file or line carries over between
    // cases. The blank answer keeps the prompt from picking a custom file.
    for (const Case& c : cases) {
        TempDataDirs case_dirs;
        case_dirs.put_included("configurations.json", c.text);
        StartupReportCapture case_capture;
        case_capture.answers.push_back("");
        const ConfigReload reload = reload_game_configurations();
        ASSERT_FALSE(reload) << c.message;
        ASSERT_TRUE(reload.error);
        EXPECT_EQ(reload.error->file, "configurations.json");
        EXPECT_EQ(reload.error->field, c.field) << c.message;
        EXPECT_NE(reload.error->message.find(c.message), std::string::npos) << reload.error->message;
        EXPECT_TRUE(case_capture.has(Level::Error, c.message)) << c.message;
        // Besides the specific detail, every base failure also logs this general line naming the
        // file.
        EXPECT_TRUE(case_capture.has(Level::Error, "Failed to load main configs from \"configurations.json\"."));
        // A failing base file leaves no configuration at all.
        EXPECT_FALSE(Configs);
    }
}

// Numbers whose sign alone makes every trial wrong are refused with file and field, in a base or a custom file;
// the same numbers just inside the allowed range load.
TEST_F(ConfigLoader, NumbersWhoseSignMakesTrialsWrongAreRefused) {
    struct Case {
        std::string field;
        std::string refused;  // a value the field refuses
        std::string allowed;  // the nearest value it accepts
        std::string rule;
    };
    // Worked example: trial_time 0 is refused because it is not above 0, while 0.5 loads. A
    // frequency may be 0 but not -1.
    const Case cases[] = {
        {"trial_time", "0", "0.5", "above 0"},
        {"trial_time", "-60", "60", "above 0"},
        {"human_energy_max", "0", "1", "above 0"},
        {"monster_energy_max", "-4", "4", "above 0"},
        {"human_constant_energy_loss_frequency", "-1", "0", "0 or more"},
        {"attack_frequency", "-3", "0.5", "0 or more"},
        {"exchange_frequency", "-2", "0", "0 or more"},
        {"action_update_frequency", "-1", "0", "0 or more"},
        {"num_memory_slots", "-1", "0", "0 or more"},
        {"monster_sight_range", "-64", "0", "0 or more"},
        {"monster_exploration_range", "-1", "0", "0 or more"},
    };
    for (const Case& c : cases) {
        // Each value is tried once in the base file and once in a custom file laid over a valid
        // base.
        for (const bool in_custom : {false, true}) {
            TempDataDirs case_dirs;
            StartupReportCapture case_capture;
            const std::string file = in_custom ? "custom.json" : "configurations.json";
            // In the base round the refused value sits in configurations.json and no custom file
            // is named. In the custom round the base is valid and only custom.json is wrong.
            case_dirs.put_included("configurations.json", config_text(in_custom ? std::map<std::string, std::string>{}
                                                                                : std::map<std::string, std::string>{
                                                                                      {c.field, c.refused}}));
            // Written in both rounds, but read only when ProgramParams.config names it.
            case_dirs.put_included("custom.json", "{ \"" + c.field + "\": " + c.refused + " }");
            ProgramParams.config = in_custom ? "custom" : "";
            case_capture.answers.push_back("");
            const ConfigReload reload = reload_game_configurations();
            ASSERT_FALSE(reload) << c.field << " " << c.refused;
            EXPECT_EQ(reload.error->file, file);
            EXPECT_EQ(reload.error->field, c.field);
            const std::string said = "Configuration file \"" + file + "\" variable \"" + c.field + "\" is " +
                                     c.refused + "; it must be " + c.rule + " (";
            // rfind from position 0 checks only that the message starts with said; the text after
            // the "(" is not fixed here.
            EXPECT_EQ(reload.error->message.rfind(said, 0), 0u) << reload.error->message;
            EXPECT_FALSE(Configs);

            // The same folders then get a valid base and the accepted value in custom.json, and
            // this must load.
            case_dirs.put_included("configurations.json", config_text());
            case_dirs.put_included("custom.json", "{ \"" + c.field + "\": " + c.allowed + " }");
            ProgramParams.config = "custom";
            EXPECT_TRUE(reload_game_configurations()) << c.field << " " << c.allowed;
            Configs.reset();
        }
    }
    ProgramParams = {};
}

// An unattended run (nobody answers the prompts) answers the custom-configuration prompt blank: the name
// remembered from an earlier run is neither offered nor laid over the base, and the memory stays as it was.
TEST_F(ConfigLoader, UnattendedPromptAnswersBlankAndKeepsTheRememberedName) {
    dirs.put_included("configurations.json", config_text());
    dirs.put_included("mine.json", "{ \"game_speed\": 4 }");
    load_active_debug_settings();
    // The answer remembered from an earlier run, saved to the debug settings file.
    Debugs->custom_config = "mine";
    save_active_debug_settings();
    // Acts as a run that nobody answers; no answer is queued.
    capture.answered_by_person = false;
    ASSERT_TRUE(reload_game_configurations());
    EXPECT_EQ(Configs->game_speed, 1);
    // The prompt is still shown once even though nobody answers it.
    EXPECT_EQ(capture.count(Level::Prompt), 1u);
    EXPECT_TRUE(capture.has(Level::Info, "No custom configurations were loaded, because none were specified."));
    Debugs.reset();
    // Loaded again from the file to show that the blank answer did not overwrite the saved name.
    load_active_debug_settings();
    EXPECT_EQ(Debugs->custom_config, "mine");

    // A person at the prompt is still offered the remembered name.
    capture.answered_by_person = true;
    // With a person at the prompt and no answer queued, the remembered mine is used and its
    // game_speed of 4 applies.
    ASSERT_TRUE(reload_game_configurations());
    EXPECT_EQ(Configs->game_speed, 4);
}

TEST_F(ConfigLoader, KeysThatAreNotFieldsAreIgnoredWithOneWarningNamingThem) {
    // trial_tim sits next to the real trial_time, so it is warned about and not read.
    dirs.put_included("configurations.json", config_text({{"trial_tim", "5"}}));
    // Keys starting with an underscore get no special treatment: they are warned about like any
    // stray key, and their nested values are skipped.
    dirs.put_included("notes.json", "{ \"_comment\": \"why\", \"trial_time\": 7, \"_author\": {\"a\": [1]} }");
    ProgramParams.config = "notes";
    ASSERT_TRUE(reload_game_configurations());
    EXPECT_EQ(Configs->trial_time, 7);
    // One warning per file, each listing that file's stray keys on one line; the wording differs
    // for one key and for several.
    EXPECT_EQ(capture.count(Level::Warning), 2u);
    EXPECT_TRUE(capture.has(Level::Warning, "Configuration file \"configurations.json\" defines \"trial_tim\", which "
                                            "is not a configuration field; ignored."));
    EXPECT_TRUE(capture.has(Level::Warning, "Configuration file \"notes.json\" defines \"_comment\", \"_author\", "
                                            "which are not configuration fields; ignored."));
    EXPECT_EQ(capture.count(Level::Error), 0u);

    // Thousands of stray keys still make one readable line.
    std::string many = "{";
    // 5000 stray keys, k0 to k4999, come before the one real field.
    for (int i = 0; i < 5000; ++i) many += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    dirs.put_included("many.json", many + "\"trial_time\": 9 }");
    ProgramParams.config = "many";
    StartupReportCapture many_capture;
    ASSERT_TRUE(reload_game_configurations());
    EXPECT_EQ(Configs->trial_time, 9);
    // The warning names ten keys, ending with k9, and counts the rest: 5000 - 10 = 4990.
    EXPECT_TRUE(many_capture.has(Level::Warning, "\"k8\", \"k9\" and 4990 more keys, which are not configuration"));
}

// The parser's own words go to the message box only; the error line ends with the file's name.
// Text nested too deep to read is a parse error like any other: named in the message box, never a crash.
TEST_F(ConfigLoader, NestingTooDeepIsAParseError) {
    // 600 opening brackets go past the 512-level limit the parser reports; the matching closing
    // brackets keep the text otherwise balanced.
    dirs.put_included("configurations.json", config_text({{"levels", std::string(600, '[') + std::string(600, ']')}}));
    capture.answers.push_back("");
    const ConfigReload reload = reload_game_configurations();
    ASSERT_FALSE(reload);
    // The error names only the file; the parser's reason appears in the message box alone.
    EXPECT_EQ(reload.error->message, "Failed to read the configuration file \"configurations.json\".");
    EXPECT_TRUE(capture.has(Level::MessageBox, "nested deeper than 512 levels"));
}

TEST_F(ConfigLoader, ParseErrorAlsoShowsAMessageBox) {
    dirs.put_included("configurations.json", "{ \"trial_time\": }");
    capture.answers.push_back("");
    const ConfigReload reload = reload_game_configurations();
    ASSERT_FALSE(reload);
    EXPECT_EQ(reload.error->message, "Failed to read the configuration file \"configurations.json\".");
    // Sorts the captured lines so the test can check for exactly one message box and one matching
    // error line.
    std::vector<std::string> boxes, errors;
    for (const auto& line : capture.lines) {
        if (line.level == Level::MessageBox) boxes.push_back(line.text);
        if (line.level == Level::Error && line.text.find("Failed to read the configuration") != std::string::npos)
            errors.push_back(line.text);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with("Failed to parse configuration file:\n\n")) << boxes[0];
    // Longer than the prefix, so the parser's reason follows it.
    EXPECT_GT(boxes[0].size(), std::string("Failed to parse configuration file:\n\n").size());  // the reason
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].ends_with("Failed to read the configuration file \"configurations.json\".")) << errors[0];
}

TEST_F(ConfigLoader, FailingCustomFileKeepsTheConfigurationInForce) {
    dirs.put_included("configurations.json", config_text());
    // The comma expression clears the parameter, queues a blank answer and loads the base file,
    // all in one assertion.
    ASSERT_TRUE((ProgramParams.config = "", capture.answers.push_back(""), reload_game_configurations()));
    // Holds what Configs held after the good load, so the comparisons below show that a failed
    // custom file leaves it in place.
    const auto before = Configs;

    ProgramParams.config = "missing";
    const ConfigReload reload = reload_game_configurations();
    EXPECT_FALSE(reload);
    // The missing file is reported by its full name, with .json added to the parameter.
    EXPECT_EQ(reload.error->file, "missing.json");
    EXPECT_TRUE(capture.has(Level::Error, "Configuration file doesn't exist (missing.json)."));
    EXPECT_TRUE(capture.has(Level::Error, "Failed to load custom configs from \"missing.json\""));
    EXPECT_EQ(Configs, before);

    // A custom file may leave out any field, but what it gives is checked like the base file.
    dirs.put_included("bad.json", "{ \"trial_score\": \"(TIME + \" }");
    ProgramParams.config = "bad";
    EXPECT_EQ(reload_game_configurations().error->field, "trial_score");
    EXPECT_EQ(Configs, before);
}

TEST_F(ConfigLoader, CustomFileNames) {
    EXPECT_EQ(custom_config_filename("my_config"), "my_config.json");
    EXPECT_EQ(custom_config_filename("my_config.json"), "my_config.json");
    // The suffix check is case-sensitive: only a lowercase .json ending is kept as it is, so
    // MY_CONFIG.JSON gets another .json.
    EXPECT_EQ(custom_config_filename("MY_CONFIG.JSON"), "MY_CONFIG.JSON.json");
}

TEST_F(ConfigLoader, BlankConfigParameterAsksAndRemembersTheAnswer) {
    dirs.put_included("configurations.json", config_text());
    dirs.put_included("mine.json", "{ \"game_speed\": 4 }");
    load_active_debug_settings();
    // A parameter of whitespace only counts as not given, so the prompt is shown; its answer is
    // trimmed before use and then remembered.
    ProgramParams.config = "  ";
    capture.answers.push_back(" mine ");
    ASSERT_TRUE(reload_game_configurations());
    EXPECT_EQ(Configs->game_speed, 4);
    EXPECT_EQ(Debugs->custom_config, "mine");

    // The next run offers the remembered answer; an empty answer means the base file alone.
    Debugs.reset();
    load_active_debug_settings();
    EXPECT_EQ(Debugs->custom_config, "mine");
    // With no parameter at all the prompt comes up again, and its blank answer clears the
    // remembered name.
    ProgramParams.config.reset();
    capture.answers.push_back("");
    ASSERT_TRUE(reload_game_configurations());
    EXPECT_EQ(Configs->game_speed, 1);
    EXPECT_EQ(Debugs->custom_config, "");
    EXPECT_TRUE(capture.has(Level::Info,
                            "No custom configurations were loaded, because none were specified. Only the base "
                            "configurations will be in effect."));
}

// An asked-for custom file that cannot be used is reported and never offered again. In the window the person
// is asked again and may leave it blank for the base file alone; a run nobody answers stops with the failure.
TEST_F(ConfigLoader, AnAnswerThatFailsIsNotRememberedAndInAWindowIsAskedAgain) {
    dirs.put_included("configurations.json", config_text());
    dirs.put_included("mine.json", "{ \"game_speed\": 4 }");
    dirs.put_included("broken.json", "{ \"game_speed\": \"fast\" }");
    load_active_debug_settings();
    Debugs->custom_config = "mine";
    save_active_debug_settings();

    // Each case gives who answers, the answers in order, whether a configuration loads, its
    // game_speed, the name remembered afterwards and the number of prompts. In the last case
    // broken fails its type check and missing does not exist, so mine loads at the third prompt
    // with game_speed 4.
    const struct {
        bool person;
        std::vector<std::string> answers;
        bool loaded;
        double game_speed;
        std::string remembered;
        std::size_t prompts;
    } cases[] = {
        {false, {"missing"}, false, 0, "mine", 1},         // unattended: the failure stands
        {false, {"broken"}, false, 0, "mine", 1},
        {true, {"missing", ""}, true, 1, "", 2},           // blank: the base alone
        {true, {"broken", "missing", "mine"}, true, 4, "mine", 3},
    };
    for (const auto& c : cases) {
        // Each case starts with no configuration, so a failure shows as an empty Configs.
        Configs.reset();
        StartupReportCapture case_capture;
        case_capture.answered_by_person = c.person;
        case_capture.answers.assign(c.answers.begin(), c.answers.end());
        const ConfigReload reload = reload_game_configurations();
        // which labels failures by the first answer and by whether a person answered.
        const std::string which = c.answers.front() + (c.person ? " (window)" : "");
        EXPECT_EQ(bool(reload), c.loaded) << which;
        EXPECT_EQ(case_capture.count(Level::Prompt), c.prompts) << which;
        // The first answer always fails, so every case reports it.
        EXPECT_TRUE(case_capture.has(Level::Error, "Failed to load custom configs from \"" + c.answers.front() +
                                                       ".json\"")) << which;
        if (c.loaded) {
            EXPECT_EQ(Configs->game_speed, c.game_speed) << which;
        } else {
            EXPECT_FALSE(Configs) << which;
        }
        if (c.person) {
            // The prompt asked again says which file could not be used, and offers a blank answer.
            EXPECT_TRUE(case_capture.has(Level::Prompt, "The custom configuration \"" + c.answers.front() +
                                                            ".json\" cannot be used: ")) << which;
        }
        // What the next start offers, from the file.
        Debugs.reset();
        load_active_debug_settings();
        EXPECT_EQ(Debugs->custom_config, c.remembered) << which;
        // Restores mine in the file so every case starts with the same remembered name.
        Debugs->custom_config = "mine";
        save_active_debug_settings();
    }
}

}  // namespace
}  // namespace qm
