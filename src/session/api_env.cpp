/*
 * Loads the server address and Basic credentials from a JSON file into the process-wide API_ENV. A
 * missing key gives an empty text, and a non-object file gives three empty texts. The run-once
 * rule is kept only by logging: a flag records the first call, and a repeat logs the call stack
 * but still rereads the file. The test reset clears both the flag and API_ENV.
 */
#include "session/api_env.h"

#include "engine/callstack.h"
#include "engine/rvalue.h"
#include "util/file_helpers.h"
#include "util/logger.h"

namespace qm {

std::optional<ApiEnv> API_ENV;

namespace {

// Set by the first initialize_api_env; only the test reset clears it.
bool api_env_called = false;

std::string string_field(const engine::Struct& record, std::string_view key, std::string_view path) {
    const engine::RValue* value = record.find(key);
    if (value && value->is_string()) return value->string_value();
    // Only the key's name is reported: the value may be a credential.
    log_error("The API configuration file \"" + std::string(path) + "\" has no text under \"" + std::string(key) +
              "\"; it is taken as empty.");
    return {};
}

// One frame's text per line, with no trailing newline; empty when the call stack is not an array.
std::string joined_callstack() {
    std::string text;
    const engine::RValue stack = engine::debug_get_callstack();
    if (!stack.is_array()) return text;
    bool first = true;
    for (const engine::RValue& frame : stack.array_value()) {
        if (!first) text += "\n";
        text += frame.to_string();
        first = false;
    }
    return text;
}

}  // namespace

ApiEnv read_api_env(std::string_view path) {
    const engine::RValue parsed = file_read_json(path);
    if (!parsed.is_struct()) {
        // A JSON array is as useless here as a missing file: both give an environment without a server.
        log_error("Couldn't find API configuration file \"" + std::string(path) + "\".");
        return ApiEnv("", "", "");
    }
    const engine::Struct& record = parsed.struct_value();
    std::string remote_url = string_field(record, "remote_url", path);
    std::string api_username = string_field(record, "api_username", path);
    std::string api_password = string_field(record, "api_password", path);
    return ApiEnv(std::move(remote_url), std::move(api_username), std::move(api_password));
}

void initialize_api_env() {
    if (api_env_called) log_error(std::string(called_more_than_once) + joined_callstack());
    api_env_called = true;
    // Replaces any environment read by an earlier call.
    API_ENV = read_api_env(api_env_file_name);
}

void reset_initialize_api_env_for_tests() {
    api_env_called = false;
    API_ENV.reset();
}

}  // namespace qm
