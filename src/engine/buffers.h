// The platform's byte buffers behind numeric handles, for the places where a handle is what the game holds. A
// buffer owns its bytes; deleting it frees them, and a deleted buffer's number is given out again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/rvalue.h"

namespace engine {

// Buffer kinds: a fixed size, growing as it is written past its end, wrapping around, or a fixed-size buffer
// of single bytes.
inline constexpr int buffer_fixed = 0;
inline constexpr int buffer_grow = 1;
inline constexpr int buffer_wrap = 2;
inline constexpr int buffer_fast = 3;

inline constexpr const char* kNoBuffer = "Buffer with index does not exist.";

struct Buffer {
    int type = buffer_fixed;
    int alignment = 1;
    std::vector<uint8_t> bytes;  // zeros at creation
};

// A new buffer of `size` bytes (at least 1), of one of the four kinds, with an alignment from 1 to 1024. Other
// arguments raise PlatformError.
int buffer_create(double size, int type, double alignment);
// Whether the value (a number, truncated) names a live buffer; false for other values.
bool buffer_exists(const RValue& handle);
// Frees the buffer; raises kNoBuffer for a handle that names none.
void buffer_delete(int id);
// The live buffer; raises kNoBuffer.
Buffer& buffer(int id);
double buffer_get_size(int id);

// Frees every buffer (between tests).
void buffer_delete_all();

}  // namespace engine
