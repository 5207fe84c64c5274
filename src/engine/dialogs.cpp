/*
 * Sends every platform dialog call to one installed Dialogs object, or to a static
 * NonInteractiveDialogs when none is installed. The non-interactive dialogs answer at once and
 * write each dialog and its answer as one line to stderr. ScriptedDialogs records each dialog in
 * `shown_` and takes answers in order from a queue a test fills. It throws std::logic_error when
 * the queue is empty or the next answer is of the wrong sort. choose_save_path repeats a
 * caller-supplied prompt until the path is new, replacing it is confirmed, or the prompt is
 * cancelled. show_error reports to stderr and to the installed dialogs, then throws if the error
 * is fatal.
 */
#include "engine/dialogs.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "engine/paths.h"
#include "engine/rvalue.h"

namespace engine {
namespace {

// Builds lines such as "[question] Quit? -> no"; an empty answer leaves out the arrow part.
void log_dialog(std::string_view kind, std::string_view text, std::string_view answer) {
    std::string line = fmt::format("[{}] {}", kind, text);
    if (!answer.empty()) line += fmt::format(" -> {}", answer);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    // Flushes so the line is out before anything that follows, even if the run then ends.
    std::fflush(stderr);
}

// A function-local static, so it is built on first use and shared by every later call to
// dialogs().
NonInteractiveDialogs& fallback() {
    static NonInteractiveDialogs d;
    return d;
}

// Not owned here; nullptr means the fallback is in use.
Dialogs* g_dialogs = nullptr;

}  // namespace

void NonInteractiveDialogs::show_message(std::string_view text) { log_dialog("message", text, {}); }

bool NonInteractiveDialogs::show_question(std::string_view text) {
    log_dialog("question", text, "no");
    return false;
}

std::string NonInteractiveDialogs::get_string(std::string_view prompt, std::string_view default_text) {
    // The default is quoted so an empty one still shows, e.g. `[prompt] Name? -> ""`.
    log_dialog("prompt", prompt, fmt::format("\"{}\"", default_text));
    return std::string(default_text);
}

std::string NonInteractiveDialogs::get_save_filename_ext(std::string_view filter, std::string_view default_name,
                                                         std::string_view directory, std::string_view title) {
    // A dialog's names are relative to the working directory, as a person's answer would be.
    std::filesystem::path target = std::filesystem::path(directory) / std::string(default_name);
    // The error_code overload does not throw: a check that fails counts as the file not existing.
    std::error_code ec;
    // An empty name skips the check, since `target` would then be the directory itself, which may
    // well exist.
    if (!default_name.empty() && std::filesystem::exists(target, ec)) {
        log_dialog("save file", title,
                   fmt::format("cancelled: \"{}\" exists and nobody can confirm replacing it", target.string()));
        return {};
    }
    log_dialog("save file", title, fmt::format("\"{}\"", default_name));
    // Returns the name as given, not the path joined with `directory`.
    return std::string(default_name);
}

std::string NonInteractiveDialogs::get_open_filename_ext(std::string_view filter, std::string_view default_name,
                                                         std::string_view directory, std::string_view title) {
    // Opening a file nobody chose would read something unintended: cancel.
    log_dialog("open file", title, "cancelled");
    return {};
}

void ScriptedDialogs::answer_question(bool yes) { answers_.push_back({true, yes, {}}); }

void ScriptedDialogs::answer_text(std::string text) { answers_.push_back({false, false, std::move(text)}); }

// Answers are used first in, first out. A question needs an answer queued with answer_question,
// and a string or file dialog needs one queued with answer_text.
ScriptedDialogs::Answer ScriptedDialogs::next(const char* kind, std::string_view text, bool question) {
    // Recorded before the checks, so a test can see in shown() the dialog that threw.
    shown_.push_back({kind, std::string(text)});
    if (answers_.empty())
        throw std::logic_error(fmt::format("unexpected {} dialog with no answer queued: {}", kind, text));
    if (answers_.front().is_question != question)
        throw std::logic_error(fmt::format("the answer queued does not fit the {} dialog: {}", kind, text));
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

// Messages are recorded but use no queued answer.
void ScriptedDialogs::show_message(std::string_view text) { shown_.push_back({"message", std::string(text)}); }

bool ScriptedDialogs::show_question(std::string_view text) { return next("question", text, true).yes; }

std::string ScriptedDialogs::get_string(std::string_view prompt, std::string_view default_text) {
    return next("string", prompt, false).text;
}

std::string ScriptedDialogs::get_save_filename_ext(std::string_view filter, std::string_view default_name,
                                                   std::string_view directory, std::string_view title) {
    return next("save", title, false).text;
}

std::string ScriptedDialogs::get_open_filename_ext(std::string_view filter, std::string_view default_name,
                                                   std::string_view directory, std::string_view title) {
    return next("open", title, false).text;
}

void set_dialogs(Dialogs* dialogs) { g_dialogs = dialogs; }

// Resolved on every call, so a set_dialogs call takes effect for the next dialog.
Dialogs& dialogs() { return g_dialogs ? *g_dialogs : fallback(); }

bool dialogs_answered_by_person() { return dialogs().answered_by_person(); }

void show_message(std::string_view text) { dialogs().show_message(text); }

bool show_question(std::string_view text) { return dialogs().show_question(text); }

std::string get_string(std::string_view prompt, std::string_view default_text) {
    return dialogs().get_string(prompt, default_text);
}

std::string get_save_filename_ext(std::string_view filter, std::string_view default_name, std::string_view directory,
                                  std::string_view title) {
    return dialogs().get_save_filename_ext(filter, default_name, directory, title);
}

std::string get_open_filename_ext(std::string_view filter, std::string_view default_name, std::string_view directory,
                                  std::string_view title) {
    return dialogs().get_open_filename_ext(filter, default_name, directory, title);
}

std::string choose_save_path(const std::string& proposed, const std::function<std::string(const std::string&)>& ask_path,
                             const std::function<bool(const std::string&)>& confirm_replace) {
    std::string typed = proposed;
    // Each pass shows the prompt with the last typed text. For example, if "a.sav" exists and
    // replacing it is refused, the prompt shows "a.sav" again.
    for (;;) {
        typed = ask_path(typed);
        // An empty answer is a cancel and ends the loop with "".
        if (typed.empty()) return {};
        const std::string full = user_given_path(typed);
        std::error_code ec;
        // Returns the path as typed, not `full`; a failed existence check counts as absent and
        // asks for no confirmation.
        if (!std::filesystem::exists(full, ec) || confirm_replace(full)) return typed;
    }
}

std::string replace_file_question(std::string_view full_path) {
    return fmt::format("The file \"{}\" exists already. Replace it?\n\nEnter replaces it; Escape goes back to the "
                       "file name.",
                       full_path);
}

void show_error(std::string_view text, bool fatal) {
    std::string line = fmt::format("ERROR: {}\n", text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // The non-interactive dialogs would print it a second time.
    if (g_dialogs) g_dialogs->show_message(text);
    // Thrown only after stderr and the installed dialogs have shown the text, so a fatal error is
    // still reported.
    if (fatal) throw PlatformError(std::string(text));
}

}  // namespace engine
