// Entry shorthands: what each makes, field bindings over structs, instances and typed records, and the
// formatters they hand to their entries.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/instance_registry.h"
#include "engine/instance_variables.h"
#include "engine/object_table.h"
#include "entry_support.h"
#include "key_controller.h"
#include "menu/menu_shorthands.h"

using namespace qm;

namespace {

class ShorthandTest : public test::EntryTest {
protected:
    // Tests set keyboard and pressed on this before stepping.
    test::KeyController keys;

    // A press on the active entry's row (the rows start at y 0 and are at least 10 high).
    MenuResult click(MenuEntryDefinitionRef def) {
        // A new entry is made for each click, so clicks on one definition share no entry state;
        // only the bound field carries over.
        auto entry = def->create_instance(nullptr);
        left_down();
        // The press is at x 100, y 5, inside the row that spans 0..400, between left_down and
        // left_up.
        const MenuResult r = entry->step(keys.controller, 100, 5, true, 0, 0, 400);
        left_up();
        return r;
    }
};

struct Settings {
    bool show_ids = false;
    double speed = 0.5;
    std::string language = "en";
};

class Plain : public engine::Instance {};

}  // namespace

TEST_F(ShorthandTest, FieldBoundCheckBoxesReadAndWriteTheirFieldThenRunTheCallback) {
    keys.keyboard = false;
    engine::RValue record = engine::RValue::record();
    record.struct_value().set("flag", false);
    std::vector<double> seen_by_callback;
    // The callback reads the field back, which shows that the write happens before the callback
    // runs.
    auto with_callback = ME_field_bool("A", record, "flag", [&] {
        seen_by_callback.push_back(record.struct_value().get("flag").to_real());
        return MENU_RESULT_CLOSE;
    });
    auto without = ME_field_bool("B", record, "flag");
    EXPECT_EQ(with_callback->getter().to_real(), 0);
    // A false field shows the empty box.
    EXPECT_EQ(with_callback->formatter(with_callback->getter()), "[[ ]");
    EXPECT_EQ(click(with_callback), MENU_RESULT_CLOSE);  // the callback's result, after the write
    EXPECT_EQ(seen_by_callback, std::vector<double>{1});
    // Both bindings reach the same record, so this one reads the 1 that the first click wrote.
    EXPECT_EQ(without->getter().to_real(), 1);  // the same field through another binding
    EXPECT_EQ(click(without), MENU_RESULT_NONE);
    // Without a callback the click returns NONE, and it still toggles the field back to 0.
    EXPECT_EQ(record.struct_value().get("flag").to_real(), 0);
    EXPECT_FALSE(without->check_enabled);

    // A missing field reads undefined and shows an empty box; the first toggle creates it with 1.
    auto missing = ME_field_bool("C", record, "absent");
    EXPECT_TRUE(missing->getter().is_undefined());
    // An undefined field toggles to 1, as a false one would.
    EXPECT_EQ(click(missing), MENU_RESULT_NONE);
    EXPECT_EQ(record.struct_value().get("absent").to_real(), 1);
    // A string target is refused when the entry is made.
    EXPECT_THROW(ME_field_bool("D", engine::RValue("not a record"), "flag"), std::invalid_argument);
}

TEST_F(ShorthandTest, BindingsReachTypedRecordsAndInstanceVariables) {
    auto settings = std::make_shared<Settings>();
    // A typed record is bound through a shared pointer and a member pointer.
    auto box = ME_field_bool("Ids", settings, &Settings::show_ids);
    EXPECT_EQ(click(box), MENU_RESULT_NONE);
    EXPECT_TRUE(settings->show_ids);
    auto slider = ME_field_slider("Speed", settings, &Settings::speed, 0, 10, 0.5);
    EXPECT_EQ(slider->getter().to_real(), 0.5);
    // The setter writes the double straight into the member.
    slider->setter(engine::RValue(7.25));
    EXPECT_EQ(settings->speed, 7.25);
    auto language = ME_field_choice("Language", settings, &Settings::language, {"en", "de"},
                                    [](const engine::RValue& v, const engine::RValue&) { return v.to_string(); });
    language->setter(engine::RValue("de"));
    EXPECT_EQ(settings->language, "de");

    // Plain becomes the factory for obj_food so an instance can be made; the previous factory is
    // restored at the end.
    const engine::ObjectFactory saved = engine::object_register<Plain>(engine::obj::obj_food);
    const engine::InstanceId id = engine::instance_create_depth(0, 0, 0, engine::obj::obj_food);
    engine::variable_instance_set(id, "enabled", engine::RValue(true));
    // A number as the target is taken as an instance id, which binds the entry to that instance's
    // variable.
    auto on_instance = ME_field_bool("Enabled", engine::RValue(static_cast<double>(id)), "enabled");
    EXPECT_EQ(click(on_instance), MENU_RESULT_NONE);
    EXPECT_EQ(engine::variable_instance_get(id, "enabled").to_real(), 0);
    engine::instance_destroy(id);
    EXPECT_TRUE(on_instance->getter().is_undefined());  // gone: reads undefined, writes go nowhere
    EXPECT_EQ(on_instance->setter(engine::RValue(1.0)), MENU_RESULT_NONE);
    // The game is ended and the instances collected, so the destroyed instance is gone before the
    // factory is restored.
    engine::instances_end_game();
    engine::instances_collect();
    engine::object_set_factory(engine::obj::obj_food, saved);
}

