#include "engine/gfx/window_dialog.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/surface.h"
#include "engine/input/input.h"
#include "engine/text/font.h"
#include "engine/text/text_element.h"

namespace engine {
namespace {

SDL_Window* window() {
    return graphics_mode() == VideoMode::Window ? static_cast<SDL_Window*>(gfx::sdl_window()) : nullptr;
}

// Events that arrived during the dialog must not reach the game as presses.
void settle_input() {
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    input_reset();
}

int message_box(const std::string& text, bool question) {
    const SDL_MessageBoxButtonData yes_no[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"}};
    const std::string plain = scribble_strip_markup(text);
    // Named, so that the title outlives the call that reads it.
    const std::string caption = window_get_caption();
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, window(), caption.c_str(), plain.c_str(),
                            question ? 2 : 1, question ? yes_no : ok, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        std::fprintf(stderr, "%s\n(message box failed: %s)\n", plain.c_str(), SDL_GetError());
        pressed = 0;
    }
    settle_input();
    return pressed;
}

// Removes the last UTF-8 character.
void pop_char(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

std::string prompt_loop(const std::string& title, const std::string& prompt, const std::string& start) {
    auto* r = gfx::gl_renderer();
    SDL_Window* w = window();
    if (!r || !w) return start;
    // A picture of the game as it was, shown dimmed behind the prompt.
    const int sw = window_get_width(), sh = window_get_height();
    const auto shot = screen_read_pixels();
    const unsigned backdrop = shot.empty() ? 0 : r->texture_create(sw, sh, shot.data());
    const int shader = shader_current();
    const bool blend = gpu_get_blendenable();
    const double alpha = draw_get_alpha();
    r->set_shader(-1);
    gpu_set_blendenable(true);
    std::string text = start;
    bool done = false, accepted = false;
    SDL_StartTextInput();
    while (!done) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                done = true;
                SDL_PushEvent(&e);  // the game still hears that the window was closed
                break;
            }
            if (e.type == SDL_TEXTINPUT) text += e.text.text;
            if (e.type == SDL_KEYDOWN) {
                const auto key = e.key.keysym.sym;
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER) done = accepted = true;
                else if (key == SDLK_ESCAPE) done = true;
                else if (key == SDLK_BACKSPACE) pop_char(text);
                else if (key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                    char* clip = SDL_GetClipboardText();
                    text += clip ? clip : "";
                    SDL_free(clip);
                }
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                window_note_resized(e.window.data1, e.window.data2);
        }
        // Draw: backdrop, dim, panel with the prompt, the text and a caret.
        const int ww = window_get_width(), wh = window_get_height();
        r->bind_target({0, 0, ww, wh});
        r->set_projection(0, 0, ww, wh);
        r->clear(0, 0, 0, 1);
        if (backdrop) {
            const float fw = static_cast<float>(ww), fh = static_cast<float>(wh);
            const gfx::Vertex v[6] = {{0, 0, 0, 0, 255, 255, 255, 255},   {fw, 0, 1, 0, 255, 255, 255, 255},
                                      {0, fh, 0, 1, 255, 255, 255, 255},  {fw, 0, 1, 0, 255, 255, 255, 255},
                                      {fw, fh, 1, 1, 255, 255, 255, 255}, {0, fh, 0, 1, 255, 255, 255, 255}};
            r->draw_triangles(backdrop, v, 6);
        }
        draw_set_alpha(0.6);
        draw_rectangle_colour(0, 0, ww, wh, 0, 0, 0, 0, false);
        draw_set_alpha(1);
        const double pw = std::min(900.0, ww - 40.0), ph = 190;
        const double px = (ww - pw) / 2, py = (wh - ph) / 2;
        draw_rectangle_colour(px, py, px + pw, py + ph, 0x2E2622, 0x2E2622, 0x2E2622, 0x2E2622, false);
        draw_rectangle_colour(px, py, px + pw, py + ph, 0x5A9AB8, 0x5A9AB8, 0x5A9AB8, 0x5A9AB8, true);
        const int font = draw_get_font(), ha = draw_get_halign(), va = draw_get_valign();
        draw_set_font(0);
        draw_set_halign(fa_left);
        draw_set_valign(fa_top);
        draw_text_colour(px + 20, py + 16, title, 0x80D0FF, 0x80D0FF, 0x80D0FF, 0x80D0FF, 1);
        draw_text_colour(px + 20, py + 52, scribble_strip_markup(prompt), 0xDDDDDD, 0xDDDDDD, 0xDDDDDD, 0xDDDDDD, 1);
        draw_rectangle_colour(px + 20, py + 96, px + pw - 20, py + 136, 0x141010, 0x141010, 0x141010, 0x141010, false);
        const bool caret = (SDL_GetTicks() / 500) % 2 == 0;
        draw_text_colour(px + 28, py + 104, text + (caret ? "|" : ""), 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
        draw_text_colour(px + 20, py + 150, "Enter: OK    Escape: Cancel", 0x909090, 0x909090, 0x909090, 0x909090, 1);
        draw_set_font(font);
        draw_set_halign(ha);
        draw_set_valign(va);
        r->flush();
        SDL_GL_SwapWindow(w);
        SDL_Delay(16);
    }
    SDL_StopTextInput();
    if (backdrop) r->texture_destroy(backdrop);
    r->set_shader(shader);
    gpu_set_blendenable(blend);
    draw_set_alpha(alpha);
    gfx::rebind_current_target();
    settle_input();
    return accepted ? text : std::string();
}

}  // namespace

