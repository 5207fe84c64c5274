/*
 * Builds the watermark text from the game version, the configuration's version, the server address
 * and an optional level name. A laid-out text element for it is kept and drawn each frame near the
 * bottom-left of the GUI. The two function hooks are replaced elsewhere; until then they give "/"
 * and no level.
 */
#include "startup/watermark.h"

#include "engine/gfx/graphics.h"
#include "engine/text/text_element.h"
#include "startup/build_flags.h"
#include "startup/fonts.h"
#include "startup/game_configurations.h"

namespace qm {

std::function<std::string()> watermark_server_base_url = [] { return std::string("/"); };
std::function<std::optional<std::string>()> watermark_trial_level_name = [] { return std::nullopt; };

bool watermark_wanted(bool debug_mode, bool show_build_info_watermark) {
    return debug_mode || show_build_info_watermark;
}

std::string watermark_text(const std::string& configuration_version, const std::string& server_base_url,
                           const std::optional<std::string>& level_name) {
    // Example: with configuration version "c7", server "/" and no level, the text is "GAME: " plus
    // GAME_VERSION, then "\nCONFIG: c7\nSERVER: /".
    std::string text = "GAME: " + std::string(GAME_VERSION) + "\nCONFIG: " + configuration_version +
                       "\nSERVER: " + server_base_url;
    if (level_name) text += "\n" + *level_name;
    return text;
}

obj_watermark::obj_watermark() = default;
obj_watermark::~obj_watermark() = default;

void obj_watermark::on_create() {
    // Clearing both makes the first step build the element.
    text.reset();
    scrib.reset();
}

void obj_watermark::on_step() {
    // Start-up stops when no configuration could be loaded, so one is in force whenever a step runs.
    const std::string version = Configs ? Configs->configuration_version : std::string();
    std::string next = watermark_text(version, watermark_server_base_url(), watermark_trial_level_name());
    // The rebuild is skipped when the text is unchanged and an element already exists.
    if (text && *text == next && scrib) return;
    text = std::move(next);
    scrib = std::make_unique<engine::TextElement>(*text);
    scrib->starting_format(FontJosefinSans, 0xDDDDDD).transform(0.65, 0.65, 0).align(0, 2);
}

void obj_watermark::on_draw_gui_end() {
    // Drawn at x 5 and 5 pixels above the bottom edge of the GUI.
    if (scrib) scrib->draw(5, engine::display_get_gui_height() - 5);
}

}  // namespace qm
