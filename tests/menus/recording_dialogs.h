// Dialogs for the developer-menu tests: answers queued by the test (kDefault takes the dialog's proposed text),
// and every dialog shown recorded with its kind, text and proposed answer. A dialog nobody expected fails.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/dialogs.h"

namespace qm::test {

class RecordingDialogs : public engine::Dialogs {
public:
    static constexpr const char* kDefault = "\001default";
    struct Shown {
        std::string kind;  // "message", "question", "string", "save", "open"
        std::string text;  // message, question, prompt or title
        std::string proposed;  // the default text or file name; the folder for file dialogs after a "|"
    };
    std::deque<std::string> answers;  // "yes"/"no" for questions
    std::vector<Shown> shown;

    RecordingDialogs() { engine::set_dialogs(this); }
    ~RecordingDialogs() override { engine::set_dialogs(nullptr); }
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const Shown& s : shown)
            if (s.kind == "message") out.push_back(s.text);
        return out;
    }

    void show_message(std::string_view text) override { shown.push_back({"message", std::string(text), ""}); }
    bool show_question(std::string_view text) override { return answer("question", text, "") == "yes"; }
    std::string get_string(std::string_view prompt, std::string_view default_text) override {
        return answer("string", prompt, std::string(default_text));
    }
    std::string get_save_filename_ext(std::string_view filter, std::string_view name, std::string_view folder,
                                      std::string_view title) override {
        return answer("save", title, std::string(filter) + "|" + std::string(name) + "|" + std::string(folder));
    }
    std::string get_open_filename_ext(std::string_view filter, std::string_view name, std::string_view folder,
                                      std::string_view title) override {
        return answer("open", title, std::string(filter) + "|" + std::string(name) + "|" + std::string(folder));
    }

private:
    std::string answer(const char* kind, std::string_view text, std::string proposed) {
        shown.push_back({kind, std::string(text), proposed});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << kind << " dialog: " << text;
            return "";
        }
        std::string a = answers.front();
        answers.pop_front();
        return a == kDefault ? proposed : a;
    }
};

}  // namespace qm::test
