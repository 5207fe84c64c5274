// The callables that value entries are given: getters, setters and formatters. Values are
// dynamic (a check box may read a bool or a number, a choice any value), so getters and setters speak in
// RValues; a callback or setter answers with the MenuResult that the entry passes on.
#pragma once

#include <functional>
#include <string>

#include "engine/rvalue.h"
#include "menu/menu_entry_common.h"
#include "menu/menu_types.h"

namespace qm {

// MenuCallback, an entry's action, comes with the entry types' common header.
// Reads the value an entry shows.
using MenuGetter = std::function<engine::RValue()>;
// Stores a value the entry picked.
using MenuSetter = std::function<MenuResult(const engine::RValue& value)>;
// The text shown for a value, in the text kit's markup.
using MenuFormatter = std::function<std::string(const engine::RValue& value)>;
// A choice entry's formatter: the value and its index among the choices (-1 when absent); the dropdown passes
// an undefined index.
using MenuChoiceFormatter = std::function<std::string(const engine::RValue& value, const engine::RValue& index)>;

}  // namespace qm
