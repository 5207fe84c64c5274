/*
 * Searches objects first, then rooms, then the manifest's named assets in their listed order, and
 * returns the first match's index.
 */
#include "engine/asset_get_index.h"

#include "engine/gfx/asset_manifest.h"
#include "engine/object_table.h"
#include "engine/room.h"

namespace engine {

int asset_get_index(std::string_view name) {
    if (const ObjectIndex object = object_find(name); object != no_object) return static_cast<int>(object);
    if (const int room = room_find(name); room >= 0) return room;
    for (const AssetName& asset : asset_names())
        if (asset.name == name) return asset.index;
    return -1;
}

}  // namespace engine
