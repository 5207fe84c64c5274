// The HTTP client object: sends requests through the engine's transport and delivers each finished reply, as an
// `HttpResponse`, to the callback given with the request or to the promise the request returns. A request never
// rejects its promise: failed transfers and HTTP error codes fulfil it too, and callers test `is_ok` and
// `gm_status`. The promise's value is the response as a struct value (`HttpResponse::from_value` reads it).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "async/http_response.h"
#include "async/promise.h"
#include "engine/ds_map.h"
#include "engine/instance.h"
#include "engine/rvalue.h"

namespace qm {

class obj_ko_http : public engine::Instance {
public:
    using Callback = std::function<void(const HttpResponse& response)>;

    // Headers come as undefined (none), a struct (field names are header names) or the caller's map, which is
    // copied and never changed.
    PromiseRef get(std::string_view url, const engine::RValue& headers = {});
    PromiseRef get(std::string_view url, const engine::DsMap& headers);
    void get(std::string_view url, const engine::RValue& headers, Callback callback);

    // "Content-Type: text/plain", replacing a header of exactly that name from the caller's headers.
    PromiseRef post_string(std::string_view url, std::string_view body, const engine::RValue& headers = {});
    void post_string(std::string_view url, std::string_view body, const engine::RValue& headers, Callback callback);

    // The data's JSON text with "Content-Type: application/json".
    PromiseRef post_json(std::string_view url, const engine::RValue& data, const engine::RValue& headers = {});
    void post_json(std::string_view url, const engine::RValue& data, const engine::RValue& headers, Callback callback);

    // One request with the given header map, sent as it is. A URL the transport refuses (not http or https) is
    // answered at once with a failed response (status 0, `gm_status` -1).
    PromiseRef request(std::string_view url, std::string_view method, std::string_view body,
                       const engine::DsMap& header_map);
    void request(std::string_view url, std::string_view method, std::string_view body,
                 const engine::DsMap& header_map, Callback callback);
    // The same with headers as undefined or a struct.
    PromiseRef request(std::string_view url, std::string_view method, std::string_view body,
                       const engine::RValue& headers);

    // A new map holding the given headers (undefined: empty; a struct: its fields).
    static engine::DsMap _create_headers_map(const engine::RValue& headers = {});

    // Requests waiting for their reply.
    std::size_t pending_requests() const { return _req_callbacks.size(); }
    std::vector<int64_t> pending_request_ids() const;

    void on_async_http(const engine::RValue& async_load) override;
    void on_clean_up() override;

private:
    // Starts the request; the id, or -1 when refused.
    static int64_t send(std::string_view url, std::string_view method, std::string_view body,
                        const engine::DsMap& header_map);
    static HttpResponse refused_response(std::string_view url);

    // Request id to the callable that receives its response.
    std::map<int64_t, Callback> _req_callbacks;
};

// Creates a client instance at (0, 0), depth 0. It is persistent: requests outlive room changes.
engine::InstanceId http_create();

}  // namespace qm
