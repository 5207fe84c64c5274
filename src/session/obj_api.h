// The server API client: the program's only route to the research server. Each request operation sends one
// request and returns a promise of the interpreted reply. Replies outside 2xx (failed transfers included) log
// "HTTP error: <status>" and resolve false (trial_submit) or undefined (the reading operations); the connection
// test logs nothing. Only user_get_total_score can reject: a 2xx reply that is not an object with total_score.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "async/http_client.h"
#include "async/promise.h"
#include "engine/instance.h"
#include "engine/rvalue.h"

namespace qm {

struct TrialData;

// What a request came to, for a caller that must say why it failed: the interpreted reply, as the operation without
// the outcome resolves with it, and why the request failed ("" when it did not), as a clause such as "the server
// answered with HTTP status 500". Passed through promises as a value (type name "ApiOutcome").
struct ApiOutcome {
    engine::RValue value;
    std::string failure;

    engine::RValue to_value() const;
    static ApiOutcome from_value(const engine::RValue& record);
};

class obj_api : public engine::Instance {
public:
    void on_create() override;
    void on_clean_up() override;

    // Sets base_url (given with its trailing "/"), api_base_url and the Authorization header.
    void initialize(const std::string& base_url, std::string_view username, std::string_view password);

    // GET on base_url without the client's headers: true when the reply is 2xx with a completed transfer.
    PromiseRef test_connection();
    // POSTs the record as JSON to ".../trials": true on any 2xx reply.
    PromiseRef trial_submit(const engine::RValue& trial_data);
    PromiseRef trial_submit(const TrialData& trial_data);
    // The same submission as an ApiOutcome: true, or false with why the record was not accepted.
    PromiseRef trial_submit_with_outcome(const engine::RValue& trial_data);
    // The parsed JSON array of level file names, or undefined.
    PromiseRef user_get_submitted_levels(std::string_view user_id);
    // The same as an ApiOutcome: the parsed reply, or undefined with why there is none (the status of a failed
    // request, or a body that is not JSON).
    PromiseRef user_get_submitted_levels_with_outcome(std::string_view user_id);
    // The parsed JSON array of trial records cut down to the fields, or undefined.
    PromiseRef user_get_submitted_trials(std::string_view user_id, const std::vector<std::string>& fields);
    // The number total_score, or undefined; rejects on a 2xx reply that is not an object holding total_score.
    PromiseRef user_get_total_score(std::string_view user_id);
    // True when the body is exactly "1", false for another body, undefined for a failed reply.
    PromiseRef user_exists(std::string_view user_id);

    std::string base_url;
    std::string api_base_url;
    engine::RValue headers = engine::RValue::record();  // one field, Authorization, after initialize
    std::shared_ptr<obj_ko_http> http;

private:
    PromiseRef get_json(const std::string& url);
    PromiseRef get_json_with_outcome(const std::string& url);
};

// The client of this run, made by start-up.
extern std::shared_ptr<obj_api> API;

void register_obj_api();
// Creates the client (persistent, at depth 0) and initialises it; it becomes API.
std::shared_ptr<obj_api> create_server_api(const std::string& base_url, std::string_view username,
                                           std::string_view password);

}  // namespace qm
