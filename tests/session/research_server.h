// A loopback research server for the session tests: users, their submitted trials and levels, the total score,
// and switches that make a request fail.
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/json.h"
#include "engine/rvalue.h"

namespace qm::test {

class ResearchServer {
public:
    ResearchServer() {
        server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("up", "text/plain"); });
        server.Get(R"(/api/game/userExists/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_content(users.count(req.matches[1]) ? "1" : "0", "text/plain");
        });
        server.Get(R"(/api/game/totalScorePerUser/(.*))", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_content(total_score_body.empty()
                                ? "{\"total_score\": " + engine::json_real_text(total_score) + "}"
                                : total_score_body,
                            "application/json");
        });
        server.Get(R"(/api/game/levelsPerUser/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++level_requests;
            if (fail_levels) {
                res.status = 500;
                return;
            }
            if (!levels_body.empty()) {
                res.set_content(levels_body, "application/json");
                return;
            }
            engine::RValue list = engine::RValue::array();
            for (const std::string& name : submitted[req.matches[1]]) list.array_value().push_back(engine::RValue(name));
            res.set_content(engine::json_stringify(list), "application/json");
        });
        server.Post("/api/game/trials", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++submissions;
            if (refuse_submissions) {
                res.status = 500;
                return;
            }
            const engine::RValue record = engine::json_parse(req.body);
            posted.push_back(record);
            const engine::RValue user = record.struct_value().get("user_id");
            const engine::RValue info = record.struct_value().get("level_info");
            submitted[user.to_string()].push_back(info.struct_value().get("filename").to_string());
            res.status = 201;
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ResearchServer() {
        server.stop();
        thread.join();
    }
    ResearchServer(const ResearchServer&) = delete;
    ResearchServer& operator=(const ResearchServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    // The records posted so far, as the server parsed them.
    std::vector<engine::RValue> posted_records() {
        std::lock_guard lock(mutex);
        return posted;
    }

    std::mutex mutex;
    std::set<std::string> users;
    std::map<std::string, std::vector<std::string>> submitted;  // level names per user, as the server reports them
    double total_score = 0;
    bool fail_levels = false;
    std::string levels_body;       // when not empty, the levels reply's body as it is
    std::string total_score_body;  // when not empty, the total score reply's body as it is
    bool refuse_submissions = false;
    int level_requests = 0;
    int submissions = 0;  // records posted, refused ones included

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::vector<engine::RValue> posted;
};

}  // namespace qm::test
