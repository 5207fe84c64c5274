/*
 * Loads room definitions from JSON into one process-wide state, tracks the current and requested
 * rooms, and carries out room changes. Parsing checks each room, layer and placed instance.
 * Failures raise std::runtime_error carrying the file and a dotted field path such as
 * rooms[2].layers[0].name. room_goto and room_restart only record a pending index;
 * room_apply_pending clears it and calls room_enter. room_enter ends the old room, rebuilds the
 * layers, moves the surviving instances onto them, creates the placed instances and then runs Room
 * Start. Placed objects are checked with object_find, so the object table must be filled before
 * rooms_load.
 */
#include "engine/room.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/callstack.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"

namespace engine {
namespace {

// The room list, the entered room (-1 before any) and the requested room (-1 when none), shared by
// every function below.
struct RoomState {
    std::vector<RoomDefinition> rooms;
    int current = -1;
    int pending = -1;
};

// A function-local static, built on first use.
RoomState& state() {
    static RoomState s;
    return s;
}

// Every parse error goes through here, so messages read "file: where: what".
[[noreturn]] void bad(const std::filesystem::path& file, const std::string& where, const std::string& what) {
    throw std::runtime_error(fmt::format("{}: {}: {}", file.string(), where, what));
}

uint32_t parse_colour(const nlohmann::json& value, const std::filesystem::path& file, const std::string& where) {
    // "#RRGGBB" as people write colours; kept as the platform's 0xBBGGRR.
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (text.size() == 7 && text[0] == '#') {
            try {
                std::size_t used = 0;
                unsigned long rgb = std::stoul(text.substr(1), &used, 16);
                // stoul must consume all six characters; red and blue then swap places, so
                // "#102030" is stored as 0x302010.
                if (used == 6) return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
            } catch (const std::exception&) {
            }
        }
    }
    // Reached for a non-string, a wrong length, a missing "#" or text that stoul rejects or reads
    // only in part.
    bad(file, where, "a colour is written \"#RRGGBB\"");
}

// Gives the fallback only when the key is absent; a key that is present with a JSON value of the
// wrong type is an error naming that key.
template <class T>
T field(const nlohmann::json& object, const char* name, T fallback, const std::filesystem::path& file,
        const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        bad(file, where + "." + name, "has the wrong kind of value");
    }
}

