// The files a run reads and writes, and the check that no file it writes is one it reads or another it writes
// (a log file named like the auto-run configuration would empty it before it is read; a results file named like
// the log file would be overwritten by it).
#pragma once

#include <string>
#include <vector>

namespace qm {

struct RunFile {
    std::string what;  // how the message names it, such as "auto_run_config" or "the level \"levels/a.txt\""
    std::string path;  // as the file functions use it
};

// Whether two paths name one file: the same path once "." , ".." and links are resolved, or, when both exist,
// the same file on the disk (hard links included).
bool same_file(const std::string& a, const std::string& b);

// The first clash: an output that names the same file as an input or as an earlier output; "" when none.
std::string run_file_clash(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs);

// The files the command line names for reading: the auto-run configuration, and the base and custom
// configuration files as the loader finds them; with `with_levels`, also the configured levels (Configs must be
// loaded then).
std::vector<RunFile> command_line_input_files(bool with_levels);
// The files the command line names for writing: log_output_file and auto_run_output, where given and not empty.
std::vector<RunFile> command_line_output_files();

}  // namespace qm
