// The entry shorthands every menu is written with: one plain shorthand per entry type, with its arguments in
// the type's order; derived ones (a back entry, headings); and field-bound ones that tie an entry to one field
// of a struct, an instance or a typed record. They keep nothing: each call returns a new definition, and the
// arguments are handed on as they are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/rvalue.h"
#include "menu/field_binding.h"
#include "menu/menu_entry_callables.h"
#include "menu/menu_entry_definition.h"
#include "menu/menu_definition.h"
#include "menu/menu_entry_definition_boolean.h"
#include "menu/menu_entry_definition_button.h"
#include "menu/menu_entry_definition_choice.h"
#include "menu/menu_entry_definition_discrete_slider.h"
#include "menu/menu_entry_definition_float.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_entry_definition_slider.h"
#include "menu/menu_entry_definition_spacer.h"
#include "menu/menu_entry_definition_sub_menu.h"
#include "menu/menu_entry_definition_text.h"

namespace qm {

using EnabledTest = MenuEntryDefinition::EnabledTest;

// ---- plain shorthands ----

std::shared_ptr<_MenuEntryDefinitionFunction> ME_function(std::string label, MenuCallback callback,
                                                          EnabledTest check_enabled = {});
std::shared_ptr<_MenuEntryDefinitionSubMenu> ME_sub_menu(std::string label, MenuDefinitionRef menu,
                                                         EnabledTest check_enabled = {});

// One text or several, each its own line.
std::shared_ptr<_MenuEntryDefinitionText> ME_text(std::string label, bool is_heading, bool is_sub_heading,
                                                  EnabledTest check_enabled = {});
std::shared_ptr<_MenuEntryDefinitionText> ME_text(std::vector<std::string> labels, bool is_heading,
                                                  bool is_sub_heading, EnabledTest check_enabled = {});
// An empty gap of `height` times the height of "M" in the style's font.
std::shared_ptr<_MenuEntryDefinitionSpacer> ME_spacer(double height, EnabledTest check_enabled = {});
std::shared_ptr<_MenuEntryDefinitionBoolean> ME_boolean(std::string label, MenuGetter getter, MenuSetter setter,
                                                        MenuFormatter formatter, EnabledTest check_enabled = {});
std::shared_ptr<_MenuEntryDefinitionFloat> ME_float(std::string label, double min_value, double max_value,
                                                    double increment, MenuGetter getter, MenuSetter setter,
                                                    MenuFormatter formatter, EnabledTest check_enabled = {});
std::shared_ptr<_MenuEntryDefinitionSlider> ME_slider(std::string label, double min_value, double max_value,
                                                      double increment, MenuGetter getter, MenuSetter setter,
                                                      MenuFormatter formatter, EnabledTest check_enabled = {});
std::shared_ptr<_MenuEntryDefinitionChoice> ME_choice(std::string label, MenuGetter getter, MenuSetter setter,
                                                      std::vector<engine::RValue> choices,
                                                      MenuChoiceFormatter formatter, EnabledTest check_enabled = {});

// The options are kept sorted; a slider without formatter shows no value text.
std::shared_ptr<_MenuEntryDefinitionDiscreteSlider> ME_discrete_slider(
    std::string label, const std::vector<double>& options, _MenuEntryDefinitionDiscreteSlider::Getter getter,
    _MenuEntryDefinitionDiscreteSlider::Setter setter, _MenuEntryDefinitionDiscreteSlider::Formatter formatter,
    _MenuEntryDefinitionDiscreteSlider::KeyboardControlCheck check_has_keyboard_control,
    EnabledTest check_enabled = {});
std::shared_ptr<_MenuEntryDefinitionButton> ME_button(std::string label, MenuCallback callback,
                                                      EnabledTest check_enabled = {});

// ---- derived shorthands (always enabled) ----

// A function entry that leaves the open sub-menu (MENU_RESULT_BACK).
std::shared_ptr<_MenuEntryDefinitionFunction> ME_back(std::string label);
MenuResult _back_callback();
// A text entry drawn as a heading / a sub-heading.
std::shared_ptr<_MenuEntryDefinitionText> ME_heading(std::string label);
std::shared_ptr<_MenuEntryDefinitionText> ME_heading(std::vector<std::string> labels);
std::shared_ptr<_MenuEntryDefinitionText> ME_sub_heading(std::string label);
std::shared_ptr<_MenuEntryDefinitionText> ME_sub_heading(std::vector<std::string> labels);

// ---- field-bound shorthands ----
// Each makes its own binding, shared by the entry's getter and setter only. The field is named in one of two
// ways: a struct or instance id with the field's name, or a typed record with a member pointer.

// A check box (always enabled): toggling writes 1 or 0 (a bool member takes true or false).
std::shared_ptr<_MenuEntryDefinitionBoolean> ME_field_bool(std::string label, FieldBindingRef binding);
// A float entry over 0 to 1 showing a percentage (always enabled).
std::shared_ptr<_MenuEntryDefinitionFloat> ME_field_percent(std::string label, FieldBindingRef binding,
                                                            double increment);
// A slider without value text (always enabled).
std::shared_ptr<_MenuEntryDefinitionSlider> ME_field_slider(std::string label, FieldBindingRef binding,
                                                            double min_value, double max_value, double increment);

// A discrete slider over the field, without value text; the slider passes itself to
// check_has_keyboard_control. The field is read as a number.
std::shared_ptr<_MenuEntryDefinitionDiscreteSlider> ME_field_discrete_slider(
    std::string label, FieldBindingRef binding, const std::vector<double>& options,
    _MenuEntryDefinitionDiscreteSlider::KeyboardControlCheck check_has_keyboard_control,
    EnabledTest check_enabled = {});
// A choice entry over the field, with the caller's formatter and enabled test.
std::shared_ptr<_MenuEntryDefinitionChoice> ME_field_choice(std::string label, FieldBindingRef binding,
                                                            std::vector<engine::RValue> choices,
                                                            MenuChoiceFormatter formatter,
                                                            EnabledTest check_enabled = {});

inline std::shared_ptr<_MenuEntryDefinitionBoolean> ME_field_bool(std::string label,
                                                                  engine::RValue struct_or_instance,
                                                                  std::string field_name, MenuCallback callback = {}) {
    return ME_field_bool(std::move(label), std::make_shared<FieldBinding>(std::move(struct_or_instance),
                                                                          std::move(field_name), std::move(callback)));
}
template <class T, class F>
std::shared_ptr<_MenuEntryDefinitionBoolean> ME_field_bool(std::string label, std::shared_ptr<T> record,
                                                           F T::*member, MenuCallback callback = {}) {
    return ME_field_bool(std::move(label),
                         std::make_shared<FieldBinding>(std::move(record), member, std::move(callback)));
}

inline std::shared_ptr<_MenuEntryDefinitionFloat> ME_field_percent(std::string label,
                                                                   engine::RValue struct_or_instance,
                                                                   std::string field_name, double increment,
                                                                   MenuCallback callback = {}) {
    return ME_field_percent(std::move(label),
                            std::make_shared<FieldBinding>(std::move(struct_or_instance), std::move(field_name),
                                                           std::move(callback)),
                            increment);
}
template <class T, class F>
std::shared_ptr<_MenuEntryDefinitionFloat> ME_field_percent(std::string label, std::shared_ptr<T> record,
                                                            F T::*member, double increment,
                                                            MenuCallback callback = {}) {
    return ME_field_percent(std::move(label),
                            std::make_shared<FieldBinding>(std::move(record), member, std::move(callback)), increment);
}

inline std::shared_ptr<_MenuEntryDefinitionSlider> ME_field_slider(std::string label,
                                                                   engine::RValue struct_or_instance,
                                                                   std::string field_name, double min_value,
                                                                   double max_value, double increment,
                                                                   MenuCallback callback = {}) {
    return ME_field_slider(std::move(label),
                           std::make_shared<FieldBinding>(std::move(struct_or_instance), std::move(field_name),
                                                          std::move(callback)),
                           min_value, max_value, increment);
}
template <class T, class F>
std::shared_ptr<_MenuEntryDefinitionSlider> ME_field_slider(std::string label, std::shared_ptr<T> record,
                                                            F T::*member, double min_value, double max_value,
                                                            double increment, MenuCallback callback = {}) {
    return ME_field_slider(std::move(label),
                           std::make_shared<FieldBinding>(std::move(record), member, std::move(callback)), min_value,
                           max_value, increment);
}

inline std::shared_ptr<_MenuEntryDefinitionDiscreteSlider> ME_field_discrete_slider(
    std::string label, engine::RValue struct_or_instance, std::string field_name, const std::vector<double>& options,
    _MenuEntryDefinitionDiscreteSlider::KeyboardControlCheck check_has_keyboard_control, MenuCallback callback = {},
    EnabledTest check_enabled = {}) {
    return ME_field_discrete_slider(std::move(label),
                                    std::make_shared<FieldBinding>(std::move(struct_or_instance),
                                                                   std::move(field_name), std::move(callback)),
                                    options, std::move(check_has_keyboard_control), std::move(check_enabled));
}
template <class T, class F>
std::shared_ptr<_MenuEntryDefinitionDiscreteSlider> ME_field_discrete_slider(
    std::string label, std::shared_ptr<T> record, F T::*member, const std::vector<double>& options,
    _MenuEntryDefinitionDiscreteSlider::KeyboardControlCheck check_has_keyboard_control, MenuCallback callback = {},
    EnabledTest check_enabled = {}) {
    return ME_field_discrete_slider(std::move(label),
                                    std::make_shared<FieldBinding>(std::move(record), member, std::move(callback)),
                                    options, std::move(check_has_keyboard_control), std::move(check_enabled));
}

inline std::shared_ptr<_MenuEntryDefinitionChoice> ME_field_choice(
    std::string label, engine::RValue struct_or_instance, std::string field_name,
    std::vector<engine::RValue> choices, MenuChoiceFormatter formatter, MenuCallback callback = {},
    EnabledTest check_enabled = {}) {
    return ME_field_choice(std::move(label),
                           std::make_shared<FieldBinding>(std::move(struct_or_instance), std::move(field_name),
                                                          std::move(callback)),
                           std::move(choices), std::move(formatter), std::move(check_enabled));
}
template <class T, class F>
std::shared_ptr<_MenuEntryDefinitionChoice> ME_field_choice(std::string label, std::shared_ptr<T> record,
                                                            F T::*member, std::vector<engine::RValue> choices,
                                                            MenuChoiceFormatter formatter, MenuCallback callback = {},
                                                            EnabledTest check_enabled = {}) {
    return ME_field_choice(std::move(label),
                           std::make_shared<FieldBinding>(std::move(record), member, std::move(callback)),
                           std::move(choices), std::move(formatter), std::move(check_enabled));
}

// ---- formatters the field-bound shorthands give ----

// "[[x]" for a true value (above 0.5), "[[ ]" otherwise; the text kit shows "[[" as one "[".
std::string _checkbox_formatter(const engine::RValue& value);
// Arrows round a percentage padded to five characters: "<-  50% ->"; an arrow at its end (0 or 1, within the
// comparison tolerance) is greyed.
std::string _percent_formatter(const engine::RValue& value);
// "" for every value.
std::string _empty_formatter(const engine::RValue& value);

}  // namespace qm
