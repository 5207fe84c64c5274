// The fonts the program draws with, by role. Each global holds the name of a font the text kit knows; three of
// them are black-outlined copies baked at start-up, and the two menu faces form a style family.
#pragma once

#include <string>

namespace qm {

// Asset indices of the fonts that fill the roles.
inline constexpr int fnt_josefin_sans = 0;
inline constexpr int fnt_terminal = 1;
inline constexpr int fnt_console_bold = 2;
inline constexpr int fnt_josefin_sans_bold = 3;
inline constexpr int fnt_josefin_sans_small_bold = 5;
inline constexpr int fnt_console_medium_bold = 6;
inline constexpr int fnt_console_small = 7;

// The suffix of an outlined copy's name.
inline constexpr const char* kOutlinedSuffix = "_outlined";

extern std::string FontConsoleSmall;
extern std::string FontConsoleBold;
extern std::string FontConsoleBoldOutlined;
extern std::string FontConsoleMediumBold;
extern std::string FontConsoleMediumBoldOutlined;
extern std::string FontTerminal;
extern std::string FontTerminalOutlined;
extern std::string FontJosefinSans;
extern std::string FontJosefinSansBold;
extern std::string FontJosefinSansSmallBold;

// Sets the ten globals, bakes the three outlined copies and registers the menu style family. Start-up calls it
// once, after the logger and before anything draws text; a second call is reported and does it all again.
void initialize_fonts();

}  // namespace qm
