#include "engine/gfx/window_dialog.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>

#include "engine/gfx/dialog_screen.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/text/text_element.h"

namespace engine {
namespace {

// The window the dialogs are drawn in; nullptr without one (or without its GL renderer).
SDL_Window* window() {
    if (graphics_mode() != VideoMode::Window || !gfx::gl_renderer()) return nullptr;
    return static_cast<SDL_Window*>(gfx::sdl_window());
}

// Events that arrived during the dialog must not reach the game as presses.
void settle_input() {
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    input_reset();
}

// Removes the last UTF-8 character.
void pop_char(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// Shows the box until Enter (true) or Escape (false) answers it; closing the window answers false. A prompt
// takes typed text, Backspace and Ctrl+V into box.input.
bool run_dialog(DialogBox& box) {
    SDL_Window* w = window();
    if (!w) return false;
    const bool prompt = box.kind == DialogKind::Prompt;
    dialog_screen_open(box);
    bool done = false, accepted = false;
    if (prompt) SDL_StartTextInput();
    while (!done) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                done = true;
                SDL_PushEvent(&e);  // the game still hears that the window was closed
                break;
            }
            if (prompt && e.type == SDL_TEXTINPUT) box.input += e.text.text;
            // A key still held from the box before repeats here; only a new press answers.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                const auto key = e.key.keysym.sym;
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER) done = accepted = true;
                else if (key == SDLK_ESCAPE) done = true;
            }
            if (prompt && e.type == SDL_KEYDOWN) {
                const auto key = e.key.keysym.sym;
                if (key == SDLK_BACKSPACE) pop_char(box.input);
                else if (key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                    char* clip = SDL_GetClipboardText();
                    box.input += clip ? clip : "";
                    SDL_free(clip);
                }
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                window_note_resized(e.window.data1, e.window.data2);
        }
        dialog_screen_draw((SDL_GetTicks() / 500) % 2 == 0);
        SDL_GL_SwapWindow(w);
        SDL_Delay(16);
    }
    if (prompt) SDL_StopTextInput();
    dialog_screen_close(box);
    settle_input();
    return accepted;
}

std::string prompt_loop(const std::string& title, const std::string& prompt, const std::string& start) {
    if (!window()) return start;
    DialogBox box{DialogKind::Prompt, title, prompt, start};
    return run_dialog(box) ? box.input : std::string();
}

}  // namespace

void window_dialog_message(const std::string& text) {
    if (!window()) {
        std::fprintf(stderr, "%s\n", scribble_strip_markup(text).c_str());
        return;
    }
    DialogBox box{DialogKind::Message, window_get_caption(), text, {}};
    run_dialog(box);
}

bool window_dialog_question(const std::string& text) {
    if (!window()) {
        std::fprintf(stderr, "%s (answered: no)\n", scribble_strip_markup(text).c_str());
        return false;
    }
    DialogBox box{DialogKind::Question, window_get_caption(), text, {}};
    return run_dialog(box);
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
    // Without the window nobody can confirm a replacement: the non-interactive rule holds.
    if (!window()) return NonInteractiveDialogs().get_save_filename_ext(filter, default_name, directory, title);
    return choose_save_path(
        starting_path(directory, default_name),
        [&](const std::string& typed) {
            return window_dialog_save_path(std::string(title), std::string(filter), typed);
        },
        [](const std::string& full_path) { return window_dialog_question(replace_file_question(full_path)); });
}

std::string WindowDialogs::get_open_filename_ext(std::string_view filter, std::string_view default_name,
                                                 std::string_view directory, std::string_view title) {
    return window_dialog_open_path(std::string(title), std::string(filter), starting_path(directory, default_name));
}

}  // namespace engine
