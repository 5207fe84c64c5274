// The colours and font of menu entries. Colours are 24-bit numbers with red in the lowest byte.
#pragma once

#include <string>

namespace qm {

struct MenuStyling {
    MenuStyling(int label_color, int disabled_color, int value_color, int heading_text_color,
                int sub_heading_text_color, std::string font_name);

    int label_color;
    int disabled_color;
    int value_color;
    int heading_text_color;
    int sub_heading_text_color;
    std::string font_name;
    // Fixed on every styling: the section scroll bar and slider track, and the slider handle.
    int colorDullLightBrown = 0x808090;
    int colorBlack = 0x252426;

    // Takes every field from other.
    void copy_from(const MenuStyling& other);
};

}  // namespace qm
