/*
 * Checks session_end_link: a blank next URL gives no link; otherwise the URL is trimmed and every
 * {USER_ID} and {TOTAL_SCORE} is filled in, with the score shifted by a random whole offset
 * bounded by the last argument.
 */
#include "session/session_end_link.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/global_random.h"

namespace {

TEST(SessionEndLink, IsTrimmedAndFilledInOrAbsentWhenBlank) {
    struct Case {
        const char* next_url;
        const char* user_id;
        double total;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"", "u", 1, std::nullopt},
        {" \n\t\r ", "u", 1, std::nullopt},
        {"  https://x.test/?u={USER_ID}&again={USER_ID}&s={TOTAL_SCORE}\n", "user_7", 12,
         "https://x.test/?u=user_7&again=user_7&s=12"},
        {"https://x.test/{USER_ID}/{TOTAL_SCORE}", "a b&c/é", 12.5, "https://x.test/a%20b%26c%2F%C3%A9/12.50"},
        {"https://x.test/plain", "u", 3, "https://x.test/plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qm::session_end_link(c.next_url, c.user_id, c.total, 0), c.expected) << c.next_url;
}

TEST(SessionEndLink, TheScoreIsBlurredByAWholeOffsetOfAtMostTheTruncatedRandomization) {
    engine::random_set_seed(11);
    std::set<std::string> seen;
    // Randomization 2.9 truncates to 2, so a total of 10 lands on 8 to 12; 400 seeded draws reach
    // all five.
    for (int k = 0; k < 400; ++k) seen.insert(*qm::session_end_link("{TOTAL_SCORE}", "u", 10, 2.9));
    EXPECT_EQ(seen, (std::set<std::string>{"8", "9", "10", "11", "12"}));
}

}  // namespace
