// Whole-file helpers: text lines, whole strings and JSON values read and written with failures returned as
// values, a folder walk, and the stem of a path. Relative names resolve through the engine's two roots.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"

namespace qm {

// The file's lines (LF or CR LF end a line; a last line without an end is kept; a UTF-8 signature is skipped);
// nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> file_read_text_lines(std::string_view path);

// The whole file up to its first NUL byte; nullopt when it is missing, unreadable or empty. A UTF-8 signature
// stays in the text.
std::optional<std::string> file_read_string(std::string_view path);

// The parsed struct or array; undefined for a missing file, malformed JSON or any other top-level value. A
// UTF-8 signature at the start of the file is skipped.
engine::RValue file_read_json(std::string_view path);

// Replaces the file with exactly the text's bytes, creating missing folders. False when the write failed.
bool file_write_string(std::string_view path, std::string_view text);

// Writes the value as compact JSON text; false when the write failed.
bool file_write_json(std::string_view path, const engine::RValue& value);

// Calls `callback` with the path of every file in `folder` that matches `mask` (files first, in name order,
// then each subfolder in turn when `recursive`). A "/" is put after a folder that ends with neither "/" nor "\".
void file_foreach(std::string_view folder, std::string_view mask, bool recursive,
                  const std::function<void(const std::string&)>& callback);
// The paths file_foreach visits, in visiting order.
std::vector<std::string> file_find_all(std::string_view folder, std::string_view mask, bool recursive);

// The final name without its extension ("levels/level_01.txt" gives "level_01"); nullopt for an empty path or
// one that ends with a separator. A dot only in a folder name leaves the final name whole.
std::optional<std::string> file_path_get_stem(std::string_view path);

// The file's text up to its first NUL, with a UTF-8 signature skipped when `skip_signature` (and the file has at
// least four bytes); nullopt when the file cannot be read.
std::optional<std::string> string_from_file(std::string_view name, bool skip_signature = true);

}  // namespace qm
