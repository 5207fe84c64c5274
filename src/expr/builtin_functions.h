// The functions of the built-in index that work in configuration expressions, by family. Each family adds
// its entries to the table; a key of the index without an entry here raises "not available".
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/rvalue.h"

namespace qm {

using BuiltinFunction = engine::RValue (*)(std::span<const engine::RValue> args);
using BuiltinTable = std::map<std::string_view, BuiltinFunction>;

// A function of numbers only, to a number. The index converts each argument with the platform's conversion
// before the call; `arity` arguments are read (missing ones are the conversion's error), or all of them, at
// least one, for kAnyCount.
inline constexpr int kAnyCount = -1;
using NumericFunction = double (*)(const double* args, std::size_t count);
struct NumericBuiltin {
    NumericFunction function;
    int arity;
};
using NumericTable = std::map<std::string_view, NumericBuiltin>;

void add_maths_builtins(BuiltinTable& table, NumericTable& numeric);
void add_value_builtins(BuiltinTable& table);
void add_string_builtins(BuiltinTable& table);
void add_colour_builtins(BuiltinTable& table);

// Argument readers with the platform's conversions; a missing argument reads as undefined.
double number_arg(std::span<const engine::RValue> args, std::size_t index);
int64_t integer_arg(std::span<const engine::RValue> args, std::size_t index);
// The text a string function works on: strings as they are, numbers, bools and pointers by their text form;
// other kinds raise "<function> argument <n> incorrect type (<kind>) expecting a String".
std::string text_arg(std::span<const engine::RValue> args, std::size_t index, std::string_view function);

}  // namespace qm
