/*
 * Defines the hook callables the header declares; a default-constructed function is empty until
 * start-up assigns it.
 */
#include "menus/menu_session_hooks.h"

namespace qm::menu_hooks {

std::function<PromiseRef(const std::string&, const std::vector<std::string>&, double, std::shared_ptr<Rng>,
                         std::shared_ptr<PersonalityTraits>)>
    server_session_start;
std::function<PromiseRef(const std::string&, const std::vector<std::string>&, std::shared_ptr<Rng>)>
    local_session_start;
std::function<PromiseRef(const std::string&)> user_get_total_score;

}  // namespace qm::menu_hooks
