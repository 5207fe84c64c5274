// The end-of-session link: the configured address with the participant's id and a blurred total score filled in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// `next_url` trimmed; nullopt when nothing is left. Every "{USER_ID}" becomes the user id percent-encoded as one
// URI component, every "{TOTAL_SCORE}" the total plus or minus a whole offset of at most
// trunc(`url_score_randomization`), drawn from the global generator (magnitude, then sign), written as a number
// ("12", "12.50"). Only the link is blurred; the menu shows the exact total.
std::optional<std::string> session_end_link(std::string_view next_url, std::string_view user_id, double total_score,
                                            double url_score_randomization);

}  // namespace qm
