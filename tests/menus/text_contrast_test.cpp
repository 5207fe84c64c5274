// Every text colour of the menus, popups, HUDs, panels and dialog boxes against the art it is drawn on, read
// from the shipped assets: each pair reaches a contrast ratio of at least 4.5 to 1. Art drawn with an alpha
// below 1 is judged over black and over white, whichever is worse; a text drawn with an alpha below 1 is mixed
// into its ground first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "debug/debug_panel.h"
#include "debug/obj_debug_fps_meter.h"
#include "engine/gfx/dialog_box.h"
#include "engine/gfx/image_io.h"
#include "engine/json.h"
#include "hud/obj_trial_score_hud.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu_entry_common.h"
#include "menu/menu_entry_definition_button.h"
#include "menu/menu_entry_definition_discrete_slider.h"
#include "menus/obj_popup_menu.h"
#include "util/logger.h"
#include "util/terminal.h"

namespace qm {
namespace {

struct Rgb {
    double r, g, b;
};

Rgb from_bgr(int c) { return {double(c & 255), double((c >> 8) & 255), double((c >> 16) & 255)}; }
Rgb from_web(const std::string& hex) {
    const int v = std::stoi(hex, nullptr, 16);
    return {double((v >> 16) & 255), double((v >> 8) & 255), double(v & 255)};
}
// Drawing mixes the 8-bit values, as the renderer blends them.
Rgb over(Rgb top, double alpha, Rgb below) {
    return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
            top.b * alpha + below.b * (1 - alpha)};
}
double luminance(Rgb c) {
    auto lin = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

// The middle pixel of a sprite's first frame (where a nine-slice frame's fill is), with its alpha.
struct Art {
    Rgb colour;
    double alpha;
};
// A field of a JSON object; undefined when missing.
engine::RValue at(const engine::RValue& object, const char* name) {
    return object.is_struct() ? object.struct_value().get(name) : engine::RValue();
}

engine::RValue read_json(const std::string& file) {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::json_parse(text.str());
}

Art sprite_middle(int index) {
    const engine::RValue manifest = read_json("assets/manifest.json");
    const engine::RValue sprites = at(manifest, "sprites");
    for (const engine::RValue& s : sprites.array_value()) {
        if (at(s, "index").to_real() != index) continue;
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        std::string error;
        EXPECT_TRUE(engine::gfx::load_png(std::string(QM_SOURCE_DIR) + "/assets/" + at(s, "file").to_string(), w, h,
                                          px, error))
            << error;
        const int fw = static_cast<int>(w / at(s, "frames").to_real());
        const std::size_t at = (std::size_t(h / 2) * w + fw / 2) * 4;
        return {{double(px[at]), double(px[at + 1]), double(px[at + 2])}, px[at + 3] / 255.0};
    }
    ADD_FAILURE() << "no sprite " << index << " in the manifest";
    return {kBlack, 1};
}

// The ground an art gives, judged over whatever lies below it: the worse of black and white where it lets
// something through.
std::vector<Rgb> grounds(Art art, Rgb below_hint = kBlack, bool below_known = false) {
    if (art.alpha >= 1) return {art.colour};
    if (below_known) return {over(art.colour, art.alpha, below_hint)};
    return {over(art.colour, art.alpha, kBlack), over(art.colour, art.alpha, kWhite)};
}

// The colours the shipped English texts set with markup ("[#rrggbb]"); they are all shown on the popups' panel.
std::vector<std::string> markup_colours(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<std::string> found;
    const std::regex colour("\\[#([0-9a-fA-F]{6})\\]");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), colour); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

// The colour of a room's background layer, as the room data gives it ("#rrggbb").
Rgb room_background(const std::string& room) {
    const engine::RValue rooms = at(read_json("assets/rooms/rooms.json"), "rooms");
    for (const engine::RValue& r : rooms.array_value()) {
        if (at(r, "name").to_string() != room) continue;
        const engine::RValue layers = at(r, "layers");
        for (const engine::RValue& layer : layers.array_value())
            if (!at(layer, "background").is_undefined())
                return from_web(at(at(layer, "background"), "colour").to_string().substr(1));
    }
    ADD_FAILURE() << "no background layer in room " << room;
    return kBlack;
}

struct Pair {
    std::string what;
    Rgb text;
    double text_alpha;
    std::vector<Rgb> grounds;
};

void expect_readable(const std::vector<Pair>& pairs) {
    for (const Pair& p : pairs)
        for (const Rgb& ground : p.grounds) {
            const Rgb seen = over(p.text, p.text_alpha, ground);
            const double ratio = contrast(seen, ground);
            EXPECT_GE(ratio, 4.5) << p.what << ": " << ratio << ":1 (text " << seen.r << "," << seen.g << ","
                                  << seen.b << " on " << ground.r << "," << ground.g << "," << ground.b << ")";
        }
}

TEST(TextContrast, MenuAndPopupTextsReadOnThePanelTheButtonsAndTheRowPlates) {
    if (!CommonMenuStyle) initialize_common_menu_configurations();
    using Button = _MenuEntryDefinitionButton;
    using Slider = _MenuEntryDefinitionDiscreteSlider;
    const auto panel = grounds(sprite_middle(spr_menu_panel));
    std::vector<Pair> pairs;
    // The styling's colours and the one-line entries' idle and disabled colours, on the panel.
    const MenuStyling& style = *CommonMenuStyle;
    for (int c : {style.label_color, style.value_color, style.heading_text_color, style.sub_heading_text_color,
                  style.disabled_color, MENU_ENTRY_COLOUR_IDLE, MENU_ENTRY_COLOUR_DISABLED, Slider::colour_label,
                  Slider::colour_label_hovered,
                  Slider::colour_prompt, Button::colour_prompt})
        pairs.push_back({"menu text " + std::to_string(c) + " on the panel", from_bgr(c), 1, panel});
    for (const std::string& hex : markup_colours(std::string(QM_SOURCE_DIR) + "/datafiles/localization/en.ini"))
        pairs.push_back({"English text coloured #" + hex + " on the panel", from_web(hex), 1, panel});
    // The hovered row stands on its plate, which lies on the panel.
    for (const Rgb& ground : panel) {
        const Art hovered = sprite_middle(spr_menu_row_hovered);
        pairs.push_back({"hovered row", from_bgr(MENU_ENTRY_COLOUR_ACTIVE), 1, grounds(hovered, ground, true)});
        // Button labels, hovered or not, on every frame; a disabled button is drawn, label and all, at its alpha.
        for (int sprite : {Button::sprite_up, Button::sprite_down})
            for (int c : {Button::colour_label, Button::colour_label_hovered})
                pairs.push_back({"button label on sprite " + std::to_string(sprite), from_bgr(c), 1,
                                 grounds(sprite_middle(sprite), ground, true)});
        for (int sprite : {Button::sprite_up_disabled, Button::sprite_down_disabled}) {
            Art art = sprite_middle(sprite);
            art.alpha *= Button::disabled_alpha;
            pairs.push_back({"disabled button label on sprite " + std::to_string(sprite), from_bgr(Button::colour_label),
                             Button::disabled_alpha, grounds(art, ground, true)});
        }
    }
    expect_readable(pairs);
}

TEST(TextContrast, PanelsHudsAndDialogTextsReadOnWhatTheyAreDrawnOn) {
    if (!CommonMenuStyle) initialize_common_menu_configurations();
    std::vector<Pair> pairs;
    // The debug panels' light box, over any world; their hovered rows stand on the row plate (above).
    const auto debug_panel = grounds({from_bgr(kDebugPanelBackgroundColour), kDebugPanelBackgroundAlpha});
    pairs.push_back({"debug panel text", from_bgr(CommonMenuStyle->label_color), 1, debug_panel});
    pairs.push_back({"debug panel row", from_bgr(MENU_ENTRY_COLOUR_IDLE), 1, debug_panel});
    for (int c : {kFpsMeterNormalColour, kFpsMeterLowColour, kFpsMeterNoHeadroomColour})
        pairs.push_back({"frame-rate meter", from_bgr(c), 1, {from_bgr(kFpsMeterBoxColour)}});
    // The trait data and the loading status: light text on a dark box at 0.75 over any world.
    pairs.push_back({"trait data and loading status", from_bgr(0xDDDDDD), 1, grounds({from_bgr(0x222222), 0.75})});
    // The total score and the watermark stand on the trial room's background.
    const Rgb trial_room = room_background("rm_trial");
    pairs.push_back({"total score", from_bgr(kScoreTextColour), 1, {trial_room}});
    pairs.push_back({"watermark", from_bgr(0xDDDDDD), 1, {trial_room}});
    // Log lines are drawn in a font outlined in black.
    pairs.push_back({"log line", from_bgr(terminal_line_colour), 1, {kBlack}});
    for (std::string_view prefix : {log_warning_prefix, log_error_prefix})
        pairs.push_back({"log prefix", from_web(std::string(prefix.substr(2, 6))), 1, {kBlack}});
    // Dialog boxes.
    const Rgb fill = from_bgr(engine::kDialogFillColour);
    for (int c : {engine::kDialogTitleColour, engine::kDialogTextColour, engine::kDialogHintColour})
        pairs.push_back({"dialog text " + std::to_string(c), from_bgr(c), 1, {fill}});
    pairs.push_back({"dialog input", from_bgr(engine::kDialogInputColour), 1, {from_bgr(engine::kDialogFieldColour)}});
    expect_readable(pairs);
}

// The check itself: known pairs give the ratios the formula gives.
TEST(TextContrast, TheRatioFollowsTheRelativeLuminanceFormula) {
    EXPECT_NEAR(contrast(kBlack, kWhite), 21, 1e-9);
    EXPECT_NEAR(contrast(from_web("777777"), kWhite), 4.48, 0.01);
    EXPECT_NEAR(contrast(from_web("767676"), kWhite), 4.54, 0.01);
    EXPECT_NEAR(contrast(over(kWhite, 0.5, kBlack), kBlack), contrast(from_web("808080"), kBlack), 0.05);
}

}  // namespace
}  // namespace qm
