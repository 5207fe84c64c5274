/*
 * Routes start-up reports through one file-scope pointer to the innermost live
 * StartupReportCapture. Each function first records its line there when a capture exists and then
 * logs. Message boxes and prompts reach the engine only when no capture exists. Captures nest: the
 * constructor saves the previous pointer and the destructor restores it, so captures must end in
 * reverse order of creation.
 */
#include "startup/startup_services.h"

#include <string>

#include "engine/dialogs.h"
#include "engine/frame_loop.h"
#include "util/logger.h"

namespace qm {

namespace {

// Null when no capture is live; otherwise the most recently constructed capture still alive.
StartupReportCapture* active_capture = nullptr;

void record(StartupReportCapture::Line::Level level, std::string_view text) {
    if (active_capture) active_capture->lines.push_back({level, std::string(text)});
}

}  // namespace

void startup_log(std::string_view message) {
    record(StartupReportCapture::Line::Level::Info, message);
    log(message);
}

void startup_log_warning(std::string_view message, bool message_box) {
    record(StartupReportCapture::Line::Level::Warning, message);
    if (message_box)
        log_warning(message);
    else
        log_warning_without_message_box(message);
}

void startup_log_error(std::string_view message) {
    record(StartupReportCapture::Line::Level::Error, message);
    log_error(message);
}

void startup_show_message(std::string_view text) {
    record(StartupReportCapture::Line::Level::MessageBox, text);
    // Recorded either way; shown only when nothing captures it.
    if (!active_capture) engine::show_message(text);
}

void startup_report_error_in_message_box(std::string_view message) {
    // The box comes once, from here, whether or not logged errors open one.
    record(StartupReportCapture::Line::Level::Error, message);
    // Logged without a box and then passed to startup_show_message, so under a capture the message
    // is recorded twice, once as Error and once as MessageBox.
    log_error_without_message_box(message);
    startup_show_message(message);
}

void end_run_with_failure(std::string_view message) {
    startup_report_error_in_message_box(message);
    // Status 1 marks the run as failed.
    engine::game_end(1);
}

std::string startup_get_string(std::string_view message, std::string_view default_answer) {
    record(StartupReportCapture::Line::Level::Prompt, message);
    // Queued answers are used front first; once none are left, every prompt gets its default and
    // no dialog is opened.
    if (active_capture && !active_capture->answers.empty()) {
        std::string answer = std::move(active_capture->answers.front());
        active_capture->answers.pop_front();
        return answer;
    }
    if (active_capture) return std::string(default_answer);
    return engine::get_string(message, default_answer);
}

bool startup_prompts_answered_by_person() {
    return active_capture ? active_capture->answered_by_person : engine::dialogs_answered_by_person();
}

StartupReportCapture::StartupReportCapture() : previous_(active_capture) { active_capture = this; }
StartupReportCapture::~StartupReportCapture() { active_capture = previous_; }

std::size_t StartupReportCapture::count(Line::Level level) const {
    std::size_t n = 0;
    for (const Line& line : lines) n += line.level == level ? 1 : 0;
    return n;
}

bool StartupReportCapture::has(Line::Level level, std::string_view fragment) const {
    for (const Line& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace qm