void window_dialog_message(const std::string& text) {
    if (!window()) {
        std::fprintf(stderr, "%s\n", scribble_strip_markup(text).c_str());
        return;
    }
    message_box(text, false);
}

bool window_dialog_question(const std::string& text) {
    if (!window()) {
        std::fprintf(stderr, "%s (answered: no)\n", scribble_strip_markup(text).c_str());
        return false;
    }
    return message_box(text, true) == 1;
}

std::string window_dialog_text(const std::string& prompt, const std::string& default_text) {
    return prompt_loop(window_get_caption(), prompt, default_text);
}

std::string window_dialog_save_path(const std::string& title, const std::string& filter,
                                    const std::string& default_name) {
    return prompt_loop(title.empty() ? "Save as" : title, "Path of the file to save (" + filter + "):",
                       default_name);
}

std::string window_dialog_open_path(const std::string& title, const std::string& filter,
                                    const std::string& default_name) {
    if (!window()) return {};  // nobody to choose: opening a file no one chose would read the wrong thing
    return prompt_loop(title.empty() ? "Open" : title, "Path of the file to open (" + filter + "):", default_name);
}

namespace {

// The typed path starts in the dialog's folder, when one is given and the default name is not absolute.
std::string starting_path(std::string_view directory, std::string_view default_name) {
    const std::filesystem::path name{std::string(default_name)};
    if (directory.empty() || name.is_absolute()) return std::string(default_name);
    return (std::filesystem::path(std::string(directory)) / name).string();
}

}  // namespace

void WindowDialogs::show_message(std::string_view text) { window_dialog_message(std::string(text)); }

bool WindowDialogs::show_question(std::string_view text) { return window_dialog_question(std::string(text)); }

std::string WindowDialogs::get_string(std::string_view prompt, std::string_view default_text) {
    return window_dialog_text(std::string(prompt), std::string(default_text));
}

std::string WindowDialogs::get_save_filename_ext(std::string_view filter, std::string_view default_name,
                                                 std::string_view directory, std::string_view title) {
    return window_dialog_save_path(std::string(title), std::string(filter), starting_path(directory, default_name));
}

std::string WindowDialogs::get_open_filename_ext(std::string_view filter, std::string_view default_name,
                                                 std::string_view directory, std::string_view title) {
    return window_dialog_open_path(std::string(title), std::string(filter), starting_path(directory, default_name));
}

}  // namespace engine
