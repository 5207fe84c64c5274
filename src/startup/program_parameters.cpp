/*
 * Turns command-line items into ProgramParameters. Each item is split on "=", its first piece is
 * looked up through field, and its second piece is stored in the matching optional. A separate
 * pass over the arguments collects the items that set nothing, and one function turns that list
 * into a single warning. ProgramParams holds the result for the whole run.
 */
#include "startup/program_parameters.h"

#include "engine/program_arguments.h"
#include "util/text_helpers.h"

namespace qm {

ProgramParameters ProgramParams;

// Keys are compared as exact strings. The returned pointer points into this object, so it is valid
// only while this object lives.
std::optional<std::string>* ProgramParameters::field(std::string_view key) {
    if (key == "user_id") return &user_id;
    if (key == "config") return &config;
    if (key == "lang") return &lang;
    if (key == "auto_run_config") return &auto_run_config;
    if (key == "auto_run_seed") return &auto_run_seed;
    if (key == "auto_run_output") return &auto_run_output;
    if (key == "log_output_file") return &log_output_file;
    return nullptr;
}

ProgramParameters program_parameters_from_items(const std::vector<std::string>& items) {
    ProgramParameters params;
    for (const std::string& item : items) {
        // Only the text between the first and a second "=" is the value; anything after that is dropped.
        const std::vector<std::string> pieces = string_split(item, "=");
        if (pieces.size() < 2) continue;
        // A repeated key overwrites the earlier value, so the last one wins.
        if (std::optional<std::string>* slot = params.field(pieces[0])) *slot = pieces[1];
    }
    return params;
}

std::vector<std::string> program_parameters_not_understood(const std::vector<std::string>& arguments) {
    // Only used to ask field whether a key exists; its values are never read.
    ProgramParameters probe;
    std::vector<std::string> unknown;
    for (const std::string& item : arguments) {
        const std::vector<std::string> pieces = string_split(item, "=");
        if (pieces.size() < 2 || !probe.field(pieces[0])) unknown.push_back(item);
    }
    return unknown;
}

std::string program_parameters_not_understood_warning(const std::vector<std::string>& not_understood) {
    if (not_understood.empty()) return {};
    std::string text = "These parameters were not understood:";
    for (std::size_t i = 0; i < not_understood.size(); ++i)
        text += (i ? ", \"" : " \"") + not_understood[i] + "\"";
    return text + " (a parameter is key=value, with one of the keys user_id, config, lang, auto_run_config, "
                  "auto_run_seed, auto_run_output, log_output_file); they are ignored.";
}

std::vector<std::string> program_arguments() {
    std::vector<std::string> arguments;
    const int count = engine::parameter_count();
    // Starts at 1 to leave out position 0, unlike get_program_parameters, which reads from 0.
    for (int i = 1; i <= count; ++i) arguments.push_back(engine::parameter_string(i));
    return arguments;
}

ProgramParameters get_program_parameters() {
    std::vector<std::string> items;
    const int count = engine::parameter_count();
    // Position `count` itself is the last argument (position 0 is the program's path).
    for (int i = 0; i <= count; ++i) items.push_back(engine::parameter_string(i));
    return program_parameters_from_items(items);
}

}  // namespace qm
