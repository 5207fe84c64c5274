// The base of every menu entry type: what a line of a menu is and how it behaves, shared by every open menu
// made from its menu definition. The public operations apply the paddings and call the six hooks, which an
// entry type overrides; the base hooks draw nothing and react to nothing.
#pragma once

#include <functional>
#include <memory>

#include "menu/menu_controller.h"
#include "menu/menu_styling.h"
#include "menu/menu_types.h"

namespace qm {

class Menu;
class MenuDefinition;
class MenuEntry;

class MenuEntryDefinition : public std::enable_shared_from_this<MenuEntryDefinition> {
public:
    // Empty means the entry is always enabled.
    using EnabledTest = std::function<bool()>;

    // Takes the styling record that CommonMenuStyle holds now.
    explicit MenuEntryDefinition(EnabledTest check_enabled = {});
    virtual ~MenuEntryDefinition() = default;
    MenuEntryDefinition(const MenuEntryDefinition&) = delete;
    MenuEntryDefinition& operator=(const MenuEntryDefinition&) = delete;

    EnabledTest check_enabled;
    std::shared_ptr<MenuStyling> style;
    double _padding_left = 0;
    double _padding_top = 0;
    double _padding_right = 0;
    double _padding_bot = 0;

    bool is_interactable_type();
    void initialize(MenuEntry& entry);
    // No padding: the step hook gets the rectangle as given.
    MenuResult step(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y, bool is_active,
                    double x1, double y1, double x2);
    // The render hook gets the rectangle narrowed by the left, top and right paddings.
    void render(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y, bool is_active,
                double x1, double y1, double x2);
    // The hook's height plus the top and bottom paddings.
    double get_height(MenuEntry& entry, double width);
    void cleanup(MenuEntry& entry);
    MenuEntryDefinition& set_paddings(double left = 0, double top = 0, double right = 0, double bot = 0);
    // A new runtime entry of this definition in the menu; its initialize hook has run. The definition must be
    // held by a shared_ptr.
    std::unique_ptr<MenuEntry> create_instance(Menu* menu);
    bool is_enabled();

    // The menu definition that a sub-menu entry opens. Only the sub-menu entry type answers it (with its field
    // `menu`); every other type gives null, so a menu opens nothing for their MENU_RESULT_OPEN_SUB_MENU.
    virtual std::shared_ptr<MenuDefinition> _sub_menu_definition() { return nullptr; }

protected:
    virtual bool _is_interactable_type_virtual() { return false; }
    virtual void _initialize_virtual(MenuEntry&) {}
    virtual MenuResult _step_virtual(MenuEntry&, MenuController&, double /*mouse_x*/, double /*mouse_y*/,
                                     bool /*is_active*/, double /*x1*/, double /*y1*/, double /*x2*/) {
        return MENU_RESULT_NONE;
    }
    virtual void _render_virtual(MenuEntry&, MenuController&, double /*mouse_x*/, double /*mouse_y*/,
                                 bool /*is_active*/, double /*x1*/, double /*y1*/, double /*x2*/) {}
    virtual double _get_height_virtual(MenuEntry&, double /*width*/) { return 0; }
    virtual void _cleanup_virtual(MenuEntry&) {}
};

using MenuEntryDefinitionRef = std::shared_ptr<MenuEntryDefinition>;

}  // namespace qm
