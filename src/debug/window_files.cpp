/*
 * Wraps the engine's whole-file calls so the debug windows get plain results instead of
 * exceptions. Reads turn a missing, empty or unparsable file into an empty result. Writes report
 * failure as a warning and false. JSON writing stringifies first, so a value that cannot be
 * stringified leaves the file untouched.
 */
#include "debug/window_files.h"

#include "engine/files.h"
#include "engine/json.h"
#include "util/logger.h"

namespace qm {

std::optional<std::string> window_file_read_string(std::string_view name) {
    if (!engine::file_exists(name)) return std::nullopt;
    std::optional<std::string> data = engine::file_read_all(name);
    // An empty file reads as no text at all, not as an empty text.
    if (!data || data->empty()) return std::nullopt;
    // text_until_nul cuts at the first zero byte, so a file that begins with one gives an empty
    // string rather than nullopt.
    return std::string(engine::text_until_nul(*data));
}

engine::RValue window_file_read_json(std::string_view name) {
    const std::optional<std::string> text = window_file_read_string(name);
    if (!text) return {};
    engine::RValue value;
    try {
        value = engine::json_parse(*text);
    } catch (const engine::PlatformError&) {
        return {};
    }
    // A bare number or string parsed from the file is refused the same way as malformed text.
    if (!value.is_struct() && !value.is_array()) return {};
    return value;
}

bool window_file_write_string(std::string_view name, std::string_view text) {
    try {
        engine::file_write_all(name, text);
        return true;
    } catch (const engine::FileError& error) {
        log_warning(std::string("Could not write the debug window file \"") + std::string(name) +
                    "\": " + error.what());
        return false;
    }
}

bool window_file_write_json(std::string_view name, const engine::RValue& value) {
    std::string text;
    try {
        text = engine::json_stringify(value);
    } catch (const engine::PlatformError& error) {
        log_warning(std::string("Could not write the debug window file \"") + std::string(name) +
                    "\": " + error.what());
        return false;
    }
    return window_file_write_string(name, text);
}

}  // namespace qm
