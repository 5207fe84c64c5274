/*
 * Reads and converts a finished response. `is_ok` and `json` interpret the HTTP code and the body.
 * `to_value` and `from_value` round-trip the five fields through a struct named "HttpResponse", so
 * a response can travel as a promise's value.
 */
#include "async/http_response.h"

#include "engine/compare.h"
#include "engine/json.h"

namespace qm {

using engine::RValue;

bool HttpResponse::is_ok() const {
    if (!status.is_numeric()) return false;
    const double code = status.to_real();
    // Uses the engine's comparisons on the real code: 200 and 299 are ok, 300 is not.
    return engine::ge(code, 200) && engine::lt(code, 300);
}

RValue HttpResponse::json() const {
    // A non-string body gives undefined without any attempt to parse it.
    if (!result.is_string()) return {};
    try {
        return engine::json_parse(result.string_value());
    } catch (const engine::PlatformError&) {
        return {};
    }
}

RValue HttpResponse::to_value() const {
    RValue record = RValue::record("HttpResponse");
    engine::Struct& s = record.struct_value();
    s.set("status", status);
    s.set("url", url);
    s.set("headers", headers);
    s.set("result", result);
    s.set("gm_status", gm_status);
    return record;
}

HttpResponse HttpResponse::from_value(const RValue& value) {
    // A non-struct value gives a default response with every field undefined.
    if (!value.is_struct()) return {};
    const engine::Struct& s = value.struct_value();
    return HttpResponse(s.get("status"), s.get("url"), s.get("headers"), s.get("result"), s.get("gm_status"));
}

}  // namespace qm
