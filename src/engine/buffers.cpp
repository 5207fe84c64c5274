/*
 * Keeps buffers in a slot vector indexed by handle, where an empty slot is a freed handle.
 * buffer_create fills the lowest empty slot before growing the vector. buffer_delete empties a
 * slot and trims empty slots from the end. Every lookup goes through find, which truncates a real
 * handle to a slot index.
 */
#include "engine/buffers.h"

#include <cmath>
#include <memory>
#include <string>

namespace engine {

namespace {

std::vector<std::unique_ptr<Buffer>>& slots() {
    static std::vector<std::unique_ptr<Buffer>> s;
    return s;
}

Buffer* find(double id) {
    // Rejects NaN, infinities and out-of-range values before the cast; a value such as 1.7
    // truncates to slot 1, and a freed slot yields nullptr.
    if (!std::isfinite(id) || id < 0 || id >= static_cast<double>(slots().size())) return nullptr;
    return slots()[static_cast<std::size_t>(id)].get();
}

}  // namespace

int buffer_create(double size, int type, double alignment) {
    // The negated comparison also rejects NaN, which fails every comparison.
    if (!(size >= 1) || size > 1073741824.0)
        throw PlatformError("buffer_create: the size must be from 1 to 1073741824 bytes, not " + real_to_string(size) + ".");
    if (type < buffer_fixed || type > buffer_fast)
        throw PlatformError("buffer_create: " + std::to_string(type) + " is not a buffer type.");
    if (!(alignment >= 1) || alignment > 1024)
        throw PlatformError("buffer_create: the alignment must be from 1 to 1024, not " + real_to_string(alignment) + ".");
    auto made = std::make_unique<Buffer>();
    made->type = type;
    made->alignment = static_cast<int>(alignment);
    made->bytes.assign(static_cast<std::size_t>(size), 0);
    auto& s = slots();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!s[i]) {
            s[i] = std::move(made);
            return static_cast<int>(i);
        }
    }
    s.push_back(std::move(made));
    return static_cast<int>(s.size() - 1);
}

bool buffer_exists(const RValue& handle) {
    return handle.is_numeric() && find(handle.to_real()) != nullptr;
}

Buffer& buffer(int id) {
    Buffer* b = find(id);
    if (!b) throw PlatformError(kNoBuffer);
    return *b;
}

void buffer_delete(int id) {
    // Called only for its check: it throws kNoBuffer before any slot is touched.
    buffer(id);
    auto& s = slots();
    s[static_cast<std::size_t>(id)].reset();
    while (!s.empty() && !s.back()) s.pop_back();
}

double buffer_get_size(int id) { return static_cast<double>(buffer(id).bytes.size()); }

void buffer_delete_all() { slots().clear(); }

}  // namespace engine
