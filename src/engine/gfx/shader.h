// Shaders by asset index (see shader_defs.cpp for the programs) and their uniforms. Uniform values are kept
// on the CPU too, so handles and values behave the same headless.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

bool shader_exists(int shader);
std::string shader_get_name(int shader);
int shader_find(std::string_view name);  // -1 when absent
void shader_set(int shader);
void shader_reset();
int shader_current();  // -1 when none
// A handle for the uniform, or -1 when the shader has no such uniform.
int shader_get_uniform(int shader, std::string_view name);
void shader_set_uniform_f(int handle, std::span<const double> values);
void shader_set_uniform_f(int handle, std::initializer_list<double> values);
void shader_set_uniform_i(int handle, int value);
// The value last set (empty when never set or the handle is invalid).
std::vector<double> shader_get_uniform_value(int handle);

}  // namespace engine
