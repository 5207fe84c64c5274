/*
 * Wraps an HTTP client object in an engine instance that talks to the research server and turns
 * each reply into a plain promise value. initialize must run before any request: it fixes the base
 * and api/game addresses and the Authorization header that every request except the connection
 * test sends. Submission and JSON reads come in pairs. The *_with_outcome form resolves with an
 * ApiOutcome record carrying both the value and a failure clause, and the plain form keeps only
 * the value. create_server_api makes the instance, initialises it and stores it in API.
 */
#include "session/obj_api.h"

#include <stdexcept>

#include "engine/base64.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "session/url_path_segment.h"
#include "trial/trial_data.h"
#include "util/logger.h"

namespace qm {

std::shared_ptr<obj_api> API;

namespace {

HttpResponse reply_of(const engine::RValue& value) { return HttpResponse::from_value(value); }

// The warning of a reply outside 2xx; true when the reply is usable.
bool accept_reply(const HttpResponse& reply) {
    if (reply.is_ok()) return true;
    log_warning("HTTP error: " + reply.status.to_string());
    return false;
}

// Why a reply outside 2xx is of no use, as a clause for a sentence: a failed transfer has the status 0.
std::string reply_failure(const HttpResponse& reply) {
    // A status that is not a number is reported like the failed-transfer status 0.
    if (!reply.status.is_numeric() || reply.status.to_real() == 0)
        return "no reply came from the server (HTTP status 0: the connection failed or was dropped)";
    return "the server answered with HTTP status " + reply.status.to_string();
}

// The operation without the outcome: what it resolves with is the outcome's value.
PromiseRef outcome_value(const PromiseRef& with_outcome) {
    // from_value of anything but a record gives an undefined value, so the plain form then
    // resolves undefined.
    return with_outcome->and_then([](const engine::RValue& outcome) { return ApiOutcome::from_value(outcome).value; });
}

}  // namespace

// The failure is stored even when it is empty, so from_value reads it back as "".
engine::RValue ApiOutcome::to_value() const {
    engine::RValue record = engine::RValue::record("ApiOutcome");
    record.struct_value().set("value", value);
    record.struct_value().set("failure", engine::RValue(failure));
    return record;
}

ApiOutcome ApiOutcome::from_value(const engine::RValue& record) {
    // A non-record becomes an outcome with an undefined value and no failure clause.
    if (!record.is_struct()) return {};
    const engine::RValue failure = record.struct_value().get("failure");
    return {record.struct_value().get("value"), failure.is_string() ? failure.string_value() : std::string()};
}

void obj_api::on_create() {
    base_url.clear();
    api_base_url.clear();
    // The client is a separate instance, destroyed by on_clean_up.
    http = engine::instance_get_as<obj_ko_http>(http_create());
    headers = engine::RValue::record();
}

void obj_api::on_clean_up() {
    // Requests still in flight are never answered once their client is gone.
    if (http && http->exists()) engine::instance_destroy(*http);
    http.reset();
}

void obj_api::initialize(const std::string& base, std::string_view username, std::string_view password) {
    base_url = base;
    // With a base ending in "/", this is the base followed by "api/game"; without the slash the
    // two run together.
    api_base_url = base_url + "api/game";
    std::string credentials(username);
    credentials += ':';
    // The user name and password are joined by one colon before base64 encoding, as Basic
    // authentication expects.
    credentials += password;
    // The credentials live on only inside this header value.
    headers.struct_value().set("Authorization", engine::RValue("Basic " + engine::base64_encode(credentials)));
}

PromiseRef obj_api::test_connection() {
    return http->get(base_url)->and_then([](const engine::RValue& value) {
        const HttpResponse reply = reply_of(value);
        // Besides a 2xx status, gm_status must be the number 0; a non-numeric gm_status fails the
        // test.
        return engine::RValue(reply.is_ok() && reply.gm_status.is_numeric() && reply.gm_status.to_real() == 0);
    });
}

PromiseRef obj_api::trial_submit(const engine::RValue& trial_data) {
    return outcome_value(trial_submit_with_outcome(trial_data));
}

PromiseRef obj_api::trial_submit_with_outcome(const engine::RValue& trial_data) {
    return http->post_json(api_base_url + "/trials", trial_data, headers)->and_then([](const engine::RValue& value) {
        const HttpResponse reply = reply_of(value);
        const bool accepted = accept_reply(reply);
        // accept_reply has already logged the warning; an accepted reply carries an empty failure
        // clause.
        return ApiOutcome{engine::RValue(accepted), accepted ? std::string() : reply_failure(reply)}.to_value();
    });
}

PromiseRef obj_api::trial_submit(const TrialData& trial_data) { return trial_submit(trial_data_to_value(trial_data)); }

PromiseRef obj_api::get_json(const std::string& url) { return outcome_value(get_json_with_outcome(url)); }

PromiseRef obj_api::get_json_with_outcome(const std::string& url) {
    return http->get(url, headers)->and_then([](const engine::RValue& value) {
        const HttpResponse reply = reply_of(value);
        if (!accept_reply(reply)) return ApiOutcome{{}, reply_failure(reply)}.to_value();
        engine::RValue parsed = reply.json();
        // A 2xx body that does not parse gets its own clause and no HTTP warning.
        if (parsed.is_undefined()) return ApiOutcome{{}, "the server's reply is not JSON"}.to_value();
        return ApiOutcome{std::move(parsed), {}}.to_value();
    });
}

PromiseRef obj_api::user_get_submitted_levels(std::string_view user_id) {
    return outcome_value(user_get_submitted_levels_with_outcome(user_id));
}

PromiseRef obj_api::user_get_submitted_levels_with_outcome(std::string_view user_id) {
    // The user id goes through url_encode_path_segment before becoming the last path segment.
    return get_json_with_outcome(api_base_url + "/levelsPerUser/" + url_encode_path_segment(user_id));
}

PromiseRef obj_api::user_get_submitted_trials(std::string_view user_id, const std::vector<std::string>& fields) {
    std::string query;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Field names are joined unencoded: ["a", "b"] gives "?fields=a,b", and an empty list
        // gives "?fields=".
        if (i > 0) query += ',';
        query += fields[i];
    }
    return get_json(api_base_url + "/trialsPerUser/" + url_encode_path_segment(user_id) + "?fields=" + query);
}

