/*
 * Fills the font-name globals from the asset indices, bakes black-outlined copies of the two bold
 * console fonts and the terminal font, and groups the two Josefin Sans faces as one style family.
 */
#include "startup/fonts.h"

#include "engine/text/font.h"
#include "engine/text/text_element.h"
#include "geometry/font_baking.h"
#include "startup/run_once.h"

namespace qm {

std::string FontConsoleSmall;
std::string FontConsoleBold;
std::string FontConsoleBoldOutlined;
std::string FontConsoleMediumBold;
std::string FontConsoleMediumBoldOutlined;
std::string FontTerminal;
std::string FontTerminalOutlined;
std::string FontJosefinSans;
std::string FontJosefinSansBold;
std::string FontJosefinSansSmallBold;

namespace {

// The source's name, and its outlined copy baked in black under the source's name with the suffix.
void outlined_pair(int font, std::string& source, std::string& outlined) {
    source = engine::font_get_name(font);
    // The copy's name is fixed before the bake, which registers the copy under it.
    outlined = source + kOutlinedSuffix;
    scribble_custom_font_bake_outline(source, outlined, 0, true);
}

}  // namespace

void initialize_fonts() {
    static bool called = false;
    run_once_guard(called);

    FontConsoleSmall = engine::font_get_name(fnt_console_small);
    outlined_pair(fnt_console_bold, FontConsoleBold, FontConsoleBoldOutlined);
    outlined_pair(fnt_console_medium_bold, FontConsoleMediumBold, FontConsoleMediumBoldOutlined);
    outlined_pair(fnt_terminal, FontTerminal, FontTerminalOutlined);
    FontJosefinSans = engine::font_get_name(fnt_josefin_sans);
    // Both names must be set before the family below is registered.
    FontJosefinSansBold = engine::font_get_name(fnt_josefin_sans_bold);
    // The regular and bold menu faces become one family; the two empty names leave the other slots
    // without a face.
    engine::scribble_font_set_style_family(FontJosefinSans, FontJosefinSansBold, "", "");
    FontJosefinSansSmallBold = engine::font_get_name(fnt_josefin_sans_small_bold);
}

}  // namespace qm
