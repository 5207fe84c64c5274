// The one place where start-up's services reach the logger and the modal dialogs. Everything in this folder
// logs and asks through these functions, so a test can watch what was reported and answer the prompts.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

void startup_log(std::string_view message);
// `message_box` false: never a message box, also where logged warnings open one (a run that waits for nobody).
void startup_log_warning(std::string_view message, bool message_box = true);
void startup_log_error(std::string_view message);
// A modal message box, through the engine's dialogs (non-interactive runs print it and go on).
void startup_show_message(std::string_view text);
// An error logged and shown in one message box, whether or not logged errors open boxes.
void startup_report_error_in_message_box(std::string_view message);
// A run that cannot go on (a session's chain that failed): the message is logged as an error and shown in one
// message box, then the program ends with status 1. Nothing is left waiting for a step that never comes.
void end_run_with_failure(std::string_view message);
// A modal text prompt with a default answer; a cancelled prompt answers "".
std::string startup_get_string(std::string_view message, std::string_view default_answer);
// Whether a person answers the prompts (false in a headless or other unattended run).
bool startup_prompts_answered_by_person();

// While one exists, records every line, message box and prompt reported through the functions above. Log lines
// still reach the log; message boxes and prompts are not shown: prompts answer from `answers` (front first),
// then with their default once the queue is empty.
struct StartupReportCapture {
    struct Line {
        enum class Level { Info, Warning, Error, MessageBox, Prompt } level;
        std::string text;
    };

    StartupReportCapture();
    ~StartupReportCapture();
    StartupReportCapture(const StartupReportCapture&) = delete;
    StartupReportCapture& operator=(const StartupReportCapture&) = delete;

    std::vector<Line> lines;
    std::deque<std::string> answers;
    // Whether the prompts count as answered by a person; false plays an unattended run.
    bool answered_by_person = true;

    std::size_t count(Line::Level level) const;
    // True when some line of that level contains `fragment`.
    bool has(Line::Level level, std::string_view fragment) const;

private:
    StartupReportCapture* previous_;
};

}  // namespace qm
