#include "startup/config_loader.h"

#include <exception>

#include "engine/files.h"
#include "engine/json.h"
#include "expr/gml_compiler.h"
#include "expr/gml_exceptions.h"
#include "startup/build_flags.h"
#include "startup/config_number_ranges.h"
#include "startup/debug_settings.h"
#include "startup/json_comments.h"
#include "startup/program_parameters.h"
#include "startup/startup_services.h"
#include "util/build_env.h"
#include "util/file_helpers.h"
#include "util/text_helpers.h"

namespace qm {

using engine::RValue;

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

ConfigFileLoad fail(std::string_view file, std::string_view field, std::string message) {
    startup_log_error(message);
    return {nullptr, ConfigError{std::string(file), std::string(field), std::move(message)}};
}

std::string unexpected_type(std::string_view file, std::string_view field, std::string_view found,
                            std::string_view expected) {
    return "Configuration file " + quoted(file) + " variable " + quoted(field) + " is of an unexpected type " +
           quoted(found) + ". Expected " + quoted(expected) + ".";
}

// The text an expression compiler error reports itself with.
std::string compile_error_text(const std::exception& error) {
    if (const auto* tokenize = dynamic_cast<const TokenizeException*>(&error)) return tokenize->toString();
    return error.what();
}

// The arrays whose elements other parts of the program read by shape: a problem there would only show up in
// the middle of a session. Returns the problem, or "" when the array is fine.
std::string check_array_elements(std::string_view file, std::string_view field, const RValue& array) {
    const engine::Array& elements = array.array_value();
    const std::string where = "Configuration file " + quoted(file) + " variable " + quoted(field);
    auto element_name = [&](std::size_t i) { return where + " element " + std::to_string(i); };

    if (field == "levels") {
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (!elements[i].is_string())
                return element_name(i) + " is of an unexpected type " + quoted(elements[i].type_name()) +
                       ". Expected \"string\" (a level file name).";
    } else if (string_starts_with(field, "options_")) {
        if (elements.empty()) return where + " offers no value; it needs at least one number.";
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (!elements[i].is_real())
                return element_name(i) + " is of an unexpected type " + quoted(elements[i].type_name()) +
                       ". Expected \"number\".";
    } else if (field == "ai_human_traits") {
        if (elements.empty()) return where + " holds no trait ranges; it needs at least one.";
        static constexpr std::string_view traits[] = {"openness", "conscientiousness", "extraversion",
                                                      "agreeableness", "neuroticism"};
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (!elements[i].is_struct())
                return element_name(i) + " is of an unexpected type " + quoted(elements[i].type_name()) +
                       ". Expected \"struct\" with the five trait ranges.";
            for (std::string_view trait : traits) {
                const RValue range = elements[i].struct_value().get(trait);
                const bool ok = range.is_array() && range.array_value().size() == 2 &&
                                range.array_value()[0].is_real() && range.array_value()[1].is_real();
                if (!ok)
                    return element_name(i) + " has no valid range for " + quoted(trait) +
                           ": expected an array of two numbers, the smallest and the largest value.";
            }
        }
    }
    return {};
}

// Each expression is tried once with every input at 0.5, so a formula that reads a variable its field does not
// provide, or gives no number, is found now and not in the middle of a trial.
std::string try_expression(std::string_view file, const ConfigExpression& expression) {
    const RValue half(0.5);
    const ExpressionTraits traits{half, half, half, half, half};
    try {
        expression.to_number(expression.call(traits, half, half));
    } catch (const std::exception& error) {
        return "Configuration file " + quoted(file) + " variable " + quoted(expression.field()) +
               " cannot be evaluated (every input at 0.5): " + error.what();
    }
    return {};
}

// Keys that name no field are ignored (notes such as "_comment" among them), but a misspelt field would
// otherwise be lost unnoticed: one warning names them all.
void warn_unknown_keys(std::string_view file, const engine::Struct& object) {
    constexpr std::size_t kNamed = 10;  // a file of thousands of stray keys still gives a readable line
    std::string unknown;
    std::size_t count = 0;
    for (const auto& [key, ignored] : object.fields()) {
        if (config_field_index(key)) continue;
        if (count < kNamed) unknown += (count == 0 ? "" : ", ") + quoted(key);
        ++count;
    }
    if (count == 0) return;
    if (count > kNamed) unknown += " and " + std::to_string(count - kNamed) + " more keys";
    startup_log_warning("Configuration file " + quoted(file) + " defines " + unknown + ", which " +
                        (count == 1 ? "is not a configuration field" : "are not configuration fields") +
                        "; ignored.");
}

}  // namespace

std::string custom_config_filename(std::string_view name) {
    std::string filename(name);
    if (!string_ends_with(filename, ".json")) filename += ".json";
    return filename;
}

