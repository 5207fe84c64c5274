// INI files: sections of key=text pairs.
//
// Reading: lines end with LF (a CR before it is dropped) and are trimmed; "[name]" starts a section; a line
// starting with ";" or "#" is a comment; "key=text" sets a key of the current section (keys before any section
// belong to the section ""), with key and text trimmed and one pair of matching outer quotes (" or ') removed from
// the text; a later duplicate key replaces the earlier text; other lines are ignored. A UTF-8 signature is skipped.
// Writing gives "[section]" and "key=text" lines, quoting a text that would not read back the same.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/rvalue.h"

namespace engine {

class IniDocument {
public:
    static IniDocument parse(std::string_view text);
    std::string to_text() const;

    bool has_section(std::string_view section) const;
    bool has_key(std::string_view section, std::string_view key) const;
    // The text of the key, or nullptr when it is missing.
    const std::string* find(std::string_view section, std::string_view key) const;
    // Adds or replaces the key (the section is added when missing). A section or key holding a line break, a
    // section holding "]", a key holding "=", or a text holding a line break would change the file's meaning
    // and raises PlatformError.
    void set(std::string_view section, std::string_view key, std::string_view text);
    bool remove_key(std::string_view section, std::string_view key);
    bool remove_section(std::string_view section);

    using Section = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;
    const std::vector<Section>& sections() const { return sections_; }

private:
    Section* section(std::string_view name);
    const Section* section(std::string_view name) const;
    std::vector<Section> sections_;
};

// The data-format reader: the INI text as a struct of sections, each a struct of key to text, in file order.
RValue ini_parse_data(std::string_view text);
// The same for a file; raises FileError naming the path when the file cannot be read.
RValue ini_read_file_data(std::string_view name);

// The platform's INI functions: one file open at a time; changes are written (safely) when it is closed.
// Opening a file that does not exist gives an empty document. Opening while another is open closes that one.
// Reading or writing with no file open raises PlatformError.
void ini_open(std::string_view name);
std::string ini_read_string(std::string_view section, std::string_view key, std::string_view default_text);
// The key's text read as a number; `default_value` when it is missing or does not start with a number.
double ini_read_real(std::string_view section, std::string_view key, double default_value);
void ini_write_string(std::string_view section, std::string_view key, std::string_view text);
void ini_write_real(std::string_view section, std::string_view key, double value);
bool ini_key_exists(std::string_view section, std::string_view key);
bool ini_section_exists(std::string_view section);
void ini_key_delete(std::string_view section, std::string_view key);
void ini_section_delete(std::string_view section);
// Writes the file when it was changed and returns the document's text. Raises FileError when writing fails.
std::string ini_close();

}  // namespace engine
