// The build watermark: game version, configuration version, server address and, during a trial, the level's
// name, small in the bottom-left corner of the GUI.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/instance.h"

namespace engine {
class TextElement;
}

namespace qm {

// The server address the program uses (the server client's base address). The server client belongs to a later
// part of the program, which points this at it; until then no server is configured, "/".
extern std::function<std::string()> watermark_server_base_url;
// The name of the level of the trial in play, or nullopt when no trial exists or its level has no name. Set by
// the trials' initialiser; until then, no trial.
extern std::function<std::optional<std::string>()> watermark_trial_level_name;

// Whether start-up makes the watermark: always in a debug build, else when the configuration asks for it.
bool watermark_wanted(bool debug_mode, bool show_build_info_watermark);

// The watermark's lines joined by "\n", without a line break at the end.
std::string watermark_text(const std::string& configuration_version, const std::string& server_base_url,
                           const std::optional<std::string>& level_name);

class obj_watermark : public engine::Instance {
public:
    obj_watermark();
    ~obj_watermark() override;

    void on_create() override;
    void on_step() override;
    void on_draw_gui_end() override;

    std::optional<std::string> text;
    // Rebuilt only when the text changes: its layout is the costly part.
    std::unique_ptr<engine::TextElement> scrib;
};

}  // namespace qm
