// The loading-status overlay: one short line ("Connecting...", "Loading...", progress) in a dark translucent
// box in the middle of the GUI while the program waits, and nothing otherwise.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/instance.h"

namespace qm {

class obj_loading_status : public engine::Instance {
public:
    // Shows `line` from the next drawing on (replacing any earlier line).
    void set(std::string line) { text = std::move(line); }
    // Hides the overlay.
    void clear() { text.reset(); }

    void on_create() override { text.reset(); }
    void on_draw_gui_end() override;

    std::optional<std::string> text;
};

// The one overlay of the run; start-up creates it.
extern std::shared_ptr<obj_loading_status> LoadingStatus;

}  // namespace qm
