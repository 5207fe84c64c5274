// Texts shown to the participant, looked up by text id in the active language and filled in through named
// placeholders ("{TRIAL_NUMBER}"). A language is the section "localization" of "localization/<name>.ini".
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"

namespace qm {

class Language {
public:
    explicit Language(std::map<std::string, std::string, std::less<>> lines) : lines_(std::move(lines)) {}

    // The text of `lid` with each (name, value) pair of `pairs` filled in, in order: every "{name}" becomes the
    // value's text form. An id the language lacks is reported once (as a warning) and comes back unchanged.
    std::string get(std::string_view lid, std::span<const engine::RValue> pairs = {}) const;
    std::string get(std::string_view lid, std::initializer_list<engine::RValue> pairs) const {
        return get(lid, std::span<const engine::RValue>(pairs.begin(), pairs.size()));
    }

    bool has(std::string_view lid) const { return lines_.find(lid) != lines_.end(); }
    const std::map<std::string, std::string, std::less<>>& lines() const { return lines_; }

private:
    std::map<std::string, std::string, std::less<>> lines_;
    mutable std::set<std::string, std::less<>> reported_missing_;
};

// The language in force; none until one has been loaded.
extern std::shared_ptr<const Language> ActiveLanguage;

// The text of `lid` in the active language; without one the id itself (the program runs on text ids).
std::string localize(std::string_view lid, std::initializer_list<engine::RValue> pairs = {});

// Sets ActiveLanguage to none. Start-up calls it once; a second call is reported and goes on.
void initialize_localization();

// "localization/" + lang + ".ini".
std::string localization_path(std::string_view lang);

// Loads the language and makes it the active one. A missing file, or one that cannot be read, is reported as
// an error, leaves ActiveLanguage as it was and gives false.
bool load_and_set_localization(std::string_view lang);

// Loads the English texts shipped with the program (the bundled file, not a per-user copy), as
// load_and_set_localization does.
bool load_shipped_english_localization();

// Asks for a language name (default: the last answer of a person that loaded, kept in the debug settings; blank
// when no person answers); the trimmed answer, or nullopt when it is empty. It is not stored here: see
// choose_localization.
std::optional<std::string> debug_ask_localization();

// Start-up's language: the command line's `lang`, else the prompt's answer ("en" for a blank one). A language
// that cannot be loaded is reported and the shipped English texts are used, so that the participant never sees
// text ids; only a person's answer that loaded (or a blank one) is remembered as the prompt's next default.
void choose_localization(const std::optional<std::string>& command_line_lang);

}  // namespace qm
