// Asset look-up by name across every kind: objects, rooms, and the sprites, fonts, sounds, shaders and
// tilesets of the asset manifest.
#pragma once

#include <string_view>

namespace engine {

// The index of the asset of that name, -1 when no asset has it. Names are unique across kinds.
int asset_get_index(std::string_view name);

}  // namespace engine
