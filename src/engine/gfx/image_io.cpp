/*
 * Loads PNG files into tightly packed RGBA byte rows and saves such rows back as PNG, through
 * SDL_image. Both calls first make sure the PNG loader has been initialised once. Loading converts
 * whatever SDL decodes to one fixed 32-bit format and copies it row by row. Saving wraps the
 * caller's buffer in a surface and hands that surface to SDL_image.
 */
#include "engine/gfx/image_io.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstring>

namespace engine::gfx {
namespace {
// Runs IMG_Init only on the first load or save in the process; later calls find `done` already
// set.
void init_once() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG);
        done = true;
    }
}
}  // namespace

bool load_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
    init_once();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // On failure `width`, `height` and `rgba` are left untouched and only `error` is filled.
    if (!loaded) {
        error = "cannot read image " + path + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    // The decoded surface is freed as soon as the converted copy exists; the copy alone is read
    // from here on.
    SDL_FreeSurface(loaded);
    if (!conv) {
        error = "cannot convert image " + path + ": " + SDL_GetError();
        return false;
    }
    width = conv->w;
    height = conv->h;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(conv);
    // Rows are copied one at a time because `pitch` may exceed width*4: for a 3-pixel-wide image
    // each row takes 12 bytes, and if pitch is 16 the 4 padding bytes are skipped, so `rgba` ends
    // up without gaps.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const uint8_t*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

bool save_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    init_once();
    // Rejects empty sizes and buffers shorter than width*height*4; any bytes past that length are
    // ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        std::fprintf(stderr, "cannot save %s: no pixels\n", path.c_str());
        return false;
    }
    // The surface borrows the vector's memory with a pitch of width*4, so rows must be packed and
    // `rgba` must outlive `s`.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::gfx
