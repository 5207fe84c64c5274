// The server environment: the research server's base address and the user name and password of its HTTP Basic
// authentication, read once at start-up from ".api_env.json". The program holds no address or credential of its
// own; nothing here logs or shows the user name or the password.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct ApiEnv {
    ApiEnv() = default;
    ApiEnv(std::string remote_url, std::string api_username, std::string api_password)
        : remote_url(std::move(remote_url)), api_username(std::move(api_username)), api_password(std::move(api_password)) {}

    std::string remote_url;    // "" when no server is configured; a trailing "/" is optional
    std::string api_username;
    std::string api_password;
};

// The environment of this run; empty until initialize_api_env has run.
extern std::optional<ApiEnv> API_ENV;

inline constexpr std::string_view api_env_file_name = ".api_env.json";

// Reads the file into an ApiEnv. A missing, empty or unreadable file, or one that is not a JSON object, logs
// "Couldn't find API configuration file ..." and gives three empty texts. A key that is missing or not a text
// is logged by its name (never its value) and gives an empty text. Other keys are ignored.
ApiEnv read_api_env(std::string_view path);

// Reads ".api_env.json" (by its bare relative name) into API_ENV. Meant to run once; a second call logs the
// run-once error with the call stack, then reads the file again.
void initialize_api_env();

// Forgets that initialize_api_env ran and clears API_ENV, so that each test starts as a fresh run does.
void reset_initialize_api_env_for_tests();

}  // namespace qm
