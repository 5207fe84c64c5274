// The logger: `log`, `log_warning` and `log_error` stamp a message with the local date and time and send the line
// to the debug console, the on-screen terminal, the log file named on the command line (written in batches every
// 61 steps and when the logger goes), and, for warnings and errors while `scream_log_errors` is on, a message box.
// The log file holds the whole run: lines logged after the logger's own Clean Up (other instances' Clean Up at
// the end of the game) are appended at once, and a run that ends by a fatal error writes what is buffered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace qm {

inline constexpr std::string_view log_warning_prefix = "[#dddd55]Warning:[/c] ";
inline constexpr std::string_view log_error_prefix = "[#dd5555]Error:[/c] ";
inline constexpr const char* called_more_than_once =
    "Function that was supposed to be called only once was called more than once.\n";

// While true, warnings and errors also open a (modal) message box. False from initialize_log on; the debug
// object turns it on.
extern bool scream_log_errors;

// The log file's name from the command line (`log_output_file`); start-up sets it before initialize_log.
extern std::optional<std::string> log_output_file;

// Creates the logger instance (once; a second call reports itself) and turns message boxes off.
void initialize_log();
// Forgets that initialize_log ran, so that each test can start the logger as a fresh run does.
void reset_initialize_log_for_tests();

void log(std::string_view message);
void log_warning(std::string_view message);
void log_error(std::string_view message);

// A warning or error line that opens no message box: for callers that show the message their own way, or that
// must not wait for anyone.
void log_warning_without_message_box(std::string_view message);
void log_error_without_message_box(std::string_view message);
// The end of a run by an error that escaped everything: logs it (without a message box; the caller reports it)
// and writes every buffered line to the log file at once.
void log_fatal_error(std::string_view message);

// The logger object: holds the log file and its buffer of lines not yet written.
class obj_logger : public engine::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_clean_up() override;

    // The current local date and time as year_month_day_hour_minute_second, each part at least two digits.
    std::string _make_timestamp() const;
    void _log(std::string_view message);
    void _log_warning(std::string_view message);
    void _log_error(std::string_view message);
    // Writes the buffered lines to the file, then closes and reopens it for appending.
    void _dump();

    // Set by Clean Up: the logger has no Step left, so each later line goes to the file at once.
    bool cleaned_up = false;

    std::optional<std::string> output_filename;
    int output_file = -1;
    int dump_timer = 0;
    std::vector<std::string> output_file_log_buffer;
    std::size_t output_file_log_buffer_len = 0;

private:
    void distribute(const std::string& line, bool may_scream);
    void append_at_once(const std::string& stripped);
};

// Registers the logger's object class with the object table (start-up and tests call it before initialize_log).
void register_logger_object();

}  // namespace qm
