// A fixed debug panel: a menu in a rectangle of the GUI layer, as wide as the panel's constants say and exactly as
// high as the menu's content at that width (recomputed every Step), on a light-grey background that is nearly
// opaque, so the menu's dark texts read whatever world lies behind. The
// menu is stepped only while the panel is visible, with the shared controller; clicks in it never open or close
// anything. The panel owns its menu and frees it in Clean Up.
#pragma once

#include <memory>

#include "engine/instance.h"
#include "menu/menu.h"
#include "menu/menu_definition.h"

namespace qm {

// Where the two fixed panels stand: side by side and apart, each wide enough for its longest text beside its
// check box or slider.
inline constexpr double kDebugSettingsPanelLeft = 5;
inline constexpr double kDebugSettingsPanelTop = 85;
inline constexpr double kDebugSettingsPanelRight = 275;
inline constexpr double kGameSpeedPanelLeft = 285;
inline constexpr double kGameSpeedPanelTop = 5;
inline constexpr double kGameSpeedPanelRight = 555;
inline constexpr int kDebugPanelBackgroundColour = 0xDDDDDD;
inline constexpr double kDebugPanelBackgroundAlpha = 0.9;

class DebugPanel : public engine::Instance {
public:
    std::shared_ptr<Menu> menu;
    // Kept alive for the menu, which refers to its definition.
    MenuDefinitionRef menu_definition;
    double mouse_xx = 0;
    double mouse_yy = 0;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    void on_clean_up() override;

protected:
    // Makes the panel's menu from its definition (in Create).
    void build_menu(MenuDefinitionRef definition);
    // Refreshes the mouse position and the rectangle (left, top and right edges given), then steps the menu
    // when the panel is visible.
    void step_panel(double left, double top, double right);
    // The background, then the menu over it.
    void draw_panel();
};

}  // namespace qm
