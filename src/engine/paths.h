// The two roots of every relative file name:
// - the per-user data area ($XDG_DATA_HOME/Quillmere, else ~/.local/share/Quillmere), where the program writes
//   its own files and where a copy of an included file overrides the bundled one;
// - the bundled included files (the datafiles/ folder next to the program, or the folder QUILLMERE_DATAFILES
//   names), read-only.
// A relative read looks in the user area first, then in the included files; a relative write goes to the user area.
// Absolute paths are used as given. Names from data may use "\" as a separator; it is read as "/".
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The name with every "\" turned into "/".
std::string normalize_path(std::string_view name);
bool is_absolute_path(std::string_view name);

// The per-user data area and the included-files folder, without a trailing "/". Worked out on first use.
std::string user_data_dir();
std::string included_files_dir();
// Overrides for tests and for command-line options; an empty text returns to the default.
void set_user_data_dir(std::string dir);
void set_included_files_dir(std::string dir);

// The path a read of `name` uses: an absolute name as given; otherwise the user area's copy when it exists,
// else the included file (whether or not it exists).
std::string resolve_read_path(std::string_view name);
// The path a write of `name` uses: an absolute name as given, otherwise inside the user area.
std::string resolve_write_path(std::string_view name);
// A path the user typed (command line, dialog): relative to the working directory, made absolute so that the
// file functions use it as given.
std::string user_given_path(std::string_view path);

// The folder that holds the running program, without a trailing "/".
std::string program_directory();

}  // namespace engine
