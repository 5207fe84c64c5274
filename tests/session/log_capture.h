// Collects the console lines written while it lives (warnings and errors reach the console without a logger).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console.h"

namespace qm::test {

class LogCapture {
public:
    LogCapture() : id_(engine::console_add_listener([this](std::string_view line) { lines.emplace_back(line); })) {}
    ~LogCapture() { engine::console_remove_listener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain the text.
    std::size_t count(std::string_view text) const {
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;

private:
    int id_;
};

}  // namespace qm::test
