/*
 * Sends HTTP requests through the engine's transport and routes each async HTTP event back to the
 * request that caused it, matching them by the transport's request id. Every get and post variant
 * builds a header map and passes it to one of two `request` overloads. The callback overload
 * stores the callback in `_req_callbacks` under the id. The promise overload returns a promise
 * whose executor stores a callback that resolves it. `on_async_http` then finds the entry, skips
 * in-progress events, removes the entry and passes it an `HttpResponse`. A send the transport
 * refuses (negative id) is answered at once and never enters the map.
 */
#include "async/http_client.h"

#include "engine/http/http_transport.h"
#include "engine/instance_registry.h"
#include "engine/json.h"
#include "engine/object_table.h"

namespace qm {

using engine::DsMap;
using engine::RValue;

namespace {

// A string is used as it is; any other key or value, such as a number, becomes its string form.
std::string header_text(const RValue& value) { return value.is_string() ? value.string_value() : value.to_string(); }

engine::HttpHeaderList header_list(const DsMap& map) {
    engine::HttpHeaderList list;
    // Each map entry becomes one name and value pair for the transport, in the map's iteration
    // order.
    for (const auto& [key, value] : map.entries()) list.emplace_back(header_text(key), header_text(value));
    return list;
}

}  // namespace

DsMap obj_ko_http::_create_headers_map(const RValue& headers) {
    DsMap map;
    // Any non-struct value, undefined included, leaves the map empty.
    if (headers.is_struct())
        for (const auto& [name, value] : headers.struct_value().fields()) map.set(RValue(name), value);
    return map;
}

int64_t obj_ko_http::send(std::string_view url, std::string_view method, std::string_view body,
                          const DsMap& header_map) {
    return engine::http_request(url, method, header_list(header_map), body);
}

HttpResponse obj_ko_http::refused_response(std::string_view url) {
    // HTTP code 0, the URL echoed, an empty header record, an empty body and transfer status -1.
    // `is_ok` is false, so callers handle it like any failed transfer.
    return HttpResponse(RValue(0), RValue(std::string(url)), RValue::record(), RValue(""), RValue(-1));
}

void obj_ko_http::request(std::string_view url, std::string_view method, std::string_view body,
                          const DsMap& header_map, Callback callback) {
    const int64_t id = send(url, method, body, header_map);
    if (id < 0) {
        // Nothing was sent and no reply will come: answered now so no caller waits forever.
        if (callback) callback(refused_response(url));
        return;
    }
    // The reply event carrying this id finds the callback here in `on_async_http`.
    _req_callbacks[id] = std::move(callback);
}

PromiseRef obj_ko_http::request(std::string_view url, std::string_view method, std::string_view body,
                                const DsMap& header_map) {
    const int64_t req_id = send(url, method, body, header_map);
    // A refused request still gives a fulfilled promise, never a rejected one; in delayed mode it
    // stays pending until the next Step.
    if (req_id < 0) return promise_resolve(refused_response(url).to_value());
    // Only the instance id is captured, not `this`; the executor looks the client up again when it
    // runs.
    const engine::InstanceId http = id();
    // The executor finds the client by id: when the client is gone by then, the promise stays pending.
    return Promise::create([http, req_id](const Resolver& resolve, const Resolver&) {
        auto client = engine::instance_get_as<obj_ko_http>(http);
        if (!client) return;
        // The captured resolver keeps the promise alive until the reply arrives. The response
        // reaches the promise as a struct value.
        client->_req_callbacks[req_id] = [resolve](const HttpResponse& response) { resolve(response.to_value()); };
    });
}

PromiseRef obj_ko_http::request(std::string_view url, std::string_view method, std::string_view body,
                                const RValue& headers) {
    return request(url, method, body, _create_headers_map(headers));
}

PromiseRef obj_ko_http::get(std::string_view url, const RValue& headers) {
    return request(url, "GET", "", _create_headers_map(headers));
}

PromiseRef obj_ko_http::get(std::string_view url, const DsMap& headers) {
    const DsMap copy = headers;
    return request(url, "GET", "", copy);
}

void obj_ko_http::get(std::string_view url, const RValue& headers, Callback callback) {
    request(url, "GET", "", _create_headers_map(headers), std::move(callback));
}

PromiseRef obj_ko_http::post_string(std::string_view url, std::string_view body, const RValue& headers) {
    DsMap map = _create_headers_map(headers);
    // Set after the caller's headers are copied, so it replaces a caller's header only when the
    // name is spelled exactly "Content-Type".
    map.set(RValue("Content-Type"), RValue("text/plain"));
    return request(url, "POST", body, map);
}

void obj_ko_http::post_string(std::string_view url, std::string_view body, const RValue& headers,
                              Callback callback) {
    DsMap map = _create_headers_map(headers);
    map.set(RValue("Content-Type"), RValue("text/plain"));
    request(url, "POST", body, map, std::move(callback));
}

PromiseRef obj_ko_http::post_json(std::string_view url, const RValue& data, const RValue& headers) {
    DsMap map = _create_headers_map(headers);
    map.set(RValue("Content-Type"), RValue("application/json"));
    // The body is `data` turned into JSON text.
    return request(url, "POST", engine::json_stringify(data), map);
}

void obj_ko_http::post_json(std::string_view url, const RValue& data, const RValue& headers, Callback callback) {
    DsMap map = _create_headers_map(headers);
    map.set(RValue("Content-Type"), RValue("application/json"));
    request(url, "POST", engine::json_stringify(data), map, std::move(callback));
}

void obj_ko_http::on_async_http(const RValue& async_load) {
    // The base handler runs first for every event, including ones this client ignores.
    Instance::on_async_http(async_load);
    if (!async_load.is_struct()) return;
    const engine::Struct& load = async_load.struct_value();
    const RValue id_value = load.get("id");
    // A non-numeric id means the event cannot belong to any request here.
    if (!id_value.is_numeric()) return;
    // The id arrives as a real and is truncated to an integer key, so 7.0 looks up request 7.
    auto it = _req_callbacks.find(static_cast<int64_t>(id_value.to_real()));
    if (it == _req_callbacks.end()) return;  // another client's reply
    const RValue status = load.get("status");
    // A positive status leaves the entry in the map, so a later event for the same id with status
    // 0 or negative still reaches the callback.
    if (status.is_numeric() && status.to_real() > 0) return;  // still in progress
    // Removed before the call: code inside it (the next request of a chain) finds the map without it.
    Callback callback = std::move(it->second);
    _req_callbacks.erase(it);
    // Built as a fresh record, so a missing or non-struct `response_headers` gives an empty header
    // record.
    RValue headers = RValue::record();
    const RValue source = load.get("response_headers");
    if (source.is_struct())
        for (const auto& [name, value] : source.struct_value().fields()) headers.struct_value().set(name, value);
    // The event's `http_status` becomes the response's `status`, and the event's `status` becomes
    // its `gm_status`.
    const HttpResponse response(load.get("http_status"), load.get("url"), headers, load.get("result"), status);
    if (callback) callback(response);
}

std::vector<int64_t> obj_ko_http::pending_request_ids() const {
    std::vector<int64_t> ids;
    // Ids come out in ascending order, because the map is ordered by key.
    for (const auto& [id, callback] : _req_callbacks) ids.push_back(id);
    return ids;
}

void obj_ko_http::on_clean_up() {
    Instance::on_clean_up();
    // Pending requests are dropped: their callbacks never run and their promises stay pending.
    _req_callbacks.clear();
}

engine::InstanceId http_create() {
    constexpr engine::ObjectIndex object = engine::obj::obj_ko_http;
    // The factory is registered only the first time a client is created.
    if (!engine::object_info(object).factory) engine::object_register<obj_ko_http>(object);
    auto client = engine::instance_create(0, 0, 0, object);
    client->persistent = true;
    return client->id();
}

}  // namespace qm
