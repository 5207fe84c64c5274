/*
 * Makes the text element that an entry draws for its value each frame.
 */
#include "menu/menu_value_element.h"

#include <string>

namespace qm {

std::shared_ptr<engine::TextElement> __menu_value_element(std::string_view text, std::string_view font_name,
                                                           int colour, int halign, double right_padding) {
    // The view's text is copied into an owned string, so the caller's view need not outlive the
    // call.
    auto element = std::make_shared<engine::TextElement>(std::string(text));
    element->starting_format(font_name, colour).align(halign, 0).padding(0, 0, right_padding, 0);
    return element;
}

}  // namespace qm