ConfigFileLoad load_game_configurations_from_file(std::string_view filename, bool require_all_keys) {
    const std::string file(filename);
    if (!engine::file_exists(file)) return fail(file, "", "Configuration file doesn't exist (" + file + ").");

    const std::optional<std::string> text = file_read_string(file);
    if (!text) return fail(file, "", "Failed to read configuration file " + quoted(file) + ".");

    RValue value;
    try {
        value = engine::json_parse_data(json_remove_comments(*text));
    } catch (const std::exception& error) {
        // Where the text goes wrong is told once, in the box; the error line below names the file.
        startup_show_message("Failed to parse configuration file:\n\n" + std::string(error.what()));
    }
    if (value.is_undefined()) return fail(file, "", "Failed to read the configuration file " + quoted(file) + ".");
    if (!value.is_struct())
        return fail(file, "", "Configuration file " + quoted(file) + " is in an unexpected format: " +
                                  std::string(value.type_name()) + ".");

    const engine::Struct& object = value.struct_value();
    const GmlCompiler compiler;
    auto record = std::make_shared<GameConfigurations>();
    const auto& fields = config_fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ConfigField& field = fields[i];
        const RValue* found = object.find(field.name);
        if (!found) {
            if (require_all_keys)
                return fail(file, field.name,
                            "Configuration file " + quoted(file) + " doesn't define the variable " +
                                quoted(field.name) + ".");
            continue;
        }
        const std::string_view kind = found->type_name();
        const std::string_view expected = config_kind_name(field.kind);
        std::string problem;

        std::visit(
            [&](auto* member) {
                using T = std::remove_pointer_t<decltype(member)>;
                if constexpr (std::is_same_v<T, ConfigExpression>) {
                    if (!found->is_string()) {
                        problem = unexpected_type(file, field.name, kind, "string") +
                                  " A \"method\" field holds an expression as a text.";
                        return;
                    }
                    try {
                        const CompiledExpression compiled =
                            compiler.compile_expression_from_string(found->string_value());
                        *member = ConfigExpression(std::string(field.name), compiled);
                    } catch (const std::exception& error) {
                        problem = "Configuration file " + quoted(file) + " variable " + quoted(field.name) +
                                  " holds an expression that does not compile: " + compile_error_text(error);
                        return;
                    }
                    problem = try_expression(file, *member);
                } else if (kind != expected) {
                    problem = unexpected_type(file, field.name, kind, expected);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    *member = found->string_value();
                } else if constexpr (std::is_same_v<T, double>) {
                    *member = found->real_value();
                    problem = config_number_problem(file, field.name, *member);
                } else if constexpr (std::is_same_v<T, bool>) {
                    *member = found->bool_value();
                } else {
                    problem = check_array_elements(file, field.name, *found);
                    *member = *found;
                }
            },
            config_field_ref(*record, i));

        if (!problem.empty()) return fail(file, field.name, std::move(problem));
        record->defined.set(i);
    }
    warn_unknown_keys(file, object);
    return {record, std::nullopt};
}

namespace {

// The prompt's trimmed answer; `why_again` leads the prompt when an earlier answer could not be used.
std::string ask_custom_config(std::string_view default_answer, const std::string& why_again = {}) {
    return string_trim(startup_get_string(
        why_again +
            "Enter custom configuration's relative filename. You can leave out the file extension (e.g. .json)."
            "\n\nThese custom will partially or fully overwrite the default configurations."
            "\n\nLeave blank or cancel to use default configurations as is.",
        default_answer));
}

// The remembered name is a person's convenience. Offered where nobody can answer, it would silently lay an
// earlier session's file over the base, so an unattended run answers blank and leaves the memory alone.
std::string remembered_custom_config() {
    return startup_prompts_answered_by_person() && Debugs ? Debugs->custom_config : std::string();
}

// A person's answer that loaded (or a blank one) is offered again next time; one that failed never is.
void remember_custom_config_answer(const std::string& answer) {
    if (!startup_prompts_answered_by_person() || !Debugs) return;
    Debugs->custom_config = answer;
    save_active_debug_settings();
}

std::optional<std::string> name_of_answer(const std::string& answer) {
    if (answer.empty()) return std::nullopt;
    return answer;
}

}  // namespace

std::optional<std::string> debug_ask_custom_config_filename() {
    return name_of_answer(ask_custom_config(remembered_custom_config()));
}

ConfigReload reload_game_configurations() {
    const std::string base_name(kBaseConfigurationsFile);
    std::optional<std::string> custom_name = ProgramParams.config;
    std::optional<std::string> answer;  // the prompt's, when the name was asked for
    if (DEBUG_MODE && (!custom_name || string_trim(*custom_name).empty())) {
        answer = ask_custom_config(remembered_custom_config());
        custom_name = name_of_answer(*answer);
    }

    ConfigFileLoad base = load_game_configurations_from_file(make_included_file_filename(base_name), true);
    if (!base.record) {
        startup_log_error("Failed to load main configs from " + quoted(base_name) + ".");
        return {false, base.error};
    }
    startup_log("Loaded base configurations from " + quoted(base_name) + ".");

    while (custom_name) {
        const std::string name = custom_config_filename(*custom_name);
        ConfigFileLoad custom = load_game_configurations_from_file(make_included_file_filename(name), false);
        if (custom.record) {
            config_apply_overlay(*base.record, *custom.record);
            startup_log("Loaded custom configurations from " + quoted(name) +
                        ". All fields that are defined in this configuration were overwritten over the base "
                        "configurations.");
            break;
        }
        startup_log_error("Failed to load custom configs from " + quoted(name));
        // A person who answered the prompt in the window chooses again (blank: the base alone); a name from the
        // command line, or an answer nobody typed, stops here.
        if (!answer || !startup_prompts_answered_by_person()) return {false, custom.error};
        answer = ask_custom_config("", "The custom configuration " + quoted(name) +
                                           " cannot be used: " + custom.error->message + "\n\n");
        custom_name = name_of_answer(*answer);
    }
    if (!custom_name)
        startup_log("No custom configurations were loaded, because none were specified. Only the base "
                    "configurations will be in effect.");
    if (answer) remember_custom_config_answer(*answer);
    Configs = base.record;
    return {true, std::nullopt};
}

}  // namespace qm
