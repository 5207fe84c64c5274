// Waiting on the personality-traits window with promises. At most one window waits for the participant at a
// time: asking for traits first closes every window still open (one left frozen after the last trial, or one
// still waiting, whose promise then never settles).
#pragma once

#include <memory>
#include <string>

#include "async/promise.h"
#include "trial/personality_traits.h"

namespace qm {

// Opens a traits window over `traits` once no other window is left (at once when there is none) and returns a
// promise fulfilled during the Play press of that window. The record is edited in place; the promise's value is a
// struct of its five values at the press (the caller keeps the record itself). Rejected with the error's text
// when the window cannot be made.
PromiseRef get_personality_traits_via_menu(std::shared_ptr<PersonalityTraits> traits, std::string menu_header_text);

// Sets `closing` on every traits window and returns a promise fulfilled (with undefined) in the first Step in
// which none is left; already fulfilled when there is none.
PromiseRef wait_close_all_personality_traits_menus();

}  // namespace qm