RoomDefinition parse_room(const nlohmann::json& j, const std::filesystem::path& file, const std::string& where) {
    if (!j.is_object()) bad(file, where, "a room is an object");
    RoomDefinition room;
    room.name = field<std::string>(j, "name", "", file, where);
    // An empty name counts as missing, whether the key is absent or given as "".
    if (room.name.empty()) bad(file, where + ".name", "is missing");
    room.width = field<int>(j, "width", 0, file, where);
    room.height = field<int>(j, "height", 0, file, where);
    // Only speed has a usable default of 60; the 0 fallback for width and height forces the error
    // below when either is absent.
    room.speed = field<int>(j, "speed", 60, file, where);
    if (room.width <= 0 || room.height <= 0) bad(file, where, "width and height must be positive");
    if (room.speed <= 0) bad(file, where + ".speed", "must be positive");
    if (auto layers = j.find("layers"); layers != j.end()) {
        if (!layers->is_array()) bad(file, where + ".layers", "is a list");
        for (std::size_t i = 0; i < layers->size(); ++i) {
            const auto& lj = (*layers)[i];
            std::string lw = fmt::format("{}.layers[{}]", where, i);
            if (!lj.is_object()) bad(file, lw, "a layer is an object");
            Layer layer;
            layer.name = field<std::string>(lj, "name", "", file, lw);
            if (layer.name.empty()) bad(file, lw + ".name", "is missing");
            layer.depth = field<double>(lj, "depth", 0.0, file, lw);
            layer.visible = field<bool>(lj, "visible", true, file, lw);
            if (auto bg = lj.find("background"); bg != lj.end()) {
                if (!bg->is_object()) bad(file, lw + ".background", "is an object");
                LayerBackground background;
                // -1 when the background names no sprite.
                background.sprite = field<int>(*bg, "sprite", -1, file, lw + ".background");
                if (auto colour = bg->find("colour"); colour != bg->end())
                    background.blend = parse_colour(*colour, file, lw + ".background.colour");
                background.visible = field<bool>(*bg, "visible", true, file, lw + ".background");
                background.htiled = field<bool>(*bg, "htiled", false, file, lw + ".background");
                background.vtiled = field<bool>(*bg, "vtiled", false, file, lw + ".background");
                background.stretch = field<bool>(*bg, "stretch", false, file, lw + ".background");
                // Each layer gets at most one background from the file.
                layer.backgrounds.push_back(background);
            }
            // Each layer is checked against the earlier ones only, so the error names the second
            // occurrence of a repeated name.
            for (const Layer& other : room.layers)
                if (other.name == layer.name) bad(file, lw + ".name", "repeats the layer \"" + layer.name + "\"");
            room.layers.push_back(std::move(layer));
        }
    }
    if (auto instances = j.find("instances"); instances != j.end()) {
        if (!instances->is_array()) bad(file, where + ".instances", "is a list");
        for (std::size_t i = 0; i < instances->size(); ++i) {
            const auto& ij = (*instances)[i];
            std::string iw = fmt::format("{}.instances[{}]", where, i);
            if (!ij.is_object()) bad(file, iw, "an instance is an object");
            PlacedInstance placed;
            placed.object = field<std::string>(ij, "object", "", file, iw);
            placed.x = field<double>(ij, "x", 0.0, file, iw);
            placed.y = field<double>(ij, "y", 0.0, file, iw);
            placed.layer = field<std::string>(ij, "layer", "", file, iw);
            // An unknown object name rejects the whole file, so objects must be registered before
            // rooms load.
            if (object_find(placed.object) == no_object)
                bad(file, iw + ".object", "names no object: \"" + placed.object + "\"");
            bool found = false;
            // Layers are parsed before instances whatever the key order in the JSON. An instance
            // without a "layer" key has the name "", which matches no layer because layer names
            // must be non-empty.
            for (const Layer& l : room.layers) found = found || l.name == placed.layer;
            if (!found) bad(file, iw + ".layer", "names no layer of the room: \"" + placed.layer + "\"");
            room.instances.push_back(std::move(placed));
        }
    }
    return room;
}

// Persistent instances keep their layer by name: onto the new room's layer of that name, else at its depth.
struct LayerPlace {
    std::shared_ptr<Instance> instance;
    std::string layer_name;
    // The old layer's depth, used when the new room has no layer of the same name.
    double depth;
};

}  // namespace

// No existence check here; rooms_load reports a missing or unreadable file.
std::filesystem::path rooms_file(const std::filesystem::path& assets_directory) {
    return assets_directory / "rooms" / "rooms.json";
}

void rooms_load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("{}: not valid JSON: {}", file.string(), e.what()));
    }
    auto rooms = doc.find("rooms");
    // The top level must be an object holding a "rooms" array.
    if (!doc.is_object() || rooms == doc.end() || !rooms->is_array()) bad(file, "rooms", "a list of rooms is needed");
    std::vector<RoomDefinition> defs;
    for (std::size_t i = 0; i < rooms->size(); ++i) defs.push_back(parse_room((*rooms)[i], file, fmt::format("rooms[{}]", i)));
    // room_init and room_trial are fixed indices 0 and 1, so fewer than two rooms is rejected.
    if (defs.size() < 2) bad(file, "rooms", "the start room and the trial room are needed");
    // The rooms are replaced only after every room has parsed, so a failing file leaves the
    // previous rooms in place.
    rooms_set(std::move(defs));
}

