// Files: whole-file reads and safe writes, appends that reach the disk at once, text files behind numeric
// handles with the platform's line rules, file and folder tests, and the directory search. Relative names go
// through the two roots of paths.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A file operation the operating system refused; the message names the path and the reason.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

// --- Whole files -------------------------------------------------------------------------------------------

// Every byte of the file; nullopt when it is missing or cannot be read (also for a folder).
std::optional<std::string> file_read_all(std::string_view name);
// The bytes of `data` up to the first NUL: how a file's content reads as a string.
std::string_view text_until_nul(std::string_view data);
// Replaces the file with exactly `data`, creating missing folders. The bytes go to a temporary file in the same
// folder, which is flushed to the disk and then renamed over the old file, so a crash leaves either the old or
// the new file, never half of one. Throws FileError.
void file_write_all(std::string_view name, std::string_view data);
// Appends `data` and flushes it to the disk before returning, creating the file and missing folders. Throws
// FileError.
void file_append_all(std::string_view name, std::string_view data);

// --- Tests and folders -------------------------------------------------------------------------------------

bool file_exists(std::string_view name);       // a file (not a folder)
bool directory_exists(std::string_view name);  // a folder
// Deletes a file the program wrote (in the user area, or an absolute path); false when nothing was deleted.
bool file_delete(std::string_view name);
// Creates the folder and any missing parents in the write area; false when that failed.
bool directory_create(std::string_view name);

// --- Text files --------------------------------------------------------------------------------------------

// A text file opened for reading: the whole content is read at opening, a UTF-8 signature at its start skipped.
class TextReader {
public:
    // nullptr when the file cannot be read.
    static std::unique_ptr<TextReader> open(std::string_view name);
    explicit TextReader(std::string content);

    // The text from the position up to (not including) the first CR or LF; the position moves to that character.
    std::string read_string();
    // Skips past the next LF (a lone CR does not end a line here) and returns the text skipped.
    std::string readln();
    bool eof() const { return position_ >= content_.size(); }

private:
    std::string content_;
    std::size_t position_ = 0;
};

// A text file opened for writing or appending. Every write is handed to the operating system at once, so what
// was written survives a crash of the program.
class TextWriter {
public:
    enum class Mode { Write, Append };
    // nullptr when the file cannot be opened; missing folders are created.
    static std::unique_ptr<TextWriter> open(std::string_view name, Mode mode);
    // Only `open` can make one (the key type is private).
    class Key {
        friend class TextWriter;
        Key() = default;
    };
    TextWriter(Key, int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Writes the bytes as given (no line-end translation). Throws FileError when the write fails.
    void write(std::string_view text);
    // Flushes to the disk itself (not only to the operating system). Throws FileError when that fails.
    void sync();
    const std::string& path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

// The platform's numeric text-file handles (>= 0; -1 when opening fails). Read and write handles share one
// handle space; a closed handle's number is given out again. Using a handle that is not open, or one opened the
// other way, raises PlatformError.
int file_text_open_read(std::string_view name);
// Truncates an existing file.
int file_text_open_write(std::string_view name);
int file_text_open_append(std::string_view name);
std::string file_text_read_string(int handle);
std::string file_text_readln(int handle);
bool file_text_eof(int handle);
void file_text_write_string(int handle, std::string_view text);
// Writes "\n".
void file_text_writeln(int handle);
// Pushes what was written to the disk itself (writes already reach the operating system at once; this also
// survives a power cut), for rows that must never be lost.
void file_text_flush(int handle);
void file_text_close(int handle);

// --- Directory search --------------------------------------------------------------------------------------

inline constexpr int fa_directory = 16;

// Starts a search on a folder and mask ("dir/*", "dir/*.txt") and returns the first name, "" when there is none.
// Names are bare, sorted by their bytes, never "." or ".."; attribute 0 lists files only, `fa_directory` folders
// as well. A relative folder lists the names found in it under either root (paths.h). There is one search at a time: starting one ends the previous one.
std::string file_find_first(std::string_view mask_path, int attributes);
// The next name of the search, "" at the end (and when no search is open).
std::string file_find_next();
void file_find_close();

}  // namespace engine
