/*
 * Wraps the traits window in promises. A request first closes any open windows and waits until
 * none remain, then creates a new window whose done callback fulfils the promise with the record
 * converted to a value. Closing goes through each window's closing flag, and the wait checks the
 * instance count until it reaches zero.
 */
#include "menus/personality_traits_via_menu.h"

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "menus/obj_personality_traits_menu.h"
#include "trial/waiters.h"

namespace qm {

PromiseRef get_personality_traits_via_menu(std::shared_ptr<PersonalityTraits> traits, std::string menu_header_text) {
    return wait_close_all_personality_traits_menus()->and_then(
        [traits = std::move(traits), header = std::move(menu_header_text)](const engine::RValue&) -> PromiseResult {
            return Promise::create([traits, header](const Resolver& resolve, const Resolver&) {
                auto window = engine::instance_create_depth_as<obj_personality_traits_menu>(
                    0, 0, 0, engine::obj::obj_personality_traits_menu);
                // The resolver lives only in the done callback, so the promise settles when Play
                // is pressed; a window closed before that leaves it pending.
                window->initialize(traits, header, [resolve](const std::shared_ptr<PersonalityTraits>& edited) {
                    resolve(personality_traits_to_value(*edited));
                });
            });
        });
}

PromiseRef wait_close_all_personality_traits_menus() {
    if (engine::instance_number(engine::obj::obj_personality_traits_menu) == 0) return promise_resolve();
    engine::with_instances(engine::obj::obj_personality_traits_menu, [](engine::Instance& window) {
        if (auto* w = dynamic_cast<obj_personality_traits_menu*>(&window)) w->closing = true;
    });
    return wait_condition([] { return engine::instance_number(engine::obj::obj_personality_traits_menu) == 0; });
}

}  // namespace qm
