// One finished HTTP exchange: the HTTP code, the URL, the response headers, the body and the transfer status.
// `status` is the server's code (200, 404, ...); `gm_status` is the transfer's: 0 completed with a body, negative
// when the transfer failed or the body was empty. A failed transfer is a response like any other.
#pragma once

#include "engine/rvalue.h"

namespace qm {

struct HttpResponse {
    HttpResponse() = default;
    HttpResponse(engine::RValue status, engine::RValue url, engine::RValue headers, engine::RValue result,
                 engine::RValue gm_status)
        : status(std::move(status)),
          url(std::move(url)),
          headers(std::move(headers)),
          result(std::move(result)),
          gm_status(std::move(gm_status)) {}

    engine::RValue status;     // real: the HTTP code
    engine::RValue url;        // string
    engine::RValue headers;    // struct: one field per response header
    engine::RValue result;     // the body as text
    engine::RValue gm_status;  // real: the transfer status

    // 200 <= status < 300.
    bool is_ok() const;
    const engine::RValue& text() const { return result; }
    // The body read as JSON (a struct for an object, an array for an array); undefined when it does not parse.
    engine::RValue json() const;

    // The response as a struct value, for code that passes it through promises (type name "HttpResponse").
    engine::RValue to_value() const;
    // Back from such a value; fields that are missing stay undefined.
    static HttpResponse from_value(const engine::RValue& value);
};

}  // namespace qm
