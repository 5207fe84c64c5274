/*
 * Reads the asset manifest JSON and hands each asset to its module's registry, in this order:
 * sprites, fonts, sounds, shaders, tilesets and animation curves. Every entry is also recorded in
 * the name list that asset_names exposes, which is cleared once the file has parsed. Sprite images
 * arrive as horizontal PNG strips and are rearranged into one contiguous block per frame before
 * registration. Any failure stops the load with a message in `error`, and entries registered
 * before the failure stay registered.
 */
#include "engine/gfx/asset_manifest.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/animcurve.h"
#include "engine/audio/audio.h"
#include "engine/gfx/image_io.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/tilemap.h"
#include "engine/text/font.h"

namespace engine {
namespace {

// Filled in manifest order as each entry is registered.
std::vector<AssetName>& names() {
    static std::vector<AssetName> n;
    return n;
}

// Reads the Linux /proc/self/exe link to find the running program. One byte of the buffer is kept
// free for the terminator, and an unreadable link yields an empty string.
std::string program_dir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path().string();
}

using Json = nlohmann::json;

// Returns the fallback when the key is missing or not a number, so an optional integer never
// throws.
int get_int(const Json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int>() : fallback;
}

}  // namespace

// Tried in this order: a non-empty QUILLMERE_ASSETS, then an assets folder beside the program if
// it holds manifest.json, then the build's source tree when QM_SOURCE_DIR is defined, else
// "assets" relative to the working directory.
std::string assets_dir() {
    if (const char* env = std::getenv("QUILLMERE_ASSETS"); env && *env) return env;
    const std::string beside = program_dir() + "/assets";
    if (std::filesystem::exists(beside + "/manifest.json")) return beside;
#ifdef QM_SOURCE_DIR
    return std::string(QM_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

const std::vector<AssetName>& asset_names() { return names(); }

// Open and parse errors are reported directly. After that, any missing required key, bad array
// index or wrong JSON type throws from at() or get() and is reported by the outer catch with the
// manifest path. Each section is optional and counts as empty when absent.
bool assets_load(const std::string& dir, std::string& error) {
    const std::string path = dir + "/manifest.json";
    std::ifstream in(path);
    if (!in) {
        error = "cannot open the asset manifest " + path;
        return false;
    }
    Json m;
    try {
        m = Json::parse(in);
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    names().clear();
    try {
        for (const auto& s : m.value("sprites", Json::array())) {
            const int index = s.at("index").get<int>();
            SpriteDef d;
            d.name = s.at("name").get<std::string>();
            d.frames = get_int(s, "frames", 1);
            d.width = s.at("width").get<int>();
            d.height = s.at("height").get<int>();
            if (auto o = s.find("origin"); o != s.end()) {
                d.xorigin = o->at(0).get<int>();
                d.yorigin = o->at(1).get<int>();
            }
            // The bounding box defaults to reaching the frame's last column and row; an explicit
            // bbox replaces all four edges.
            d.bbox_right = d.width - 1;
            d.bbox_bottom = d.height - 1;
            if (auto b = s.find("bbox"); b != s.end()) {
                d.bbox_left = b->at(0).get<int>();
                d.bbox_top = b->at(1).get<int>();
                d.bbox_right = b->at(2).get<int>();
                d.bbox_bottom = b->at(3).get<int>();
            }
            if (auto n = s.find("nineslice"); n != s.end()) {
                d.nine_slice = {true, n->at(0).get<int>(), n->at(1).get<int>(), n->at(2).get<int>(),
                                n->at(3).get<int>()};
            }
            d.speed = s.value("speed", 0.0);
            // Only "frame" selects frames per game frame; any other value, or none, means frames
            // per second.
            d.speed_type = s.value("speed_type", "fps") == "frame" ? SpriteSpeedType::FramesPerGameFrame
                                                                   : SpriteSpeedType::FramesPerSecond;
            for (const auto& msg : s.value("messages", Json::array()))
                d.messages.push_back({msg.at(0).get<int>(), msg.at(1).get<std::string>()});
            int w = 0, h = 0;
            std::vector<uint8_t> strip;
            const std::string file = dir + "/" + s.at("file").get<std::string>();
            // load_png writes its own message into error, and that message is then prefixed with
            // the sprite name.
            if (!gfx::load_png(file, w, h, strip, error)) {
                error = "sprite " + d.name + ": " + error;
                return false;
            }
            // The frames sit side by side, so the image must be exactly frames*width wide and
            // height high. Example: 3 frames of 16x16 need a 48x16 image.
            if (w != d.width * d.frames || h != d.height) {
                error = "sprite " + d.name + ": " + file + " is " + std::to_string(w) + "x" + std::to_string(h) +
                        ", the manifest says " + std::to_string(d.frames) + " frames of " + std::to_string(d.width) +
                        "x" + std::to_string(d.height);
                return false;
            }
            // The strip holds the frames side by side; the sprite keeps them one after another.
            d.pixels.resize(strip.size());
            // pixels takes the strip's size, which the size check makes exactly frames blocks of
            // width*height pixels.
            std::size_t out = 0;
            for (int f = 0; f < d.frames; ++f)
                for (int y = 0; y < h; ++y) {
                    // The byte offset of row y of frame f, with the code taking 4 bytes per pixel.
                    // Example: 3 frames of width 16 (w 48), frame 1, row 2 gives (2*48 + 16)*4 =
                    // 448. Each copy takes 64 bytes, so frame f ends up in one block of
                    // width*height*4 bytes.
                    const std::size_t row = (static_cast<std::size_t>(y) * w + static_cast<std::size_t>(f) * d.width) * 4;
                    std::copy(strip.begin() + row, strip.begin() + row + d.width * 4, d.pixels.begin() + out);
                    out += d.width * 4;
                }
            names().push_back({"sprite", index, d.name});
            sprite_register(index, std::move(d));
        }
        for (const auto& f : m.value("fonts", Json::array())) {
            FontSpec spec{f.at("name").get<std::string>(), dir + "/" + f.at("file").get<std::string>(),
                          f.at("size").get<int>()};
            const int index = f.at("index").get<int>();
            // A negative result from font_register is treated as a load failure and fails the
            // whole manifest.
            if (font_register(index, spec) < 0) {
                error = "font " + spec.name + ": cannot load " + spec.file;
                return false;
            }
            names().push_back({"font", index, spec.name});
        }
        for (const auto& s : m.value("sounds", Json::array())) {
            const int index = s.at("index").get<int>();
            const std::string name = s.at("name").get<std::string>();
            const std::string file = dir + "/" + s.at("file").get<std::string>();
            // Only the file's existence is checked here; the sound is registered by its name and
            // path.
            if (!std::filesystem::exists(file)) {
                error = "sound " + name + ": missing file " + file;
                return false;
            }
            audio_register_sound(index, name, file);
            names().push_back({"sound", index, name});
        }
        for (const auto& s : m.value("shaders", Json::array())) {
            const int index = s.at("index").get<int>();
            const std::string name = s.at("name").get<std::string>();
            // Shaders are not loaded from files: each entry must match the name the engine already
            // has at that index.
            if (shader_get_name(index) != name) {
                error = "shader " + name + ": the engine has no shader of that name at index " + std::to_string(index);
                return false;
            }
            names().push_back({"shader", index, name});
        }
        for (const auto& t : m.value("tilesets", Json::array())) {
            TilesetDef d;
            d.name = t.at("name").get<std::string>();
            // The tile size defaults to 64x64 and the column count to 1; the image size comes from
            // the PNG.
            d.tile_width = t.value("tile_width", 64);
            d.tile_height = t.value("tile_height", 64);
            d.columns = t.value("columns", 1);
            const std::string file = dir + "/" + t.at("file").get<std::string>();
            if (!gfx::load_png(file, d.image_width, d.image_height, d.pixels, error)) {
                error = "tileset " + d.name + ": " + error;
                return false;
            }
            const int index = t.at("index").get<int>();
            names().push_back({"tileset", index, d.name});
            tileset_register(index, std::move(d));
        }
        for (const auto& c : m.value("animcurves", Json::array())) {
            AnimCurve curve;
            curve.name = c.at("name").get<std::string>();
            for (const auto& ch : c.at("channels")) {
                AnimCurveChannel channel;
                channel.name = ch.at("name").get<std::string>();
                // The type defaults to "linear", and any value other than linear or smooth fails
                // the load.
                const std::string type = ch.value("type", "linear");
                if (type != "linear" && type != "smooth") {
                    error = "animation curve " + curve.name + ": channel " + channel.name + " has the type \"" +
                            type + "\" (linear or smooth)";
                    return false;
                }
                channel.type = type == "smooth" ? AnimCurveType::Smooth : AnimCurveType::Linear;
                // Each point is a two-number array, read as doubles in file order.
                for (const auto& pt : ch.at("points"))
                    channel.points.push_back({pt.at(0).get<double>(), pt.at(1).get<double>()});
                curve.channels.push_back(std::move(channel));
            }
            const int index = c.at("index").get<int>();
            names().push_back({"animcurve", index, curve.name});
            animcurve_register(index, std::move(curve));
        }
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace engine
