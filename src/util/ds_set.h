// A set as a thin layer over the platform's maps: a set handle is a map handle whose keys are the members, each
// holding the value 0. Every operation forwards to the map operation of the same name.
#pragma once

#include <string>
#include <string_view>

#include "engine/rvalue.h"

namespace qm {

int ds_set_create();
// Adds the member unless it is there already (the handle is truncated toward zero).
void ds_set_add(double set, const engine::RValue& value);
// Membership, not whether the set exists.
bool ds_set_exists(int set, const engine::RValue& value);
void ds_set_delete(int set, const engine::RValue& value);
void ds_set_clear(int set);
// Makes `destination` a copy of `source`.
void ds_set_copy(int destination, int source);
bool ds_set_empty(int set);
double ds_set_size(int set);
// Members in map order; undefined past the ends.
engine::RValue ds_set_find_first(int set);
engine::RValue ds_set_find_last(int set);
engine::RValue ds_set_find_next(int set, const engine::RValue& value);
engine::RValue ds_set_find_previous(int set, const engine::RValue& value);
// A new array of the members (undefined for an empty set); with an array, the members are appended to it and it
// is returned.
engine::RValue ds_set_values_to_array(int set, const engine::RValue& array = {});
// The set in the map text form (every member a key holding 0), and a set made from a map text form: the map's
// keys become the members. `legacy` is passed on to the map reader only when it is given.
std::string ds_set_write(int set);
void ds_set_read(int set, std::string_view text, const engine::RValue& legacy = {});
void ds_set_destroy(int set);

}  // namespace qm
