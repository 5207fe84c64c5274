/*
 * Builds a styling from five colours and a font, and copies one styling onto another.
 */
#include "menu/menu_styling.h"

#include <utility>

namespace qm {

MenuStyling::MenuStyling(int label_color_, int disabled_color_, int value_color_, int heading_text_color_,
                         int sub_heading_text_color_, std::string font_name_)
    : label_color(label_color_),
      disabled_color(disabled_color_),
      value_color(value_color_),
      heading_text_color(heading_text_color_),
      sub_heading_text_color(sub_heading_text_color_),
      font_name(std::move(font_name_)) {}

void MenuStyling::copy_from(const MenuStyling& other) {
    // A self-copy is skipped; the assignment takes every field, the two fixed colours included.
    if (this != &other) *this = other;
}

}  // namespace qm