TEST_F(ShorthandTest, DerivedAndFieldShorthandsMakeTheEntriesTheySay) {
    auto back = ME_back("Back");
    EXPECT_EQ(back->label, "Back");
    EXPECT_FALSE(back->check_enabled);
    // A click on Back returns BACK without any callback.
    EXPECT_EQ(click(back), MENU_RESULT_BACK);

    auto function = ME_function("Go", [] { return MENU_RESULT_CLOSE; });
    EXPECT_FALSE(function->check_enabled);
    // No enabled predicate is given, so the entry reports itself enabled.
    EXPECT_TRUE(function->is_enabled());

    engine::RValue record = engine::RValue::record();
    record.struct_value().set("volume", 0.5);
    // A percent entry runs from 0 to 1 in the given steps, and the callback's result comes back
    // after the value changes.
    auto percent = ME_field_percent("Volume", record, "volume", 0.25, [] { return MENU_RESULT_BACK; });
    EXPECT_EQ(percent->min_value, 0);
    EXPECT_EQ(percent->max_value, 1);
    EXPECT_EQ(percent->increment, 0.25);
    EXPECT_FALSE(percent->check_enabled);
    EXPECT_EQ(percent->formatter(engine::RValue(0.5)), "<-  50% ->");
    keys.pressed = {MENU_INPUT_RIGHT};
    auto entry = percent->create_instance(nullptr);
    // RIGHT adds one step: 0.5 + 0.25 = 0.75. The value is written to the record before BACK is
    // returned.
    EXPECT_EQ(entry->step(keys.controller, 0, 0, true, 0, 0, 400), MENU_RESULT_BACK);
    EXPECT_EQ(record.struct_value().get("volume").to_real(), 0.75);

    auto slider = ME_field_slider("Speed", record, "volume", 0, 2, 0.1);
    // A slider shows no value text.
    EXPECT_EQ(slider->formatter(engine::RValue(1.0)), "");
    EXPECT_EQ((std::vector<double>{slider->min_value, slider->max_value, slider->increment}),
              (std::vector<double>{0, 2, 0.1}));

    bool enabled = false;
    auto choice = ME_field_choice(
        "Pick", record, "volume", {0.25, 0.75}, [](const engine::RValue& v, const engine::RValue&) { return v.to_string(); },
        {}, [&] { return enabled; });
    EXPECT_FALSE(choice->is_enabled());
    EXPECT_EQ(choice->choices.size(), 2u);
    // With no callback, the setter returns NONE after writing.
    EXPECT_EQ(choice->setter(engine::RValue(0.25)), MENU_RESULT_NONE);
    EXPECT_EQ(record.struct_value().get("volume").to_real(), 0.25);
}

TEST(MenuFormatters, CheckBoxPercentAndEmptyTexts) {
    const struct {
        engine::RValue value;
        const char* text;
    } boxes[] = {{engine::RValue(1.0), "[[x]"},  {engine::RValue(true), "[[x]"},  {engine::RValue(0.5), "[[ ]"},
                 {engine::RValue(0.0), "[[ ]"},  {engine::RValue(false), "[[ ]"}, {engine::RValue(), "[[ ]"}};
    // Only 1 and true show a tick. 0.5 does not, so this is not a plain nonzero test, and
    // undefined shows the empty box.
    for (const auto& b : boxes) EXPECT_EQ(_checkbox_formatter(b.value), b.text) << b.value.to_string();

    // At the low end the left arrow is wrapped in a grey colour tag, and at the high end the right
    // arrow is.
    const std::string grey_left = "[DullLightBrown]<-[/c]";
    const std::string grey_right = "[DullLightBrown]->[/c]";
    const struct {
        double value;
        std::string text;
    } percents[] = {
        {0, grey_left + "   0% ->"},        {0.000004, grey_left + "   0% ->"}, {0.00002, "<-   0% ->"},
        {0.07, "<-   7% ->"},               {0.125, "<-  12% ->"},               {0.375, "<-  38% ->"},
        {0.5, "<-  50% ->"},                {0.999995, "<- 100% " + grey_right}, {1, "<- 100% " + grey_right},
        {100, "<-10000% " + grey_right},    {-0.5, grey_left + " -50% ->"},
    };
    // Percentages round to whole numbers with halves going to even: 12.5 becomes 12 and 37.5
    // becomes 38. They are right-aligned in four characters, and longer values such as 10000 are
    // not cut. 0.000004 still greys the left arrow but 0.00002 does not, and 0.999995 greys the
    // right one. Values outside 0..1 are shown as they are, with the nearer arrow greyed.
    for (const auto& p : percents) EXPECT_EQ(_percent_formatter(engine::RValue(p.value)), p.text) << p.value;

    // The empty formatter ignores its value, undefined included.
    for (const engine::RValue& v : {engine::RValue(0.0), engine::RValue(0.5), engine::RValue()})
        EXPECT_EQ(_empty_formatter(v), "");
}

