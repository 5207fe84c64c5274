// Rooms: their definitions (size, layers, the instances placed in them), loaded from the room data in assets/,
// and the current room. A room change asked for during a frame is carried out at the end of that frame by the
// frame loop: non-persistent instances go (Clean Up only), the new room's layers and placed instances are made,
// and every instance gets Room Start before any Step in the new room.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layer.h"

namespace engine {

struct PlacedInstance {
    std::string object;  // object name
    double x = 0;
    double y = 0;
    std::string layer;   // layer name
};

struct RoomDefinition {
    std::string name;
    int width = 0;
    int height = 0;
    int speed = 60;  // frames per second
    std::vector<Layer> layers;
    std::vector<PlacedInstance> instances;
};

// Fixed room indices.
inline constexpr int room_init = 0;   // the start room, holding obj_init
inline constexpr int room_trial = 1;  // the trial room

// Reads the room definitions from a room data file (a JSON document) and makes them the game's rooms, room i
// being the i-th definition. An unreadable or malformed file raises std::runtime_error naming the file and field.
void rooms_load(const std::filesystem::path& file);
// The room data file under an assets folder.
std::filesystem::path rooms_file(const std::filesystem::path& assets_directory);
// Sets the rooms directly (tests).
void rooms_set(std::vector<RoomDefinition> rooms);
int room_count();
bool room_exists(int room);
const RoomDefinition& room_definition(int room);
std::string room_get_name(int room);
// The index of the room of that name, -1 when none.
int room_find(std::string_view name);

// The current room (`room`); -1 before the first room is entered.
int room_current();
int room_width();
int room_height();
int room_speed();

// Asks for a change of room at the end of the frame; an unknown room raises an error. The last request of a
// frame wins.
void room_goto(int room);
void room_restart();
bool room_change_pending();
int room_pending();

// Carries out a pending room change now (the frame loop calls this at the end of a frame).
void room_apply_pending();
// Enters a room at once: the current room's non-persistent instances go, the new room's layers and instances
// are made, and every instance gets Room Start.
void room_enter(int room);

}  // namespace engine
