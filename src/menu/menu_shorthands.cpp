/*
 * Builds each shorthand by constructing its definition with make_shared, moving the label,
 * callables, choices and other by-value arguments into the constructor. The derived shorthands
 * call the plain ones with fixed heading flags or a fixed callback and no enabled test. The
 * field-bound ones take their getter and setter from one binding and hand them to the plain
 * shorthand, together with one of the three formatters defined at the end of the file. No state is
 * kept between calls.
 */
#include "menu/menu_shorthands.h"

#include <utility>

#include "engine/compare.h"
#include "engine/maths.h"
#include "util/text_helpers.h"

namespace qm {

// An empty check_enabled is passed on as it is; the definition decides what an empty test means.
std::shared_ptr<_MenuEntryDefinitionFunction> ME_function(std::string label, MenuCallback callback,
                                                          EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionFunction>(std::move(label), std::move(callback),
                                                          std::move(check_enabled));
}

std::shared_ptr<_MenuEntryDefinitionSubMenu> ME_sub_menu(std::string label, MenuDefinitionRef menu,
                                                         EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionSubMenu>(std::move(label), std::move(menu), std::move(check_enabled));
}

std::shared_ptr<_MenuEntryDefinitionText> ME_text(std::string label, bool is_heading, bool is_sub_heading,
                                                  EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionText>(std::move(label), is_heading, is_sub_heading,
                                                      std::move(check_enabled));
}

// The labels are taken by value and moved, so a caller passing a temporary vector has it handed on
// without a copy.
std::shared_ptr<_MenuEntryDefinitionText> ME_text(std::vector<std::string> labels, bool is_heading,
                                                  bool is_sub_heading, EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionText>(std::move(labels), is_heading, is_sub_heading,
                                                      std::move(check_enabled));
}

// The height is a factor, not pixels, and is passed on unchecked; the spacer's definition
// interprets it.
std::shared_ptr<_MenuEntryDefinitionSpacer> ME_spacer(double height, EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionSpacer>(height, std::move(check_enabled));
}

std::shared_ptr<_MenuEntryDefinitionBoolean> ME_boolean(std::string label, MenuGetter getter, MenuSetter setter,
                                                        MenuFormatter formatter, EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionBoolean>(std::move(label), std::move(getter), std::move(setter),
                                                         std::move(formatter), std::move(check_enabled));
}

// Float and slider entries take the same arguments in the same order; min, max and increment are
// forwarded without any check of their order or sign.
std::shared_ptr<_MenuEntryDefinitionFloat> ME_float(std::string label, double min_value, double max_value,
                                                    double increment, MenuGetter getter, MenuSetter setter,
                                                    MenuFormatter formatter, EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionFloat>(std::move(label), min_value, max_value, increment,
                                                       std::move(getter), std::move(setter), std::move(formatter),
                                                       std::move(check_enabled));
}

std::shared_ptr<_MenuEntryDefinitionSlider> ME_slider(std::string label, double min_value, double max_value,
                                                      double increment, MenuGetter getter, MenuSetter setter,
                                                      MenuFormatter formatter, EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionSlider>(std::move(label), min_value, max_value, increment,
                                                        std::move(getter), std::move(setter), std::move(formatter),
                                                        std::move(check_enabled));
}

std::shared_ptr<_MenuEntryDefinitionChoice> ME_choice(std::string label, MenuGetter getter, MenuSetter setter,
                                                      std::vector<engine::RValue> choices,
                                                      MenuChoiceFormatter formatter, EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionChoice>(std::move(label), std::move(getter), std::move(setter),
                                                        std::move(choices), std::move(formatter),
                                                        std::move(check_enabled));
}

// Unlike the other arguments, options is a const reference passed on as an lvalue, not moved.
std::shared_ptr<_MenuEntryDefinitionDiscreteSlider> ME_discrete_slider(
    std::string label, const std::vector<double>& options, _MenuEntryDefinitionDiscreteSlider::Getter getter,
    _MenuEntryDefinitionDiscreteSlider::Setter setter, _MenuEntryDefinitionDiscreteSlider::Formatter formatter,
    _MenuEntryDefinitionDiscreteSlider::KeyboardControlCheck check_has_keyboard_control, EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionDiscreteSlider>(
        std::move(label), options, std::move(getter), std::move(setter), std::move(formatter),
        std::move(check_has_keyboard_control), std::move(check_enabled));
}

std::shared_ptr<_MenuEntryDefinitionButton> ME_button(std::string label, MenuCallback callback,
                                                      EnabledTest check_enabled) {
    return std::make_shared<_MenuEntryDefinitionButton>(std::move(label), std::move(callback),
                                                        std::move(check_enabled));
}

// A plain function, so it converts to MenuCallback with no captured state; it only reports
// MENU_RESULT_BACK and changes nothing itself.
MenuResult _back_callback() { return MENU_RESULT_BACK; }

// No enabled test is passed, so the default empty one applies.
std::shared_ptr<_MenuEntryDefinitionFunction> ME_back(std::string label) {
    return ME_function(std::move(label), _back_callback);
}

// The heading shorthands set only is_heading and the sub-heading ones set only is_sub_heading, so
// no entry made here has both flags.
std::shared_ptr<_MenuEntryDefinitionText> ME_heading(std::string label) {
    return ME_text(std::move(label), true, false);
}
std::shared_ptr<_MenuEntryDefinitionText> ME_heading(std::vector<std::string> labels) {
    return ME_text(std::move(labels), true, false);
}
std::shared_ptr<_MenuEntryDefinitionText> ME_sub_heading(std::string label) {
    return ME_text(std::move(label), false, true);
}
std::shared_ptr<_MenuEntryDefinitionText> ME_sub_heading(std::vector<std::string> labels) {
    return ME_text(std::move(labels), false, true);
}

// The getter and setter come from the same binding, so a toggle writes to the field the check box
// reads.
std::shared_ptr<_MenuEntryDefinitionBoolean> ME_field_bool(std::string label, FieldBindingRef binding) {
    return ME_boolean(std::move(label), FieldBinding::getter_of(binding), FieldBinding::setter_of(binding),
                      _checkbox_formatter);
}

std::shared_ptr<_MenuEntryDefinitionFloat> ME_field_percent(std::string label, FieldBindingRef binding,
                                                            double increment) {
    // The range is fixed to 0 to 1 to match _percent_formatter, whose arrows grey at those two
    // ends; only the step comes from the caller.
    return ME_float(std::move(label), 0, 1, increment, FieldBinding::getter_of(binding),
                    FieldBinding::setter_of(binding), _percent_formatter);
}

std::shared_ptr<_MenuEntryDefinitionSlider> ME_field_slider(std::string label, FieldBindingRef binding,
                                                            double min_value, double max_value, double increment) {
    return ME_slider(std::move(label), min_value, max_value, increment, FieldBinding::getter_of(binding),
                     FieldBinding::setter_of(binding), _empty_formatter);
}

std::shared_ptr<_MenuEntryDefinitionDiscreteSlider> ME_field_discrete_slider(
    std::string label, FieldBindingRef binding, const std::vector<double>& options,
    _MenuEntryDefinitionDiscreteSlider::KeyboardControlCheck check_has_keyboard_control, EnabledTest check_enabled) {
    // The getter_of and setter_of pair is not used here, because the discrete slider's getter and
    // setter work in doubles. Each lambda captures the binding's shared pointer by value, so the
    // binding lives as long as either lambda. The getter converts the field with to_real, and the
    // setter wraps the double in an RValue. The empty {} formatter is what leaves the slider
    // without value text.
    return ME_discrete_slider(
        std::move(label), options, [binding] { return binding->_field_binding_get().to_real(); },
        [binding](double value) { return binding->_field_binding_set(engine::RValue(value)); }, {},
        std::move(check_has_keyboard_control), std::move(check_enabled));
}

std::shared_ptr<_MenuEntryDefinitionChoice> ME_field_choice(std::string label, FieldBindingRef binding,
                                                            std::vector<engine::RValue> choices,
                                                            MenuChoiceFormatter formatter, EnabledTest check_enabled) {
    // Unlike the other field-bound shorthands, the formatter and enabled test come from the
    // caller, not from this file.
    return ME_choice(std::move(label), FieldBinding::getter_of(binding), FieldBinding::setter_of(binding),
                     std::move(choices), std::move(formatter), std::move(check_enabled));
}

// The text is chosen only by value.truthy().
std::string _checkbox_formatter(const engine::RValue& value) { return value.truthy() ? "[[x]" : "[[ ]"; }

std::string _percent_formatter(const engine::RValue& value) {
    // Static, so each marked-up arrow string is built once; the [DullLightBrown] and [/c] tags
    // colour the greyed arrow.
    static const std::string greyed_left = "[DullLightBrown]<-[/c]";
    static const std::string greyed_right = "[DullLightBrown]->[/c]";
    const double v = value.to_real();
    // The value is scaled to a whole percentage without clamping. For 1.5 this gives "150%", and
    // lt(1.5, 1) fails, so the right arrow is greyed.
    const std::string text = engine::real_to_string(engine::round(v * 100)) + "%";
    // engine::gt and engine::lt do the comparisons, so each end test uses the engine's comparison
    // tolerance and not an exact ==. For v = 0 the left arrow is greyed; for v = 1 the right one
    // is.
    const std::string left = engine::gt(v, 0) ? std::string("<-") : greyed_left;
    const std::string right = engine::lt(v, 1) ? std::string("->") : greyed_right;
    // The padding keeps the arrows in place as the digit count changes. For v = 1, "100%" pads to
    // " 100%", giving "<- 100% " followed by the greyed right arrow string.
    return left + string_pad_left(engine::RValue(text), 5) + " " + right;
}

// Takes no notice of the value, so the slider that uses it shows an empty text.
std::string _empty_formatter(const engine::RValue&) { return ""; }

}  // namespace qm