TEST_F(ShorthandTest, TextSpacerAndButtonShorthandsPassTheirArgumentsThrough) {
    const struct {
        std::shared_ptr<_MenuEntryDefinitionText> made;
        std::vector<std::string> labels;
        bool heading, sub_heading;
    } texts[] = {{ME_text("Plain", false, false), {"Plain"}, false, false},
                 {ME_heading("Title"), {"Title"}, true, false},
                 {ME_heading(std::vector<std::string>{"One", "Two"}), {"One", "Two"}, true, false},
                 {ME_sub_heading("Part"), {"Part"}, false, true},
                 {ME_sub_heading(std::vector<std::string>{"A", "B"}), {"A", "B"}, false, true}};
    // Headings and sub-headings differ only in their flags. No text entry is interactable, and
    // none has check_enabled set.
    for (const auto& t : texts) {
        EXPECT_EQ(t.made->labels, t.labels);
        EXPECT_EQ(t.made->is_heading, t.heading);
        EXPECT_EQ(t.made->is_sub_heading, t.sub_heading);
        EXPECT_FALSE(t.made->check_enabled);
        EXPECT_FALSE(t.made->is_interactable_type());
    }
    // The spacer keeps a fractional height as given.
    EXPECT_EQ(ME_spacer(1.5)->height, 1.5);

    int pressed = 0;
    auto button = ME_button("Play", [&] {
        ++pressed;
        return MENU_RESULT_CLOSE;
    }, [] { return false; });
    EXPECT_EQ(button->label, "Play");
    EXPECT_FALSE(button->is_enabled());
    // The predicate reports disabled, yet calling the callback directly still runs it.
    button->callback();
    EXPECT_EQ(pressed, 1);
}

TEST_F(ShorthandTest, DiscreteSlidersKeepSortedOptionsAndAFieldOneSnapsItsFieldRunningTheCallback) {
    struct Traits {
        double openness = 0.3;
    };
    auto traits = std::make_shared<Traits>();
    int callbacks = 0;
    _MenuEntryDefinitionDiscreteSlider* asked_with = nullptr;
    // The options are 0 and 1, and the field starts at 0.3, between them.
    auto slider = ME_field_discrete_slider(
        "Openness", traits, &Traits::openness, {0, 1},
        [&](_MenuEntryDefinitionDiscreteSlider& self) {
            asked_with = &self;
            return false;
        },
        [&] {
            ++callbacks;
            return MENU_RESULT_CLOSE;
        });
    EXPECT_FALSE(slider->formatter);  // no value text
    auto entry = slider->create_instance(nullptr);
    idle();
    // The mouse is far outside the row. The step still snaps 0.3 to the nearest option, 0, and
    // runs the callback once, but it returns NONE rather than the callback's CLOSE.
    EXPECT_EQ(entry->step(keys.controller, -100, -100, true, 0, 0, 400), MENU_RESULT_NONE);
    EXPECT_EQ(traits->openness, 0);  // snapped to the nearest option through the setter
    EXPECT_EQ(callbacks, 1);
    // The predicate that takes the slider is called with the definition itself.
    EXPECT_EQ(asked_with, slider.get());

    auto plain = ME_discrete_slider(
        "Openness", {1, 0.25, 0.5}, [] { return 0.5; }, [](double) { return MENU_RESULT_NONE; },
        [](double v) { return std::to_string(v); }, [](_MenuEntryDefinitionDiscreteSlider&) { return true; });
    // Options are kept sorted in ascending order, whatever order they were given in.
    EXPECT_EQ(plain->options, (std::vector<double>{0.25, 0.5, 1}));
    EXPECT_TRUE(plain->formatter);

    engine::RValue record = engine::RValue::record();
    record.struct_value().set("level", 0.9);
    auto on_struct = ME_field_discrete_slider("Level", record, "level", {0.5, 1},
                                              [](_MenuEntryDefinitionDiscreteSlider&) { return false; });
    auto struct_entry = on_struct->create_instance(nullptr);
    struct_entry->step(keys.controller, -100, -100, true, 0, 0, 400);
    // 0.9 snaps to 1, the nearer of 0.5 and 1, in a plain record as well.
    EXPECT_EQ(record.struct_value().get("level").to_real(), 1);
}