// Leaves the current and pending indices as they were.
void rooms_set(std::vector<RoomDefinition> rooms) { state().rooms = std::move(rooms); }

int room_count() { return static_cast<int>(state().rooms.size()); }

bool room_exists(int room) { return room >= 0 && room < room_count(); }

const RoomDefinition& room_definition(int room) {
    // Throws PlatformError for any index outside 0 to room_count()-1.
    if (!room_exists(room)) throw PlatformError(fmt::format("room {} does not exist", room));
    return state().rooms[static_cast<std::size_t>(room)];
}

// Gives an empty string for an unknown index instead of the error room_definition would throw.
std::string room_get_name(int room) { return room_exists(room) ? room_definition(room).name : std::string(); }

// Linear search; when names repeat, the lowest index wins.
int room_find(std::string_view name) {
    for (int i = 0; i < room_count(); ++i)
        if (state().rooms[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

int room_current() { return state().current; }

// These three give 0, 0 and 60 while no valid room is current.
int room_width() { return room_exists(state().current) ? room_definition(state().current).width : 0; }

int room_height() { return room_exists(state().current) ? room_definition(state().current).height : 0; }

int room_speed() { return room_exists(state().current) ? room_definition(state().current).speed : 60; }

void room_goto(int room) {
    if (!room_exists(room)) throw PlatformError(fmt::format("room_goto: room {} does not exist", room));
    // The index is checked now, not when applied; a later call simply overwrites it.
    state().pending = room;
}

// Requests the current room again, which room_enter rebuilds as if newly entered.
void room_restart() {
    if (!room_exists(state().current)) throw PlatformError("room_restart: no room has been entered");
    state().pending = state().current;
}

bool room_change_pending() { return state().pending >= 0; }

int room_pending() { return state().pending; }

void room_apply_pending() {
    int target = state().pending;
    if (target < 0) return;
    // Cleared before room_enter, so a room_goto made during Room Start survives as a fresh
    // request.
    state().pending = -1;
    room_enter(target);
}

void room_enter(int room) {
    // Looked up first, so an unknown room throws before the current room is torn down.
    const RoomDefinition& def = room_definition(room);
    instances_end_room();

    std::vector<LayerPlace> places;
    // Instances still present after instances_end_room are recorded with their old layer's name
    // and depth while those layers still exist.
    for (const auto& inst : instances_of(all))
        if (inst->layer() != no_layer)
            if (const Layer* l = layer_find(inst->layer())) places.push_back({inst, l->name, l->depth});

    // From here, layer ids refer to the new room's layers, so the set_layer and set_depth calls
    // below must follow this.
    layers_reset(def.layers);
    // Set before instances are placed, so creation and Room Start code see the new room index.
    state().current = room;
    for (const LayerPlace& place : places) {
        // An instance whose old layer had no name is placed by depth.
        LayerId same = place.layer_name.empty() ? no_layer : layer_get_id(place.layer_name);
        if (same != no_layer)
            place.instance->set_layer(same);
        else
            place.instance->set_depth(place.depth);
    }

    for (const PlacedInstance& placed : def.instances) {
        ObjectIndex object = object_find(placed.object);
        // An object without a factory is skipped with a message on stderr instead of an exception.
        if (!object_info(object).factory) {
            // A build without that object's code still runs the room; say so rather than fail or stay silent.
            std::fprintf(stderr, "room %s: %s is not part of this build; not placed\n", def.name.c_str(),
                         placed.object.c_str());
            continue;
        }
        instance_create_on_layer(placed.x, placed.y, placed.layer, object);
    }

    // Every instance gets Room Start, survivors included, in frame order; one that no longer
    // exists is skipped.
    for (const auto& inst : instances_in_frame_order()) {
        if (!inst->exists()) continue;
        CallScope scope(inst->object_index(), "Room Start");
        inst->on_room_start();
    }
    instances_collect();
}

}  // namespace engine
