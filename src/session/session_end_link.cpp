/*
 * Fills in the end-of-session link template: trims the configured address, puts in the encoded
 * user id, then puts in a total score moved by a random whole offset.
 */
#include "session/session_end_link.h"

#include <cmath>

#include "engine/global_random.h"
#include "engine/rvalue.h"
#include "engine/strings.h"
#include "session/url_path_segment.h"
#include "util/text_helpers.h"

namespace qm {

std::optional<std::string> session_end_link(std::string_view next_url, std::string_view user_id, double total_score,
                                            double url_score_randomization) {
    std::string link = string_trim(next_url);
    if (link.empty()) return std::nullopt;
    link = engine::string_replace_all(link, "{USER_ID}", url_encode_path_segment(user_id));
    // With a randomization of 5.7, trunc gives 5, so the offset is a whole number from 0 to 5 and
    // a total of 40 becomes anything from 35 to 45.
    const double magnitude = engine::irandom(std::trunc(url_score_randomization));
    const double sign = engine::irandom(1) == 0 ? 1 : -1;  // either with probability one half
    const double blurred = total_score + sign * magnitude;
    return engine::string_replace_all(link, "{TOTAL_SCORE}", engine::RValue(blurred).to_string());
}

}  // namespace qm
