/*
 * Parses INI text into an ordered list of sections, each an ordered list of key and value pairs,
 * and writes it back in a form the parser reads the same way. IniDocument holds that structure,
 * with lookups and checked edits, and ini_parse_data and ini_read_file_data turn it into nested
 * records. The ini_* functions share one open document kept in a static. ini_open loads it, and a
 * missing file gives an empty one. The read, write and delete calls throw unless a document is
 * open. ini_close renders the document and writes the file only when something changed.
 */
#include "engine/ini.h"

#include <optional>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/files.h"
#include "engine/paths.h"

namespace engine {

namespace {

std::string_view trim(std::string_view s) {
    const std::size_t begin = s.find_first_not_of(" \t\r\n\f\v");
    if (begin == std::string_view::npos) return {};
    const std::size_t end = s.find_last_not_of(" \t\r\n\f\v");
    return s.substr(begin, end - begin + 1);
}

// Removes one matching pair of outer quotes of either kind: "a b" gives a b, while 'x" stays as it
// is.
std::string_view strip_quotes(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

bool has_line_break(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// How a text is written so that reading gives it back: quoted when trimming or quote removal would change it.
std::string written_text(const std::string& text) {
    if (text.empty()) return text;
    // A value " a" would lose its space to trimming, and 'x' would lose its quotes, so both are
    // wrapped in double quotes; reading then strips exactly that one pair.
    const bool outer_blank = trim(text).size() != text.size();
    const bool starts_with_quote = text.front() == '"' || text.front() == '\'';
    if (outer_blank || starts_with_quote) return "\"" + text + "\"";
    return text;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
    // Drops a UTF-8 byte order mark so it does not become part of the first section name or key.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    IniDocument doc;
    // Where each section and each of its keys sit, so a file of many keys is read in time linear in its size.
    std::unordered_map<std::string, std::size_t> section_positions;
    std::vector<std::unordered_map<std::string, std::size_t>> key_positions;
    // Returns a section's index and appends the section the first time it is named. key_positions
    // grows in step, so its indices match sections_.
    auto section_position = [&](const std::string& name) {
        const auto [found, added] = section_positions.emplace(name, doc.sections_.size());
        if (added) {
            doc.sections_.push_back({name, {}});
            key_positions.emplace_back();
        }
        return found->second;
    };
    std::string current;
    std::size_t start = 0;
    // Using <= makes the text after the last newline a line, even an empty one; start passes the
    // size only after that final line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        // Only whole lines are comments: a ; or # after a value stays part of the value.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // The last ] closes the name, so [a]b] names the section a]b. A [ line with no ] is
            // skipped, and [] selects the section with the empty name.
            const std::size_t close = line.rfind(']');
            if (close == std::string_view::npos || close == 0) continue;
            current = std::string(trim(line.substr(1, close - 1)));
            section_position(current);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        const std::string_view value = strip_quotes(trim(line.substr(eq + 1)));
        // Keys before any header go to the section named "", which is made on its first key. A
        // repeated key keeps its first position but takes the last value.
        const std::size_t s = section_position(current);
        auto& keys = doc.sections_[s].second;
        const auto [found, added] = key_positions[s].emplace(std::string(key), keys.size());
        if (added) {
            keys.emplace_back(std::string(key), std::string(value));
        } else {
            keys[found->second].second = std::string(value);
        }
    }
    return doc;
}

// Sections are separated by a blank line. The empty-named section is written as [], which parse
// reads back into the same section.
std::string IniDocument::to_text() const {
    std::string out;
    for (const auto& [name, keys] : sections_) {
        if (!out.empty()) out += '\n';
        out += fmt::format("[{}]\n", name);
        for (const auto& [key, text] : keys) out += fmt::format("{}={}\n", key, written_text(text));
    }
    return out;
}

// Linear scans: after parsing, lookups and edits do not use parse's hash maps.
IniDocument::Section* IniDocument::section(std::string_view name) {
    for (Section& s : sections_) {
        if (s.first == name) return &s;
    }
    return nullptr;
}

const IniDocument::Section* IniDocument::section(std::string_view name) const {
    for (const Section& s : sections_) {
        if (s.first == name) return &s;
    }
    return nullptr;
}

bool IniDocument::has_section(std::string_view name) const { return section(name) != nullptr; }

bool IniDocument::has_key(std::string_view name, std::string_view key) const { return find(name, key) != nullptr; }

const std::string* IniDocument::find(std::string_view name, std::string_view key) const {
    const Section* s = section(name);
    if (!s) return nullptr;
    for (const auto& [k, v] : s->second) {
        if (k == key) return &v;
    }
    return nullptr;
}

void IniDocument::set(std::string_view name, std::string_view key, std::string_view text) {
    // Refuses names the parser would read back differently: a ] would end the name early, and
    // outer blanks would be trimmed. An empty name passes and is written as [].
    if (has_line_break(name) || name.find(']') != std::string_view::npos || trim(name).size() != name.size()) {
        throw PlatformError(fmt::format("INI section name \"{}\" cannot be stored in an INI file.", name));
    }
    // These rules mirror parse: an = would split the key, outer blanks would be trimmed, and a
    // leading ;, # or [ would turn the line into a comment or a header.
    if (key.empty() || has_line_break(key) || key.find('=') != std::string_view::npos ||
        trim(key).size() != key.size() || key.front() == ';' || key.front() == '#' || key.front() == '[') {
        throw PlatformError(fmt::format("INI key \"{}\" cannot be stored in an INI file.", key));
    }
    if (has_line_break(text)) throw PlatformError("An INI value cannot hold a line break.");
    Section* s = section(name);
    if (!s) {
        // A new section goes last, and so does a new key in a section; an existing key keeps its
        // place.
        sections_.push_back({std::string(name), {}});
        s = &sections_.back();
    }
    for (auto& [k, v] : s->second) {
        if (k == key) {
            v = std::string(text);
            return;
        }
    }
    s->second.emplace_back(std::string(key), std::string(text));
}

bool IniDocument::remove_key(std::string_view name, std::string_view key) {
    Section* s = section(name);
    if (!s) return false;
    // Parse and set both keep names unique within a section, so the first match is the only one.
    for (auto it = s->second.begin(); it != s->second.end(); ++it) {
        if (it->first == key) {
            s->second.erase(it);
            return true;
        }
    }
    return false;
}

bool IniDocument::remove_section(std::string_view name) {
    for (auto it = sections_.begin(); it != sections_.end(); ++it) {
        if (it->first == name) {
            sections_.erase(it);
            return true;
        }
    }
    return false;
}

// Each section becomes a record of string values; values stay text and are not turned into
// numbers.
RValue ini_parse_data(std::string_view text) {
    const IniDocument doc = IniDocument::parse(text);
    RValue out = RValue::record();
    for (const auto& [name, keys] : doc.sections()) {
        RValue section = RValue::record();
        for (const auto& [key, value] : keys) section.struct_value().set(key, RValue(value));
        out.struct_value().set(name, section);
    }
    return out;
}

RValue ini_read_file_data(std::string_view name) {
    std::optional<std::string> text = file_read_all(name);
    // A missing file throws here, while ini_open treats it as empty.
    if (!text) throw FileError(fmt::format("Could not read the INI file \"{}\".", resolve_read_path(name)));
    return ini_parse_data(*text);
}

namespace {

struct OpenIni {
    std::string name;
    IniDocument doc;
    bool changed = false;
};

std::optional<OpenIni>& open_ini() {
    static std::optional<OpenIni> ini;
    return ini;
}

// The function argument names the caller in the error message.
OpenIni& current(const char* function) {
    auto& ini = open_ini();
    if (!ini) throw PlatformError(fmt::format("{}: no INI file is open.", function));
    return *ini;
}

}  // namespace

void ini_open(std::string_view name) {
    // Opening while another document is open closes that one first, which writes it if it changed.
    if (open_ini()) ini_close();
    std::optional<std::string> text = file_read_all(name);
    // The document starts unchanged, so opening and closing a file without edits never writes it,
    // even when the file did not exist.
    open_ini() = OpenIni{std::string(name), IniDocument::parse(text ? *text : std::string()), false};
}

std::string ini_read_string(std::string_view section, std::string_view key, std::string_view default_text) {
    const std::string* text = current("ini_read_string").doc.find(section, key);
    return text ? *text : std::string(default_text);
}

double ini_read_real(std::string_view section, std::string_view key, double default_value) {
    const std::string* text = current("ini_read_real").doc.find(section, key);
    double value = 0.0;
    // A missing key, or text that parse_leading_number does not accept, gives the default.
    if (!text || !parse_leading_number(*text, value)) return default_value;
    return value;
}

void ini_write_string(std::string_view section, std::string_view key, std::string_view text) {
    OpenIni& ini = current("ini_write_string");
    ini.doc.set(section, key, text);
    ini.changed = true;
}

void ini_write_real(std::string_view section, std::string_view key, double value) {
    OpenIni& ini = current("ini_write_real");
    // fmt's {} writes the shortest text that reads back as the same double, so 0.1 is written 0.1
    // and 3 is written 3.
    ini.doc.set(section, key, fmt::format("{}", value));
    ini.changed = true;
}

bool ini_key_exists(std::string_view section, std::string_view key) {
    return current("ini_key_exists").doc.has_key(section, key);
}

bool ini_section_exists(std::string_view section) { return current("ini_section_exists").doc.has_section(section); }

void ini_key_delete(std::string_view section, std::string_view key) {
    OpenIni& ini = current("ini_key_delete");
    // Deleting something absent leaves the document unchanged, so it causes no write.
    if (ini.doc.remove_key(section, key)) ini.changed = true;
}

void ini_section_delete(std::string_view section) {
    OpenIni& ini = current("ini_section_delete");
    if (ini.doc.remove_section(section)) ini.changed = true;
}

std::string ini_close() {
    // The document is moved out and the slot cleared before writing, so no document is open
    // afterwards even if file_write_all throws. The text is returned whether or not it was
    // written.
    OpenIni ini = std::move(current("ini_close"));
    open_ini().reset();
    std::string text = ini.doc.to_text();
    if (ini.changed) file_write_all(ini.name, text);
    return text;
}

}  // namespace engine
