#include "startup/localization.h"

#include "engine/files.h"
#include "engine/ini.h"
#include "engine/paths.h"
#include "startup/debug_settings.h"
#include "startup/run_once.h"
#include "startup/startup_services.h"
#include "util/text_helpers.h"

namespace qm {

using engine::RValue;

std::shared_ptr<const Language> ActiveLanguage;

namespace {

// Into a new text, so a value of many occurrences is still read in one pass.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::size_t pos = text.find(from);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    for (; pos != std::string::npos; pos = text.find(from, done)) {
        out.append(text, done, pos - done);
        out += to;
        done = pos + from.size();
    }
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

}  // namespace

std::string Language::get(std::string_view lid, std::span<const RValue> pairs) const {
    const auto found = lines_.find(lid);
    if (found == lines_.end()) {
        // Once per id: a screen that looks the id up every frame must not stack up message boxes.
        if (reported_missing_.insert(std::string(lid)).second)
            startup_log_warning("Language doesn't have LID \"" + std::string(lid) + "\".");
        return std::string(lid);
    }
    std::string text = found->second;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        replace_all(text, "{" + pairs[i].to_string() + "}", pairs[i + 1].to_string());
    return text;
}

std::string localize(std::string_view lid, std::initializer_list<RValue> pairs) {
    if (!ActiveLanguage) return std::string(lid);
    return ActiveLanguage->get(lid, pairs);
}

void initialize_localization() {
    static bool called = false;
    run_once_guard(called);
    ActiveLanguage.reset();
}

std::string localization_path(std::string_view lang) { return "localization/" + std::string(lang) + ".ini"; }

namespace {

// Why a language file could not be made the active language. A file that could not be read at all is shown in
// a message box of its own, whether or not logged errors open one.
struct LanguageFailure {
    std::string sentence;
    bool read_error = false;
};

// Loads the file and makes it the active language; reports nothing.
std::optional<LanguageFailure> load_language_file(const std::string& path) {
    if (!engine::file_exists(path)) return LanguageFailure{"Failed to load localization file \"" + path + "\"."};
    try {
        const RValue sections = engine::ini_read_file_data(path);
        std::map<std::string, std::string, std::less<>> lines;
        const RValue section = sections.is_struct() ? sections.struct_value().get("localization") : RValue();
        if (section.is_struct()) {
            for (const auto& [key, value] : section.struct_value().fields()) {
                std::string text = value.to_string();
                replace_all(text, "\\n", "\n");
                lines[key] = std::move(text);
            }
        }
        // A language without texts would show the participant nothing but text ids.
        if (lines.empty())
            return LanguageFailure{"Localization file \"" + path + "\" holds no texts (section \"localization\")."};
        ActiveLanguage = std::make_shared<const Language>(std::move(lines));
    } catch (const std::exception& error) {
        return LanguageFailure{"Failed to read localization file \"" + path + "\": " + error.what(), true};
    }
    return std::nullopt;
}

// Logs the failure as an error, followed by what the program does instead (empty: nothing).
void report_language_failure(const LanguageFailure& failure, std::string_view instead = {}) {
    const std::string message = instead.empty() ? failure.sentence : failure.sentence + " " + std::string(instead);
    if (failure.read_error)
        startup_report_error_in_message_box(message);
    else
        startup_log_error(message);
}

bool load_reported(const std::string& path) {
    const std::optional<LanguageFailure> failure = load_language_file(path);
    if (failure) report_language_failure(*failure);
    return !failure;
}

std::string shipped_english_path() { return engine::included_files_dir() + "/" + localization_path("en"); }

std::string ask_localization() {
    // As with the custom configuration: a remembered answer is offered to a person only (unattended, "en").
    const std::string default_answer = startup_prompts_answered_by_person() && Debugs ? Debugs->lang : std::string();
    return string_trim(startup_get_string(
        "Enter localization file's name.\n E.g. the name of /localization/en.ini would be just \"en\".",
        default_answer));
}

}  // namespace

bool load_and_set_localization(std::string_view lang) { return load_reported(localization_path(lang)); }

bool load_shipped_english_localization() { return load_reported(shipped_english_path()); }

std::optional<std::string> debug_ask_localization() {
    std::string answer = ask_localization();
    if (answer.empty()) return std::nullopt;
    return answer;
}

void choose_localization(const std::optional<std::string>& command_line_lang) {
    std::optional<std::string> answer;  // the prompt's, when the name was asked for
    if (!command_line_lang) answer = ask_localization();
    const std::string lang = command_line_lang ? *command_line_lang : (answer->empty() ? "en" : *answer);
    const std::optional<LanguageFailure> failure = load_language_file(localization_path(lang));
    if (!failure) {
        if (answer && Debugs && startup_prompts_answered_by_person()) {
            Debugs->lang = *answer;
            save_active_debug_settings();
        }
        return;
    }
    // One report says what went wrong and what the participant gets instead; the English texts are named only
    // once they are really the active language.
    const std::optional<LanguageFailure> english_failure = load_language_file(shipped_english_path());
    if (!english_failure) {
        report_language_failure(*failure, "The language \"" + lang +
                                              "\" cannot be used; the shipped English texts are shown instead.");
        return;
    }
    report_language_failure(*failure);
    report_language_failure(*english_failure, "No language is loaded; the texts are shown by their ids.");
}

}  // namespace qm
