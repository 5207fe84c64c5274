/*
 * Tests HttpResponse on its own, with no network. is_ok holds only for statuses 200 to 299, and a
 * default-made response has every field undefined. text and json read the result body, with json
 * giving undefined for empty, invalid or undefined bodies. to_value and from_value carry the
 * fields through a record named HttpResponse and back.
 */
#include <gtest/gtest.h>

#include "async/http_response.h"

namespace {

using engine::RValue;
using qm::HttpResponse;

// Builds a response that varies only in status, with URL "u", empty headers, an empty body and
// gm_status 0.
HttpResponse with_status(const RValue& status) { return HttpResponse(status, "u", RValue::record(), "", 0); }

TEST(HttpResponse, IsOkOnlyForTwoHundreds) {
    const std::pair<double, bool> cases[] = {{199, false}, {200, true}, {299, true}, {300, false}, {304, false},
                                             {404, false}, {0, false}};
    // For example, 199 and 300 fall just outside the range and are not ok, and 0 is not ok either.
    for (auto [status, ok] : cases) EXPECT_EQ(with_status(status).is_ok(), ok) << status;
    HttpResponse empty;
    EXPECT_FALSE(empty.is_ok());
    EXPECT_TRUE(empty.status.is_undefined());
    EXPECT_TRUE(empty.result.is_undefined());
    EXPECT_TRUE(empty.gm_status.is_undefined());
}

TEST(HttpResponse, TextAndJson) {
    HttpResponse r(200, "u", RValue::record(), "{ \"total_score\": 12 }", 0);
    EXPECT_EQ(r.text().string_value(), "{ \"total_score\": 12 }");
    const RValue parsed = r.json();
    ASSERT_TRUE(parsed.is_struct());
    EXPECT_EQ(parsed.struct_value().get("total_score").to_real(), 12);
    for (const RValue& body : {RValue(""), RValue("not json"), RValue()})
        EXPECT_TRUE(HttpResponse(200, "u", RValue::record(), body, -1).json().is_undefined());
}

TEST(HttpResponse, RoundTripsThroughAValue) {
    HttpResponse r(404, "http://x/", RValue::record(), "missing", 0);
    const RValue value = r.to_value();
    EXPECT_EQ(value.struct_value().constructor_name(), "HttpResponse");
    HttpResponse back = HttpResponse::from_value(value);
    EXPECT_EQ(back.status.to_real(), 404);
    EXPECT_EQ(back.url.string_value(), "http://x/");
    EXPECT_EQ(back.result.string_value(), "missing");
    EXPECT_EQ(back.gm_status.to_real(), 0);
    EXPECT_FALSE(back.is_ok());
}

}  // namespace
