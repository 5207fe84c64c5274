/*
 * Routes log lines through one logger instance found by object lookup. It falls back to the logger
 * retired by its Clean Up, and to the bare console when neither exists. Each line is stripped of
 * markup for the console, message box and file, while the terminal receives it with its tags.
 * While the logger lives, file lines collect in a reusable buffer that Step flushes on a timer;
 * after Clean Up each line is appended by reopening the file by name. on_create reads
 * log_output_file, so that must be set before initialize_log creates the instance.
 */
#include "util/logger.h"

#include "engine/callstack.h"
#include "engine/console.h"
#include "engine/datetime.h"
#include "engine/dialogs.h"
#include "engine/files.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "util/markup.h"
#include "util/text_helpers.h"
#include "util/terminal.h"

namespace qm {

bool scream_log_errors = false;
std::optional<std::string> log_output_file;

namespace {

// The logger whose Clean Up has run: it keeps logging while the rest of the game ends.
std::shared_ptr<obj_logger> retired_logger;

std::shared_ptr<obj_logger> find_logger() {
    // A live instance wins over the retired one, so a logger made by a later initialize_log takes
    // over. retired_logger stays null until some Clean Up has run.
    const engine::InstanceId id = engine::instance_find(engine::obj::obj_logger, 0);
    if (id == engine::noone) return retired_logger;
    return engine::instance_get_as<obj_logger>(id);
}

// Without a logger (before start-up made one, or in a test that has none) a line still reaches the console.
void log_without_logger(std::string_view prefix, std::string_view message) {
    // Prefix and message are joined before stripping, so the colour tags of the warning and error
    // prefixes go as well.
    engine::show_debug_message(utils_scribble_remove_tags(std::string(prefix) + std::string(message)));
}

std::string two_digits(int value) {
    std::string text = std::to_string(value);
    // Only a single digit is padded: 7 gives "07", while 12 and a four-digit year pass unchanged.
    if (text.size() == 1) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

void register_logger_object() { engine::object_register<obj_logger>(engine::obj::obj_logger); }

namespace {
bool initialize_log_called = false;
}  // namespace

void reset_initialize_log_for_tests() {
    initialize_log_called = false;
    // Dropping the retired logger matters here: otherwise find_logger would keep returning an
    // earlier test's logger whenever no instance exists.
    retired_logger.reset();
}

void initialize_log() {
    // The one-time guard reports a repeated call and carries on.
    bool& called = initialize_log_called;
    // The report goes out before a new logger exists, so it reaches any current or retired logger,
    // or the console. The call stack is joined one frame per line.
    if (called) log_error(std::string(called_more_than_once) + string_join_array(engine::callstack_frames(), "\n"));
    called = true;
    // Once this run's logger is gone, find_logger can no longer fall back to a logger from an
    // earlier run.
    retired_logger.reset();
    engine::instance_create_depth(0, 0, 0, engine::obj::obj_logger);
    scream_log_errors = false;
}

void log(std::string_view message) {
    if (auto logger = find_logger()) {
        logger->_log(message);
    } else {
        log_without_logger("", message);
    }
}

void log_warning(std::string_view message) {
    if (auto logger = find_logger()) {
        logger->_log_warning(message);
    } else {
        log_without_logger(log_warning_prefix, message);
    }
}

void log_error(std::string_view message) {
    if (auto logger = find_logger()) {
        logger->_log_error(message);
    } else {
        log_without_logger(log_error_prefix, message);
    }
}

namespace {

void without_message_box(void (*log_line)(std::string_view), std::string_view message) {
    // The previous value is restored rather than set to true, so a call made while screaming is
    // off leaves it off.
    const bool screaming = scream_log_errors;
    scream_log_errors = false;
    log_line(message);
    scream_log_errors = screaming;
}

}  // namespace

void log_warning_without_message_box(std::string_view message) { without_message_box(log_warning, message); }

void log_error_without_message_box(std::string_view message) { without_message_box(log_error, message); }

void log_fatal_error(std::string_view message) {
    log_error_without_message_box(message);
    // _dump only writes while the file is open. After Clean Up every line has already been
    // appended at once, so nothing is left buffered.
    if (auto logger = find_logger()) logger->_dump();
}

void obj_logger::on_create() {
    // Every field is reset here, so a newly created logger starts with no file and an empty
    // buffer.
    output_filename.reset();
    output_file = -1;
    dump_timer = 0;
    output_file_log_buffer.clear();
    output_file_log_buffer_len = 0;
    if (log_output_file) {
        output_filename = *log_output_file;
        output_file = engine::file_text_open_write(*output_filename);
        // A log file that cannot be opened is said once on the console rather than dropped without a word.
        if (output_file < 0) {
            engine::show_debug_message("The log file \"" + *output_filename +
                                       "\" could not be opened; the log is not written to a file.");
        }
    }
}

void obj_logger::on_step() {
    // The timer counts down from 60, so _dump runs on the step where it reaches 0 and then on
    // every 61st step. Create sets it to 0, so the first Step dumps at once.
    if (dump_timer > 0) {
        --dump_timer;
    } else {
        _dump();
        dump_timer = 60;
    }
}

void obj_logger::on_clean_up() {
    // Buffered lines are flushed before the file closes. The else branch forgets the name so that
    // append_at_once does nothing when the file never opened.
    _dump();
    if (output_file >= 0) {
        engine::file_text_close(output_file);
        output_file = -1;
    } else {
        output_filename.reset();  // no file to write later lines to
    }
    cleaned_up = true;
    // The shared pointer keeps the instance alive, so find_logger can still return it after the
    // instance lookup no longer finds it.
    retired_logger = std::static_pointer_cast<obj_logger>(shared_from_this());
}

std::string obj_logger::_make_timestamp() const {
    const double now = engine::date_current_datetime();
    return std::to_string(engine::date_get_year(now)) + "_" + two_digits(engine::date_get_month(now)) + "_" +
           two_digits(engine::date_get_day(now)) + "_" + two_digits(engine::date_get_hour(now)) + "_" +
           two_digits(engine::date_get_minute(now)) + "_" + two_digits(engine::date_get_second(now));
}

void obj_logger::distribute(const std::string& line, bool may_scream) {
    const std::string stripped = utils_scribble_remove_tags(line);
    // Plain log lines pass may_scream as false, so only warnings and errors can open a message
    // box.
    if (may_scream && scream_log_errors) engine::show_message(stripped);
    engine::show_debug_message(stripped);
    if (DebugTerminal && DebugTerminal->exists()) DebugTerminal->println(line);
    if (cleaned_up) {
        append_at_once(stripped);
    } else if (output_file >= 0) {
        // Entries past output_file_log_buffer_len are left over from earlier batches. They are
        // overwritten in place before the vector grows, so a batch no longer than an earlier one
        // adds no slots.
        if (output_file_log_buffer_len < output_file_log_buffer.size()) {
            output_file_log_buffer[output_file_log_buffer_len] = stripped;
        } else {
            output_file_log_buffer.push_back(stripped);
        }
        ++output_file_log_buffer_len;
    }
}

void obj_logger::append_at_once(const std::string& stripped) {
    // There is no name when no file was given, or when opening or reopening the file failed.
    if (!output_filename) return;
    // The file is opened and closed for each line, because after Clean Up no Step remains to flush
    // a buffer.
    const int file = engine::file_text_open_append(*output_filename);
    if (file < 0) {
        engine::show_debug_message("The log file \"" + *output_filename +
                                   "\" could not be reopened; later lines are not written to it.");
        // Forgetting the name stops every later attempt, so this console message appears only
        // once.
        output_filename.reset();
        return;
    }
    try {
        engine::file_text_write_string(file, stripped);
        engine::file_text_writeln(file);
    } catch (const engine::FileError& error) {
        engine::show_debug_message(std::string("Writing the log file failed: ") + error.what());
    }
    // The file is closed even when a write failed, because the error is caught above.
    engine::file_text_close(file);
}

void obj_logger::_log(std::string_view message) {
    distribute(_make_timestamp() + " " + std::string(message), false);
}

void obj_logger::_log_warning(std::string_view message) {
    distribute(std::string(log_warning_prefix) + _make_timestamp() + " " + std::string(message), true);
}

void obj_logger::_log_error(std::string_view message) {
    distribute(std::string(log_error_prefix) + _make_timestamp() + " " + std::string(message), true);
}

void obj_logger::_dump() {
    if (output_file >= 0) {
        try {
            // Only the first output_file_log_buffer_len entries belong to this batch; later
            // entries are leftovers.
            for (std::size_t i = 0; i < output_file_log_buffer_len; ++i) {
                engine::file_text_write_string(output_file, output_file_log_buffer[i]);
                engine::file_text_writeln(output_file);
            }
        } catch (const engine::FileError& error) {
            engine::show_debug_message(std::string("Writing the log file failed: ") + error.what());
        }
        // Closing hands the batch to the file, and reopening for append keeps later batches after
        // it. If the reopen fails, output_file stays negative, so distribute stops buffering
        // lines.
        engine::file_text_close(output_file);
        output_file = engine::file_text_open_append(*output_filename);
        if (output_file < 0) {
            engine::show_debug_message("The log file \"" + *output_filename +
                                       "\" could not be reopened; later lines are not written to it.");
        }
    }
    // The count is cleared whether or not the file was open, so a failed write or reopen drops
    // this batch instead of repeating it.
    output_file_log_buffer_len = 0;
}

}  // namespace qm