PromiseRef obj_api::user_get_total_score(std::string_view user_id) {
    return http->get(api_base_url + "/totalScorePerUser/" + url_encode_path_segment(user_id), headers)
        ->and_then([](const engine::RValue& value) {
            const HttpResponse reply = reply_of(value);
            // A failed reply resolves undefined rather than rejecting.
            if (!accept_reply(reply)) return engine::RValue();
            const engine::RValue parsed = reply.json();
            if (!parsed.is_struct() || !parsed.struct_value().has("total_score")) {
                // Becomes the rejection of the returned promise.
                throw std::runtime_error("The server's total score reply is not an object holding total_score.");
            }
            // The value is passed on as it is, whatever its type.
            return parsed.struct_value().get("total_score");
        });
}

PromiseRef obj_api::user_exists(std::string_view user_id) {
    return http->get(api_base_url + "/userExists/" + url_encode_path_segment(user_id), headers)
        ->and_then([](const engine::RValue& value) {
            const HttpResponse reply = reply_of(value);
            if (!accept_reply(reply)) return engine::RValue();
            const engine::RValue& body = reply.text();
            // Any other body, such as "0" or "1" followed by a newline, resolves false.
            return engine::RValue(body.is_string() && body.string_value() == "1");
        });
}

void register_obj_api() { engine::object_register<obj_api>(engine::obj::obj_api); }

std::shared_ptr<obj_api> create_server_api(const std::string& base_url, std::string_view username,
                                           std::string_view password) {
    // Each call makes a new instance and replaces API; this function does not destroy the earlier
    // one.
    API = engine::instance_create_depth_as<obj_api>(0, 0, 0, engine::obj::obj_api);
    API->initialize(base_url, username, password);
    return API;
}

}  // namespace qm
