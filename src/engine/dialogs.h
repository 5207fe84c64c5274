// Modal dialogs: message box, question, text prompt, file dialogs. One interface, three implementations: the
// in-window one (the graphics layer's; no frame runs until it is answered), the non-interactive one (writes the
// text to stderr and answers at once: questions no, prompts their default, save dialogs their default unless
// that names an existing file, open dialogs cancel), and the scripted one (tests queue the answers). Nothing run
// headless or in a test ever waits on a person.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void show_message(std::string_view text) = 0;
    virtual bool show_question(std::string_view text) = 0;
    // The entered text; "" on cancel.
    virtual std::string get_string(std::string_view prompt, std::string_view default_text) = 0;
    // The chosen path; "" on cancel.
    virtual std::string get_save_filename_ext(std::string_view filter, std::string_view default_name,
                                              std::string_view directory, std::string_view title) = 0;
    virtual std::string get_open_filename_ext(std::string_view filter, std::string_view default_name,
                                              std::string_view directory, std::string_view title) = 0;
    // False when nobody can answer these dialogs: answers remembered for a person are then not offered, and a
    // run that would need a person's choice stops instead.
    virtual bool answered_by_person() const { return true; }
};

class NonInteractiveDialogs : public Dialogs {
public:
    bool answered_by_person() const override { return false; }
    void show_message(std::string_view text) override;
    bool show_question(std::string_view text) override;
    std::string get_string(std::string_view prompt, std::string_view default_text) override;
    // The default name, unless it names a file that exists: replacing a file is a person's choice, so the dialog
    // is then cancelled ("").
    std::string get_save_filename_ext(std::string_view filter, std::string_view default_name,
                                      std::string_view directory, std::string_view title) override;
    std::string get_open_filename_ext(std::string_view filter, std::string_view default_name,
                                      std::string_view directory, std::string_view title) override;
};

// Answers from a queue that a test fills, and records every dialog shown. A dialog with no answer queued for it
// raises std::logic_error, so a test that did not expect it fails instead of waiting.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string kind;  // "message", "question", "string", "save", "open"
        std::string text;  // the message, question, prompt or title
    };

    void answer_question(bool yes);
    // The answer to the next get_string or file dialog.
    void answer_text(std::string text);
    const std::vector<Shown>& shown() const { return shown_; }
    // Answers queued and not used yet.
    std::size_t pending() const { return answers_.size(); }

    void show_message(std::string_view text) override;
    bool show_question(std::string_view text) override;
    std::string get_string(std::string_view prompt, std::string_view default_text) override;
    std::string get_save_filename_ext(std::string_view filter, std::string_view default_name,
                                      std::string_view directory, std::string_view title) override;
    std::string get_open_filename_ext(std::string_view filter, std::string_view default_name,
                                      std::string_view directory, std::string_view title) override;

private:
    struct Answer {
        bool is_question;
        bool yes;
        std::string text;
    };
    Answer next(const char* kind, std::string_view text, bool question);
    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
};

// The dialogs in use (non-interactive until something else is installed). The caller keeps ownership and
// installs nullptr (back to non-interactive) before destroying its own.
void set_dialogs(Dialogs* dialogs);
Dialogs& dialogs();
// Whether a person answers the dialogs in use.
bool dialogs_answered_by_person();

// The platform's dialog functions, through the dialogs in use.
void show_message(std::string_view text);
bool show_question(std::string_view text);
std::string get_string(std::string_view prompt, std::string_view default_text);
std::string get_save_filename_ext(std::string_view filter, std::string_view default_name, std::string_view directory,
                                  std::string_view title);
std::string get_open_filename_ext(std::string_view filter, std::string_view default_name, std::string_view directory,
                                  std::string_view title);
// How a person chooses where to save: `ask_path` shows the path prompt with the text it is given and answers the
// typed path ("" on cancel). When that path names something that exists, `confirm_replace` is asked with its full
// path (relative paths are relative to the working directory); a "no" shows the prompt again with the typed path in
// it. The chosen path as typed, or "" when the prompt was cancelled.
std::string choose_save_path(const std::string& proposed, const std::function<std::string(const std::string&)>& ask_path,
                             const std::function<bool(const std::string&)>& confirm_replace);
// The question that asks a person whether to replace an existing file.
std::string replace_file_question(std::string_view full_path);

// An error report: through a message box, and to stderr. A fatal one then raises the error, which ends the game.
void show_error(std::string_view text, bool fatal);

}  // namespace engine
