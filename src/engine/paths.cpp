/*
 * Works out where relative file names live: a per-user data folder and a bundled included-files
 * folder. Each folder comes from a process-wide override when one is set, else from environment
 * variables, else from a default. Both overrides sit behind one mutex, and the getters hold it
 * only while reading the override, so environment lookups run unlocked. resolve_read_path prefers
 * the user folder's copy and falls back to the included folder, while resolve_write_path puts
 * relative names in the user folder. Absolute names pass through unchanged once backslashes become
 * slashes.
 */
#include "engine/paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Guards both override strings; every setter and getter holds it only for the read or write of one
// string.
std::mutex g_mutex;
// Empty means no override; the setters store it already normalized and without trailing slashes.
std::string g_user_override;
std::string g_included_override;

// An unset variable and one set to empty both give "", which callers treat alike.
std::string env_or_empty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Keeps a lone "/" so the root stays a path: "/" stays "/", while "/a//" becomes "/a".
std::string strip_trailing_slashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// Adds a "/" only when the folder lacks one, so "a/" and "a" joined with "b" both give "a/b"; an
// empty folder yields the bare name.
std::string join(const std::string& dir, std::string_view name) {
    std::string out = dir;
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

}  // namespace

std::string normalize_path(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

// Only a leading slash or backslash counts, so a drive-letter name such as "C:\x" is treated as
// relative.
bool is_absolute_path(std::string_view name) { return !name.empty() && (name[0] == '/' || name[0] == '\\'); }

std::string user_data_dir() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_user_override.empty()) return g_user_override;
    }
    std::string base = env_or_empty("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (base.empty() || base[0] != '/') {
        // Without HOME the default lands under ./.local/share, relative to the working directory.
        const std::string home = env_or_empty("HOME");
        base = join(home.empty() ? std::string(".") : home, ".local/share");
    }
    // Stripping first means several trailing slashes in XDG_DATA_HOME leave no "//" before the
    // appended folder name.
    return join(strip_trailing_slashes(base), "Quillmere");
}

std::string included_files_dir() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_included_override.empty()) return g_included_override;
    }
    // Taken as given apart from trailing slashes; unlike the setters, backslashes here are not
    // converted.
    std::string dir = env_or_empty("QUILLMERE_DATAFILES");
    if (!dir.empty()) return strip_trailing_slashes(dir);
    // The default is a datafiles folder beside the executable, as program_directory reports it.
    return join(program_directory(), "datafiles");
}

void set_user_data_dir(std::string dir) {
    std::lock_guard lock(g_mutex);
    // An empty argument clears the override, so later getter calls fall back to the environment
    // and defaults.
    g_user_override = dir.empty() ? dir : strip_trailing_slashes(normalize_path(dir));
}

void set_included_files_dir(std::string dir) {
    std::lock_guard lock(g_mutex);
    g_included_override = dir.empty() ? dir : strip_trailing_slashes(normalize_path(dir));
}

std::string resolve_read_path(std::string_view name) {
    std::string normal = normalize_path(name);
    if (is_absolute_path(normal)) return normal;
    std::string user = join(user_data_dir(), normal);
    std::error_code ec;
    // The user copy wins whenever anything exists at that path; an error from the check counts as
    // absent.
    if (fs::exists(user, ec)) return user;
    // Returned even when nothing exists there, so the caller's open reports the failure.
    return join(included_files_dir(), normal);
}

std::string resolve_write_path(std::string_view name) {
    std::string normal = normalize_path(name);
    if (is_absolute_path(normal)) return normal;
    return join(user_data_dir(), normal);
}

std::string user_given_path(std::string_view path) {
    std::string normal = normalize_path(path);
    // An empty path stays empty instead of becoming the working directory.
    if (is_absolute_path(normal) || normal.empty()) return normal;
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    // If the working directory cannot be read, the path is returned still relative.
    if (ec) return normal;
    return join(cwd.string(), normal);
}

std::string program_directory() {
    std::error_code ec;
    // Reads the Linux link to the running executable; on failure the working directory is used,
    // and "." if that also fails.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        fs::path cwd = fs::current_path(ec);
        return ec ? std::string(".") : cwd.string();
    }
    return exe.parent_path().string();
}

}  // namespace engine
