// Numeric handles for the platform's data structures, for the places where a handle is seen by game data: the
// expression accessors, the freeing helpers, sets built on maps. Each kind has its own handle space from 0, so a
// live list and a live map may share a number; a destroyed structure's number is given out again. Game code that
// owns its structure uses the classes (DsMap, PriorityQueue, ...) directly instead.
// Using a handle that names no live structure of its kind raises "Data structure with index does not exist.".
#pragma once

#include "engine/ds_grid.h"
#include "engine/ds_list.h"
#include "engine/ds_map.h"
#include "engine/ds_priority.h"
#include "engine/ds_queue.h"
#include "engine/ds_stack.h"
#include "engine/rvalue.h"

namespace engine {

// The platform's kind codes, as `ds_exists` and the `foreach` type codes take them.
inline constexpr int ds_type_map = 1;
inline constexpr int ds_type_list = 2;
inline constexpr int ds_type_stack = 3;
inline constexpr int ds_type_queue = 4;
inline constexpr int ds_type_grid = 5;
inline constexpr int ds_type_priority = 6;

inline constexpr const char* kNoDataStructure = "Data structure with index does not exist.";

// Whether `id` (a number, truncated) names a live structure of the kind; false for other values.
bool ds_exists(const RValue& id, int kind);
// A handle value as a handle: the number truncated toward zero (-1 when out of range). Raises the platform's
// conversion error for a value that is not a number.
int ds_index(const RValue& id);

int ds_map_create();
int ds_list_create();
int ds_stack_create();
int ds_queue_create();
int ds_grid_create(double width, double height);
int ds_priority_create();

void ds_map_destroy(int id);
void ds_list_destroy(int id);
void ds_stack_destroy(int id);
void ds_queue_destroy(int id);
void ds_grid_destroy(int id);
void ds_priority_destroy(int id);

// The live structure; raises the missing-structure error.
DsMap& ds_map(int id);
DsList& ds_list(int id);
DsStack& ds_stack(int id);
DsQueue& ds_queue(int id);
DsGrid& ds_grid(int id);
DsPriority& ds_priority(int id);

// The operations the game's data reach through handles.
void ds_map_set(int id, const RValue& key, RValue value);
RValue ds_map_find_value(int id, const RValue& key);
bool ds_map_exists(int id, const RValue& key);
RValue ds_map_find_first(int id);
RValue ds_map_find_next(int id, const RValue& key);
// The keys in iteration order: a new array, or undefined for an empty map when no array is given; with an array
// (which must be one), the keys are appended to it and it is returned. Anything else raises an error.
RValue ds_map_keys_to_array(int id, const RValue& array = {});
RValue ds_map_values_to_array(int id, const RValue& array = {});
bool ds_map_add(int id, const RValue& key, RValue value);
void ds_map_delete(int id, const RValue& key);
void ds_map_clear(int id);
double ds_map_size(int id);
bool ds_map_empty(int id);
// Makes the destination map a copy of the source map.
void ds_map_copy(int destination, int source);
RValue ds_map_find_last(int id);
RValue ds_map_find_previous(int id, const RValue& key);

RValue ds_list_find_value(int id, double position);
double ds_list_size(int id);
bool ds_list_empty(int id);
void ds_list_add(int id, RValue value);
void ds_list_insert(int id, double position, RValue value);
void ds_list_delete(int id, double position);
double ds_list_find_index(int id, const RValue& value);
void ds_list_clear(int id);
void ds_list_copy(int destination, int source);
void ds_list_sort(int id, bool ascending);

RValue ds_grid_get(int id, double x, double y);
void ds_grid_set(int id, double x, double y, RValue value);
double ds_grid_width(int id);
double ds_grid_height(int id);
// Makes the destination grid a copy of the source grid, size included.
void ds_grid_copy(int destination, int source);

void ds_queue_enqueue(int id, RValue value);
RValue ds_queue_dequeue(int id);
double ds_queue_size(int id);
bool ds_queue_empty(int id);

void ds_stack_push(int id, RValue value);
RValue ds_stack_pop(int id);
RValue ds_stack_top(int id);
double ds_stack_size(int id);
bool ds_stack_empty(int id);

void ds_priority_add(int id, RValue value, double priority);
RValue ds_priority_delete_min(int id);
RValue ds_priority_delete_max(int id);
RValue ds_priority_find_min(int id);
RValue ds_priority_find_max(int id);
RValue ds_priority_find_priority(int id, const RValue& value);
void ds_priority_clear(int id);
double ds_priority_size(int id);
bool ds_priority_empty(int id);

// Destroys every structure of every kind (between tests, at program end).
void ds_destroy_all();

}  // namespace engine
