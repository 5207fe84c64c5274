/*
 * Keeps the chosen cursor and a process-side copy of the clipboard in one static state, and passes
 * both to SDL only when a window exists. SDL system cursors are created on first use and kept in a
 * map by SDL id, so switching back to a cursor reuses the same object.
 */
#include "engine/input/cursor.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <map>

#include "engine/gfx/graphics.h"

namespace engine {
namespace {

struct CursorState {
    int cursor = cr_default;
    std::map<SDL_SystemCursor, SDL_Cursor*> made;
    std::string clipboard;
};

CursorState& cs() {
    static CursorState s;
    return s;
}

bool has_window() { return graphics_mode() == VideoMode::Window && gfx::sdl_window() != nullptr; }

SDL_SystemCursor system_cursor(int c) {
    switch (c) {
        case cr_cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case cr_beam: return SDL_SYSTEM_CURSOR_IBEAM;
        case cr_size_nesw: return SDL_SYSTEM_CURSOR_SIZENESW;
        case cr_size_ns: return SDL_SYSTEM_CURSOR_SIZENS;
        case cr_size_nwse: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case cr_size_we: return SDL_SYSTEM_CURSOR_SIZEWE;
        case cr_hourglass: return SDL_SYSTEM_CURSOR_WAIT;
        case cr_drag:
        case cr_size_all: return SDL_SYSTEM_CURSOR_SIZEALL;
        case cr_handpoint: return SDL_SYSTEM_CURSOR_HAND;
        // cr_default, cr_arrow, cr_uparrow and any unknown value fall to the arrow, and cr_drag
        // shares the size-all cursor.
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

}  // namespace

void window_set_cursor(int cursor) {
    // A repeated value returns before touching SDL. cr_none hides the pointer, and any other value
    // shows it again before the shape is set.
    if (cursor == cs().cursor) return;
    cs().cursor = cursor;
    if (!has_window()) return;
    SDL_ShowCursor(cursor == cr_none ? SDL_DISABLE : SDL_ENABLE);
    if (cursor == cr_none) return;
    const SDL_SystemCursor id = system_cursor(cursor);
    SDL_Cursor*& c = cs().made[id];
    if (!c) c = SDL_CreateSystemCursor(id);
    if (c) SDL_SetCursor(c);
}

int window_get_cursor() { return cs().cursor; }

void clipboard_set_text(const std::string& text) {
    // The local copy is stored even with a window, and clipboard_get_text falls back to it when
    // there is no window or the system clipboard has no text.
    cs().clipboard = text;
    if (has_window()) SDL_SetClipboardText(text.c_str());
}

std::string clipboard_get_text() {
    if (has_window() && SDL_HasClipboardText()) {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }
    return cs().clipboard;
}

bool clipboard_has_text() { return !clipboard_get_text().empty(); }

bool url_open(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        std::fprintf(stderr, "url_open: refused \"%s\": only http and https addresses are opened\n", url.c_str());
        return false;
    }
    if (!has_window()) {
        std::fprintf(stderr, "url_open: %s (no window to open a browser from)\n", url.c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "url_open: cannot open %s: %s\n", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
