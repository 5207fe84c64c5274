// The asset manifest (assets/manifest.json): the fixed index, name and file of every sprite, font, sound,
// shader, tileset and animation curve, with each sprite's frames, size, origin, bounding box, nine-slice borders, speed and
// frame messages. Loading it registers every asset with its module.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The assets folder: $QUILLMERE_ASSETS, else "assets" next to the program, else the source tree's.
std::string assets_dir();

struct AssetName {
    std::string kind;  // "sprite", "font", "sound", "shader", "tileset", "animcurve"
    int index = -1;
    std::string name;
};

// Loads the manifest of `dir` and registers its assets. False with a message naming the file and the entry
// when something is missing or wrong.
bool assets_load(const std::string& dir, std::string& error);
// Every asset name of the loaded manifest, in manifest order.
const std::vector<AssetName>& asset_names();

}  // namespace engine
