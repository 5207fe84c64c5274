/*
 * Wraps the engine's file, text reader, directory search and JSON calls so that failures come back
 * as nullopt, undefined or false. file_find_all gathers what file_foreach visits. file_foreach
 * runs each directory search to the end and closes it before any callback or recursion.
 */
#include "util/file_helpers.h"

#include "engine/files.h"
#include "engine/json.h"
#include "util/text_helpers.h"

namespace qm {

namespace {

constexpr std::string_view utf8_signature = "\xEF\xBB\xBF";

}  // namespace

std::optional<std::vector<std::string>> file_read_text_lines(std::string_view path) {
    const auto reader = engine::TextReader::open(path);
    if (!reader) return std::nullopt;
    std::vector<std::string> lines;
    while (!reader->eof()) {
        // On each pass the line's text is taken first, then readln moves past the line's end.
        lines.push_back(reader->read_string());
        reader->readln();
    }
    return lines;
}

std::optional<std::string> file_read_string(std::string_view path) {
    // Existence is checked first, then a failed read and an empty read both give nullopt.
    if (!engine::file_exists(path)) return std::nullopt;
    const auto data = engine::file_read_all(path);
    if (!data || data->empty()) return std::nullopt;
    return std::string(engine::text_until_nul(*data));
}

engine::RValue file_read_json(std::string_view path) {
    const auto text = file_read_string(path);
    if (!text) return {};
    // A signature cannot be part of JSON; editors on some systems put one in front of every file they save.
    std::string_view json = *text;
    if (json.starts_with(utf8_signature)) json.remove_prefix(utf8_signature.size());
    engine::RValue value;
    try {
        value = engine::json_parse(json);
    } catch (const engine::PlatformError&) {
        return {};
    }
    // Valid JSON whose top level is a scalar, such as 42 or "x", still gives undefined.
    if (!value.is_struct() && !value.is_array()) return {};
    return value;
}

bool file_write_string(std::string_view path, std::string_view text) {
    try {
        engine::file_write_all(path, text);
        return true;
    } catch (const engine::FileError&) {
        return false;
    }
}

bool file_write_json(std::string_view path, const engine::RValue& value) {
    return file_write_string(path, engine::json_stringify_compact(value));
}

void file_foreach(std::string_view folder, std::string_view mask, bool recursive,
                  const std::function<void(const std::string&)>& callback) {
    std::string dir(folder);
    // "data" and "data/" both become "data/", and a folder ending in a backslash keeps it.
    if (!string_ends_with(dir, "/") && !string_ends_with(dir, "\\")) dir += "/";

    // The directory search is single: collect each listing whole and close it before calling out or going down.
    std::vector<std::string> files;
    // The first search uses attribute 0 and the mask. An empty name ends each listing.
    for (std::string name = engine::file_find_first(dir + std::string(mask), 0); !name.empty();
         name = engine::file_find_next()) {
        files.push_back(dir + name);
    }
    engine::file_find_close();

    std::vector<std::string> folders;
    if (recursive) {
        for (std::string name = engine::file_find_first(dir + "*", engine::fa_directory); !name.empty();
             name = engine::file_find_next()) {
            std::string sub = dir + name + "/";
            folders.push_back(std::move(sub));
        }
        engine::file_find_close();
        // Entries that directory_exists rejects are dropped, so only real folders are descended
        // into.
        std::erase_if(folders, [](const std::string& sub) { return !engine::directory_exists(sub); });
    }

    for (const std::string& file : files) callback(file);
    for (const std::string& sub : folders) file_foreach(sub, mask, recursive, callback);
}

std::vector<std::string> file_find_all(std::string_view folder, std::string_view mask, bool recursive) {
    std::vector<std::string> filenames;
    file_foreach(folder, mask, recursive, [&](const std::string& path) { filenames.push_back(path); });
    return filenames;
}

std::optional<std::string> file_path_get_stem(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    const std::size_t start = separator == std::string_view::npos ? 0 : separator + 1;
    // "dir/" and "" give nullopt, since no character follows the last separator.
    if (start >= path.size()) return std::nullopt;
    const std::string_view name = path.substr(start);
    const std::size_t dot = name.rfind('.');
    // Only the last dot counts. "archive.tar.gz" gives "archive.tar", and ".hidden" gives an empty
    // string rather than nullopt.
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::optional<std::string> string_from_file(std::string_view name, bool skip_signature) {
    const auto data = engine::file_read_all(name);
    if (!data) return std::nullopt;
    std::string_view text = *data;
    // A file made of exactly the three signature bytes keeps them; only a longer file has them
    // removed.
    if (skip_signature && text.size() >= 4 && text.starts_with(utf8_signature)) text.remove_prefix(3);
    return std::string(engine::text_until_nul(text));
}

}  // namespace qm
