// What the menu entry types share: the callback form, the click rule of the clickable one-line entries, their
// colours, and the way label elements are made. Each entry type keeps its changing state in its definition, so
// one definition serves one live entry at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/text_element.h"
#include "menu/menu_controller.h"
#include "menu/menu_entry_definition.h"
#include "menu/menu_types.h"

namespace qm {

struct GameConfigurations;

// A function or button entry's action; its result is passed up unchanged. An action with nothing to report
// returns MENU_RESULT_NONE.
using MenuCallback = std::function<MenuResult()>;

// Colours of the clickable one-line entries (0xBBGGRR). A disabled entry's label is a faded grey straight on the
// light panel, with no plate, so it never looks like the hovered entry on its framed dark plate; it still reads.
inline constexpr int MENU_ENTRY_COLOUR_ACTIVE = 0x808080;
inline constexpr int MENU_ENTRY_COLOUR_IDLE = 0x222222;
inline constexpr int MENU_ENTRY_COLOUR_DISABLED = 0x666666;
inline constexpr int MENU_ENTRY_COLOUR_WHITE = 0xFFFFFF;

// The platform's left mouse button.
inline constexpr int MENU_MOUSE_LEFT = 1;

// The click rule of the function, sub-menu and boolean entries: true when the entry fires in this step.
// Only the active, enabled entry reacts. It is hovered when the controller's mouse is enabled and the pointer
// lies in (x1, y1)-(x2, y1 + own_height), edges included; a hovered entry asks for the pointer cursor. It fires
// on the confirm input of a keyboard-enabled controller, or else on a left press while hovered. A prompt number
// above 0 is shown with the confirm input while the entry is active (before the enabled test).
bool __menu_click_entry_fires(MenuEntryDefinition& definition, MenuEntry& entry, MenuController& controller,
                              double mouse_x, double mouse_y, bool is_active, double x1, double y1, double x2,
                              double own_height, int prompt);

// The label colour of a function or sub-menu entry: grey while active, dark otherwise, faded grey when disabled.
int __menu_click_entry_colour(bool is_active, bool enabled);

// The dark plate, framed in gold, drawn behind the hovered row: the light menu panel carries the dark labels, and
// the hovered row's grey label needs a dark ground to read.
inline constexpr int spr_menu_row_hovered = 64;
// Draws the plate that a label in that colour stands on (only the hovered colour has one), from x1 to x2 and from
// y1 down by height.
void __menu_draw_row_plate(int label_colour, double x1, double y1, double x2, double height);

// A text element of the entry's own, white in the font, aligned as asked. Definitions colour their elements at
// every draw, so each gets one of its own rather than one shared by everything with the same text.
std::shared_ptr<engine::TextElement> __menu_make_label_element(std::string_view text, std::string_view font_name,
                                                                int halign, int valign);

// The middle of a and b rounded to a whole number, halves to even.
double __menu_round_mean(double a, double b);

// A flag of the active configuration; false while no configuration is loaded.
bool __menu_config_flag(bool GameConfigurations::*flag);

}  // namespace qm
