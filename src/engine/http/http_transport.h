// Asynchronous HTTP requests. Transfers run on libcurl's multi interface, driven from the frame: each frame's
// async HTTP phase advances them without blocking and delivers every finished reply, as an `async_load` struct,
// to the Async HTTP handler of every instance. The reply fields are "id", "status" (0 done with a body; negative
// when the transfer failed or the body was empty), "http_status", "url", "response_headers" (a struct) and
// "result" (the body); a failed transfer also carries "error", the transport's reason.
//
// Certificates are verified, only http and https are spoken (redirects included), connects and whole transfers
// have time-outs, and request headers are never written anywhere but onto the wire. Connections are kept alive and
// reused, but a request is never sent twice: when a reused connection dies before the reply, the request fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/rvalue.h"

namespace engine {

using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// Starts a request and returns its id (unique within the run, from 0 up), or -1 when it is refused: a URL that
// does not begin with "http://" or "https://", or a URL or header holding a line break. Nothing is sent then and
// no reply ever comes for it.
int64_t http_request(std::string_view url, std::string_view method, const HttpHeaderList& headers,
                     std::string_view body);

struct HttpTimeouts {
    long connect_ms = 10000;
    long total_ms = 30000;
};
// Applies to requests started afterwards.
void http_set_timeouts(HttpTimeouts timeouts);
HttpTimeouts http_get_timeouts();

// Number of requests started and not yet delivered.
std::size_t http_pending_count();
// Advances the transfers without blocking and returns the replies that finished, in the order they finished.
std::vector<RValue> http_collect_replies();
// The frame's async HTTP phase: collects the finished replies and hands each, in turn, to the Async HTTP handler
// of every instance in frame order.
void http_async_phase();
// Blocks until a transfer makes progress or the time passes (tools and tests that drive frames themselves).
void http_wait(int timeout_ms);

}  // namespace engine
