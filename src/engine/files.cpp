/*
 * Works with files through POSIX calls and std::filesystem, turning names into paths with the read
 * or write resolvers of paths.h. A whole file is read with one open and a loop of reads. It is
 * replaced by writing a temporary file, syncing it, renaming it over the target and syncing the
 * folder. Text-file handles index a function-local vector of slots, each holding either a reader
 * (the whole content plus a cursor) or a writer around an open descriptor. The directory search is
 * one shared list of sorted names: `file_find_first` rebuilds it and hands out the first name, and
 * `file_find_next` walks the rest.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/paths.h"
#include "engine/rvalue.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The C library's text for an errno value, used in the FileError messages.
std::string os_error(int error) { return std::strerror(error); }

// Creates the folder that will hold `path`; throws FileError when that fails.
void create_parent_folders(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A bare name has no parent part and lives in the current folder, so there is nothing to
    // create.
    if (parent.empty()) return;
    std::error_code ec;
    fs::create_directories(parent, ec);
    // `create_directories` succeeds for folders that already exist, so only real failures throw
    // here.
    if (ec) throw FileError(fmt::format("Could not create the folder \"{}\": {}", parent.string(), ec.message()));
}

// Writes every byte, retrying on short writes and interruptions.
bool write_fully(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // `write` may take fewer bytes than asked, and the loop advances by what was written. A
        // signal interruption retries, while any other error stops with errno still set for the
        // caller.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes a folder's entries, so a rename in it survives a power cut.
void sync_folder(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // An empty parent means the current folder. A folder that cannot be opened is skipped
    // silently, because the file itself is already in place.
    int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// --- Whole files -------------------------------------------------------------------------------------------

std::optional<std::string> file_read_all(std::string_view name) {
    const std::string path = resolve_read_path(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // `S_ISREG` turns folders, devices and pipes away as unreadable, matching what `file_exists`
    // tests.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    // The size from `fstat` is only a capacity hint. Reading runs until `read` returns 0, so a
    // file that grows meanwhile is still read to its end.
    data.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

std::string_view text_until_nul(std::string_view data) {
    const std::size_t nul = data.find('\0');
    // Without a NUL the whole view is kept; for "ab", a NUL, then "cd", the result is "ab".
    return nul == std::string_view::npos ? data : data.substr(0, nul);
}

void file_write_all(std::string_view name, std::string_view data) {
    const std::string path = resolve_write_path(name);
    create_parent_folders(path);

    // The temporary sits beside the target, so the later rename stays within one filesystem, where
    // rename replaces the target in one step. `mkstemp` replaces the six X characters with a
    // unique suffix and opens the file.
    std::string temp = path + ".tmpXXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) throw FileError(fmt::format("Could not write \"{}\": {}", path, os_error(errno)));
    // Keep the mode of the file being replaced; a new file gets the usual rw-r--r--.
    struct stat old {};
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    const bool written = write_fully(fd, data) && ::fsync(fd) == 0;
    // errno is saved at once, because `close` may overwrite it. The message then names the write
    // or sync failure when there was one, and the close failure otherwise.
    const int write_error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        throw FileError(fmt::format("Could not write \"{}\": {}", path, os_error(written ? errno : write_error)));
    }
    // When the rename fails, the temporary is removed and the old file stays as it was.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int rename_error = errno;
        ::unlink(temp.c_str());
        throw FileError(fmt::format("Could not replace \"{}\": {}", path, os_error(rename_error)));
    }
    // Syncing the folder makes the rename itself durable, not only the file's bytes.
    sync_folder(path);
}

void file_append_all(std::string_view name, std::string_view data) {
    const std::string path = resolve_write_path(name);
    create_parent_folders(path);
    // `O_APPEND` puts every write at the current end; the mode 0644 applies only when the file is
    // created.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(fmt::format("Could not open \"{}\" for appending: {}", path, os_error(errno)));
    const bool written = write_fully(fd, data) && ::fsync(fd) == 0;
    // Saved before `close`, which may change errno.
    const int write_error = errno;
    ::close(fd);
    if (!written) throw FileError(fmt::format("Could not append to \"{}\": {}", path, os_error(write_error)));
}

// --- Tests and folders -------------------------------------------------------------------------------------

bool file_exists(std::string_view name) {
    std::error_code ec;
    // The error_code overloads never throw; any error counts as false.
    return fs::is_regular_file(resolve_read_path(name), ec);
}

bool directory_exists(std::string_view name) {
    std::error_code ec;
    return fs::is_directory(resolve_read_path(name), ec);
}

bool file_delete(std::string_view name) {
    const std::string path = resolve_write_path(name);
    std::error_code ec;
    // Only regular files are deleted: a folder or a missing name gives false without calling
    // `unlink`.
    if (!fs::is_regular_file(path, ec)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool directory_create(std::string_view name) {
    std::error_code ec;
    const std::string path = resolve_write_path(name);
    fs::create_directories(path, ec);
    // `create_directories` returns false without an error for a folder that already exists, so an
    // existing folder also gives true. An existing file of that name gives false.
    return !ec && fs::is_directory(path, ec);
}

// --- Text files --------------------------------------------------------------------------------------------

std::unique_ptr<TextReader> TextReader::open(std::string_view name) {
    std::optional<std::string> content = file_read_all(name);
    if (!content) return nullptr;
    return std::make_unique<TextReader>(std::move(*content));
}

TextReader::TextReader(std::string content) : content_(std::move(content)) {
    // The three bytes EF BB BF are the UTF-8 signature. The cursor starts after them, so reads
    // never return them.
    if (content_.size() >= 3 && static_cast<unsigned char>(content_[0]) == 0xEF &&
        static_cast<unsigned char>(content_[1]) == 0xBB && static_cast<unsigned char>(content_[2]) == 0xBF) {
        position_ = 3;
    }
}

std::string TextReader::read_string() {
    // `find_first_of` gives npos when no CR or LF follows, and `min` turns that into the end. The
    // cursor stops on the line end itself, so repeated calls return "" until `readln` moves past
    // it. For example, with ab, CR, LF, cd, `read_string` gives "ab" and `readln` then gives CR
    // LF.
    const std::size_t end = std::min(content_.find_first_of("\r\n", position_), content_.size());
    std::string out = content_.substr(position_, end - position_);
    position_ = end;
    return out;
}

std::string TextReader::readln() {
    const std::size_t lf = content_.find('\n', position_);
    // Without a further LF, the rest of the content is returned and the cursor reaches the end,
    // which `eof` reports.
    const std::size_t end = lf == std::string::npos ? content_.size() : lf + 1;
    std::string out = content_.substr(position_, end - position_);
    position_ = end;
    return out;
}

std::unique_ptr<TextWriter> TextWriter::open(std::string_view name, Mode mode) {
    const std::string path = resolve_write_path(name);
    // A folder that cannot be created is reported as a failed open rather than an exception, so
    // the handle functions can return -1.
    try {
        create_parent_folders(path);
    } catch (const FileError&) {
        return nullptr;
    }
    // Write truncates an existing file; Append keeps it and writes at its end.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Write ? O_TRUNC : O_APPEND);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return nullptr;
    // `Key{}` is reachable here because `open` is a member of TextWriter, the key's friend.
    return std::make_unique<TextWriter>(Key{}, fd, path);
}

// Closing does not sync; bytes already written stay with the operating system.
TextWriter::~TextWriter() { ::close(fd_); }

void TextWriter::write(std::string_view text) {
    if (!write_fully(fd_, text)) throw FileError(fmt::format("Could not write to \"{}\": {}", path_, os_error(errno)));
}

void TextWriter::sync() {
    // Pipes and terminals (a log sent to /dev/stderr) cannot be synced and need not be.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP) {
        throw FileError(fmt::format("Could not flush \"{}\" to the disk: {}", path_, os_error(errno)));
    }
}

namespace {

// A slot is open while it holds a reader or a writer; `file_text_close` empties both, which frees
// the number.
struct TextFileSlot {
    std::unique_ptr<TextReader> reader;
    std::unique_ptr<TextWriter> writer;
    bool open() const { return reader || writer; }
};

std::vector<TextFileSlot>& text_files() {
    // A function-local static, created on first use and shared by all the handle functions.
    static std::vector<TextFileSlot> files;
    return files;
}

// The lowest closed slot is reused before the vector grows: with handles 0 and 1 open and 0
// closed, the next open gets 0.
int store_text_file(TextFileSlot slot) {
    auto& files = text_files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].open()) {
            files[i] = std::move(slot);
            return static_cast<int>(i);
        }
    }
    files.push_back(std::move(slot));
    return static_cast<int>(files.size() - 1);
}

TextFileSlot& text_file(int handle, const char* function) {
    auto& files = text_files();
    // Negative, past-the-end and closed handles all raise the same not-open error, naming the
    // calling function.
    if (handle < 0 || static_cast<std::size_t>(handle) >= files.size() || !files[handle].open()) {
        throw PlatformError(fmt::format("{}: file handle {} is not open.", function, handle));
    }
    return files[handle];
}

TextReader& text_reader(int handle, const char* function) {
    TextFileSlot& slot = text_file(handle, function);
    // A handle opened for writing raises here instead of being read.
    if (!slot.reader) throw PlatformError(fmt::format("{}: file handle {} is not open for reading.", function, handle));
    return *slot.reader;
}

TextWriter& text_writer(int handle, const char* function) {
    TextFileSlot& slot = text_file(handle, function);
    if (!slot.writer) throw PlatformError(fmt::format("{}: file handle {} is not open for writing.", function, handle));
    return *slot.writer;
}

}  // namespace

int file_text_open_read(std::string_view name) {
    auto reader = TextReader::open(name);
    if (!reader) return -1;
    // Each slot holds only the side it was opened for; the other stays null.
    return store_text_file({std::move(reader), nullptr});
}

int file_text_open_write(std::string_view name) {
    auto writer = TextWriter::open(name, TextWriter::Mode::Write);
    if (!writer) return -1;
    return store_text_file({nullptr, std::move(writer)});
}

int file_text_open_append(std::string_view name) {
    auto writer = TextWriter::open(name, TextWriter::Mode::Append);
    if (!writer) return -1;
    return store_text_file({nullptr, std::move(writer)});
}

std::string file_text_read_string(int handle) { return text_reader(handle, "file_text_read_string").read_string(); }
std::string file_text_readln(int handle) { return text_reader(handle, "file_text_readln").readln(); }
bool file_text_eof(int handle) { return text_reader(handle, "file_text_eof").eof(); }

void file_text_write_string(int handle, std::string_view text) {
    text_writer(handle, "file_text_write_string").write(text);
}

// Writes LF only, on every system.
void file_text_writeln(int handle) { text_writer(handle, "file_text_writeln").write("\n"); }

void file_text_flush(int handle) { text_writer(handle, "file_text_flush").sync(); }

void file_text_close(int handle) {
    TextFileSlot& slot = text_file(handle, "file_text_close");
    // The slot is moved out and emptied before the sync, so the handle is closed even when the
    // final sync throws. The writer's descriptor closes when `closing` goes out of scope.
    TextFileSlot closing = std::move(slot);
    slot = {};  // the handle is closed even when the last flush fails
    if (closing.writer) closing.writer->sync();
}

// --- Directory search --------------------------------------------------------------------------------------

namespace {

struct DirectorySearch {
    std::vector<std::string> names;
    std::size_t next = 0;
};

DirectorySearch& directory_search() {
    static DirectorySearch search;
    return search;
}

}  // namespace

std::string file_find_first(std::string_view mask_path, int attributes) {
    DirectorySearch& search = directory_search();
    // Starting a search discards any previous one, names and position alike.
    search = {};
    const std::string normal = normalize_path(mask_path);
    const std::size_t slash = normal.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : normal.substr(0, slash + 1);
    const std::string mask = slash == std::string::npos ? normal : normal.substr(slash + 1);
    const bool folders_too = (attributes & fa_directory) != 0;

    // A relative folder lists what either root holds, as reads of those names find them in one root or the other.
    std::vector<std::string> roots;
    if (is_absolute_path(folder)) {
        roots.push_back(folder);
    } else {
        roots.push_back(user_data_dir() + "/" + folder);
        roots.push_back(included_files_dir() + "/" + folder);
    }
    for (const std::string& root : roots) {
        std::error_code ec;
        fs::directory_iterator it(root, ec);
        // A root that lacks the folder, or cannot be listed, adds nothing.
        if (ec) continue;
        for (const fs::directory_entry& entry : it) {
            std::error_code type_error;
            // When the type cannot be read, `is_directory` gives false and the entry is listed as
            // a file.
            const bool is_folder = entry.is_directory(type_error);
            if (is_folder && !folders_too) continue;
            std::string name = entry.path().filename().string();
            if (name == "." || name == "..") continue;
            // With flags 0, a wildcard also matches names that start with a dot.
            if (::fnmatch(mask.c_str(), name.c_str(), 0) != 0) continue;
            search.names.push_back(std::move(name));
        }
    }
    // The operating system lists names in no fixed order; sorting keeps every run the same.
    std::sort(search.names.begin(), search.names.end());
    // After sorting, a name found under both roots sits twice in a row, and `unique` keeps one
    // copy.
    search.names.erase(std::unique(search.names.begin(), search.names.end()), search.names.end());
    // The first name is taken through the same cursor that `file_find_next` walks.
    return file_find_next();
}

std::string file_find_next() {
    DirectorySearch& search = directory_search();
    // After the last name, and after `file_find_close`, the empty list gives "".
    if (search.next >= search.names.size()) return "";
    return search.names[search.next++];
}

void file_find_close() { directory_search() = {}; }

}  // namespace engine
