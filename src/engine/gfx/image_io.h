// PNG reading and writing as RGBA pixels (top row first); no video needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gfx {

// False with a message in `error` when the file cannot be read as an image.
bool load_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);
// False (and a message on stderr) when the file cannot be written.
bool save_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine::gfx
