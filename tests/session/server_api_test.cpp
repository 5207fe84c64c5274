// The server API client and the total score of submitted levels against a loopback server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/base64.h"
#include "engine/http/http_transport.h"
#include "engine/instance_registry.h"
#include "engine/json.h"
#include "log_capture.h"
#include "session/obj_api.h"
#include "session/submitted_levels_score.h"
#include "session/url_path_segment.h"

namespace {

using engine::RValue;
using qm::PromiseRef;
using qm::PromiseState;
using qm::test::LogCapture;
using Clock = std::chrono::steady_clock;

// One request as the server saw it before routing; the header value is empty both when it is
// absent and when it is sent empty, so has_authorization tells the two apart.
struct SeenRequest {
    std::string method;
    std::string target;  // as sent, before any decoding
    bool has_authorization = false;
    std::string authorization;
};

// Runs a loopback httplib server on its own thread whose routes pick a canned reply from the id in
// the path, and records every request in a pre-routing hook; seen and posted_body are written on
// the server thread and read by the test, hence the mutex.
class ServerApiTest : public ::testing::Test {
protected:
    // The API object is registered here, before create_server_api runs at the end of SetUp.
    void SetUp() override {
        qm::register_obj_api();
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex);
            // The target is kept exactly as sent, so tests compare the client's percent-encoding
            // byte for byte.
            seen.push_back({req.method, req.target, req.has_header("Authorization"),
                            req.get_header_value("Authorization")});
            // Returning Unhandled lets routing go on to the handlers below, so requests are
            // recorded even for paths with no route, such as the 404 case of the connection test.
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("up", "text/plain"); });
        // A 200 reply with no body, used to show that the connection test needs content and not
        // only a 2xx status.
        server.Get("/empty/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        server.Get(R"(/api/game/userExists/(.*))", [](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.matches[1];
            // A 404 whose body is "1" shows that the client checks the status before it reads the
            // body: the test expects undefined, not true.
            if (id == "gone") {
                res.status = 404;
                res.set_content("1", "text/plain");
                return;
            }
            // Any other id, such as "newline", gets "1" followed by a newline, which the client
            // must not count as existing.
            const std::string body = id == "yes" ? "1" : id == "no" ? "0" : id == "word" ? "true" : "1\n";
            res.set_content(body, "text/plain");
        });
        server.Get(R"(/api/game/totalScorePerUser/(.*))", [](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.matches[1];
            // "down" gets 503 with an empty body; the ids not listed, such as "none", get 200 with
            // an empty body, which the client rejects.
            if (id == "down") res.status = 503;
            const std::string body = id == "half" ? R"({"total_score": 12.5, "other": 1})"
                                     : id == "array" ? "[12]"
                                     : id == "other" ? R"({"score": 3})"
                                     : id == "text" ? "twelve"
                                                    : "";
            if (!body.empty()) res.set_content(body, "application/json");
        });
        // In the raw string the JSON escape turns "levels\\b.txt" into one backslash after
        // parsing; "down" sends the same list with status 500, and the client must still report
        // failure.
        server.Get(R"(/api/game/levelsPerUser/(.*))", [](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.matches[1];
            if (id == "down") res.status = 500;
            res.set_content(id == "bad" ? "not json" : R"(["levels/a.txt", "levels\\b.txt"])", "application/json");
        });
        // Replies with whatever trials_reply holds at the time, so a test sets that string before
        // calling; "down" gets 502 with no body.
        server.Get(R"(/api/game/trialsPerUser/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.matches[1] == "down") {
                res.status = 502;
                return;
            }
            res.set_content(trials_reply, "application/json");
        });
        server.Post("/api/game/trials", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                posted_body = req.body;  // the body is read after pre-routing
            }
            // Any body containing "refuse" gets 400 and everything else gets 201; the reply text
            // is the same either way, so only the status can decide the result.
            res.status = req.body.find("refuse") != std::string::npos ? 400 : 201;
            res.set_content("anything", "text/plain");
        });
        // Each connection serves one request, so every call in a test arrives on its own
        // connection.
        server.set_keep_alive_max_count(1);
        // Binds a free port chosen by the system; a failed bind returns a value that is not
        // positive, which stops SetUp.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind blocks, so it runs on a separate thread, and the loop below waits
        // until the server accepts connections.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The password holds a space, a colon and a non-ASCII letter, so the test of the Basic
        // header checks that the user:password text is encoded whole, without escaping.
        qm::create_server_api(base(), "ren", "pa ss:é");
        ASSERT_TRUE(qm::API);
    }
    void TearDown() override {
        // Destroys the API instance only if it still exists, then clears the global reference so
        // the next SetUp starts without one.
        if (qm::API && qm::API->exists()) engine::instance_destroy(*qm::API);
        qm::API.reset();
        server.stop();
        thread.join();
        // Restores the default timeouts that the unreachable-server test changes.
        engine::http_set_timeouts({});
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    // Runs async HTTP phases until the promise settles; false when it does not within the limit.
    static bool wait(const PromiseRef& p, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // Polls in short slices: each pass waits up to 20 for network activity and then runs one
        // async phase, so settling the promise depends on this loop and on nothing else.
        const auto end = Clock::now() + limit;
        while (p->state() == PromiseState::pending) {
            if (Clock::now() > end) return false;
            engine::http_wait(20);
            engine::http_async_phase();
        }
        return true;
    }
    // The fulfilled value; fails the test when the promise does not fulfil.
    static RValue value_of(const PromiseRef& p) {
        EXPECT_TRUE(wait(p));
        EXPECT_EQ(p->state(), PromiseState::fulfilled);
        // Returns an undefined value when the promise did not fulfil, so the caller's checks fail
        // instead of reading a value that is not there.
        return p->state() == PromiseState::fulfilled ? p->value() : RValue();
    }
    SeenRequest last_seen() {
        std::lock_guard lock(mutex);
        // A default request with empty fields when nothing has been recorded yet.
        return seen.empty() ? SeenRequest{} : seen.back();
    }
    // Binds a loopback socket to port 0 so the system assigns a free port, reads that port back,
    // and closes the socket, leaving no listener there for the unreachable-server test.
    static int closed_port() {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        close(s);
        return ntohs(addr.sin_port);
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::vector<SeenRequest> seen;
    std::string trials_reply = "[]";
    std::string posted_body;
};

// Letters, digits and "-._~" pass through, and ".." stays as it is because it has only dots; every
// other byte, each byte of a UTF-8 letter included, becomes %XX, so "é" gives the two escapes of
// its two bytes.
TEST(UrlPathSegment, OnlyUnreservedBytesStayAsTheyAre) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"user-01.a_b~c", "user-01.a_b~c"},
        {"a b/c", "a%20b%2Fc"},
        {"?#%", "%3F%23%25"},
        {"..", ".."},
        {"é", "%C3%A9"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(qm::url_encode_path_segment(c.in), c.out) << c.in;
}

// The base URL keeps its trailing slash and "api/game" is appended without a second slash; the
// headers hold exactly one field, Authorization.
TEST_F(ServerApiTest, InitializeJoinsTheApiPathAndMakesTheBasicHeader) {
    EXPECT_EQ(qm::API->base_url, base());
    EXPECT_EQ(qm::API->api_base_url, base() + "api/game");
    const RValue& headers = qm::API->headers;
    ASSERT_TRUE(headers.is_struct());
    EXPECT_EQ(headers.struct_value().names(), std::vector<std::string>{"Authorization"});
    EXPECT_EQ(headers.struct_value().get("Authorization").string_value(),
              "Basic " + engine::base64_encode("ren:pa ss:é"));

    // With base "/" and empty credentials, the API path becomes "/api/game" and the header is the
    // same user:password encoding with both parts empty.
    qm::API->initialize("/", "", "");
    EXPECT_EQ(qm::API->api_base_url, "/api/game");
    EXPECT_EQ(qm::API->headers.struct_value().get("Authorization").string_value(), "Basic Og==");
}

// Every call sends the same Authorization header; the id is encoded as one path segment, so "a
// b/c" cannot add a path level; the trials call joins its fields with commas, and an empty list
// still sends "fields=".
TEST_F(ServerApiTest, EachCallRequestsItsOwnAddressWithTheIdAsOneEncodedSegment) {
    const std::string auth = "Basic " + engine::base64_encode("ren:pa ss:é");
    const struct {
        std::function<PromiseRef()> call;
        const char* method;
        const char* target;
    } cases[] = {
        {[] { return qm::API->user_exists("a b/c"); }, "GET", "/api/game/userExists/a%20b%2Fc"},
        {[] { return qm::API->user_get_total_score("half"); }, "GET", "/api/game/totalScorePerUser/half"},
        {[] { return qm::API->user_get_submitted_levels("x?y"); }, "GET", "/api/game/levelsPerUser/x%3Fy"},
        {[] { return qm::API->user_get_submitted_trials("u", {"level_info", "result"}); }, "GET",
         "/api/game/trialsPerUser/u?fields=level_info,result"},
        {[] { return qm::API->user_get_submitted_trials("u", {}); }, "GET", "/api/game/trialsPerUser/u?fields="},
        {[] { return qm::API->trial_submit(RValue::record()); }, "POST", "/api/game/trials"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const PromiseRef p = c.call();
        ASSERT_TRUE(wait(p));
        const SeenRequest r = last_seen();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.authorization, auth);
    }
    // The connection test asks the base address itself, without credentials.
    const PromiseRef p = qm::API->test_connection();
    EXPECT_TRUE(value_of(p).truthy());
    EXPECT_EQ(last_seen().target, "/");
    EXPECT_FALSE(last_seen().has_authorization);
}

// A reply must be 2xx and carry content: the empty 200 and the unrouted 404 both fulfil with
// false, and none of the three checks writes a log line.
TEST_F(ServerApiTest, ConnectionTestNeedsA2xxReplyWithABody) {
    LogCapture log;
    EXPECT_TRUE(value_of(qm::API->test_connection()).truthy());
    // 200 without a body: the transfer status is not 0.
    qm::API->initialize(base() + "empty/", "ren", "x");
    const RValue empty = value_of(qm::API->test_connection());
    EXPECT_TRUE(empty.is_bool());
    EXPECT_FALSE(empty.truthy());
    qm::API->initialize(base() + "nothing/here/", "ren", "x");
    EXPECT_FALSE(value_of(qm::API->test_connection()).truthy());
    EXPECT_TRUE(log.lines.empty());
}

// Only a body of exactly "1" counts as existing, so "true" and "1" followed by a newline do not; a
// 404 fulfils undefined and logs one "HTTP error: 404" line.
TEST_F(ServerApiTest, UserExistsIsTrueOnlyForABodyOfExactlyOne) {
    const struct {
        const char* id;
        bool defined;
        bool exists;
    } cases[] = {{"yes", true, true}, {"no", true, false}, {"word", true, false}, {"newline", true, false},
                 {"gone", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        LogCapture log;
        const RValue v = value_of(qm::API->user_exists(c.id));
        EXPECT_EQ(!v.is_undefined(), c.defined);
        if (c.defined) EXPECT_EQ(v.truthy(), c.exists);
        EXPECT_EQ(log.count("HTTP error: 404"), c.defined ? 0u : 1u);
    }
}

// The total_score field is read and the extra field ignored; an array, an object without the
// field, non-JSON text and an empty 200 body each reject with a reason naming total_score, while a
// 503 fulfils undefined and logs once.
TEST_F(ServerApiTest, TotalScoreIsTheFieldAndRejectsOnOtherReplies) {
    EXPECT_DOUBLE_EQ(value_of(qm::API->user_get_total_score("half")).to_real(), 12.5);
    for (const char* id : {"array", "other", "text", "none"}) {
        SCOPED_TRACE(id);
        const PromiseRef p = qm::API->user_get_total_score(id);
        ASSERT_TRUE(wait(p));
        EXPECT_EQ(p->state(), PromiseState::rejected);
        EXPECT_NE(p->reason().to_string().find("total_score"), std::string::npos);
    }
    LogCapture log;
    EXPECT_TRUE(value_of(qm::API->user_get_total_score("down")).is_undefined());
    EXPECT_EQ(log.count("HTTP error: 503"), 1u);
}

// The parsed list comes back unchanged, its backslash included; a body that does not parse gives
// undefined without logging, and a 500 gives undefined with one logged error even though a valid
// body came with it.
TEST_F(ServerApiTest, SubmittedLevelsAreTheParsedReplyOrUndefined) {
    const RValue levels = value_of(qm::API->user_get_submitted_levels("u"));
    ASSERT_TRUE(levels.is_array());
    ASSERT_EQ(levels.array_value().size(), 2u);
    EXPECT_EQ(levels.array_value()[1].string_value(), "levels\\b.txt");
    {
        LogCapture log;
        EXPECT_TRUE(value_of(qm::API->user_get_submitted_levels("bad")).is_undefined());
        EXPECT_TRUE(log.lines.empty());  // a body that does not parse is no HTTP error
    }
    LogCapture log;
    EXPECT_TRUE(value_of(qm::API->user_get_submitted_levels("down")).is_undefined());
    EXPECT_EQ(log.count("HTTP error: 500"), 1u);
}

// The record is posted as a JSON object with its fields intact; a 201 gives boolean true with no
// log, and a 400 gives boolean false with one logged error.
TEST_F(ServerApiTest, TrialSubmitIsTrueOnAny2xxAndFalseOtherwise) {
    RValue record = RValue::record();
    record.struct_value().set("configuration_version", RValue("v1"));
    LogCapture log;
    const RValue accepted = value_of(qm::API->trial_submit(record));
    EXPECT_TRUE(accepted.is_bool());
    EXPECT_TRUE(accepted.truthy());
    {
        std::lock_guard lock(mutex);
        const RValue sent = engine::json_parse(posted_body);
        ASSERT_TRUE(sent.is_struct()) << posted_body;
        EXPECT_EQ(sent.struct_value().get("configuration_version").to_string(), "v1");
    }
    EXPECT_TRUE(log.lines.empty());

    record.struct_value().set("note", RValue("refuse"));
    const RValue refused = value_of(qm::API->trial_submit(record));
    EXPECT_TRUE(refused.is_bool());
    EXPECT_FALSE(refused.truthy());
    EXPECT_EQ(log.count("HTTP error: 400"), 1u);
}

// With nothing listening, the connection test gives false without logging; the other five calls
// each log one "HTTP error: " line, submit gives false and the four queries give undefined.
TEST_F(ServerApiTest, AnUnreachableServerGivesTheFailureValueOfEachCall) {
    // Sets the client's timeouts so that the refused connections settle within the wait limit;
    // TearDown puts back the defaults.
    engine::http_set_timeouts({2000, 4000});
    qm::API->initialize("http://127.0.0.1:" + std::to_string(closed_port()) + "/", "ren", "x");
    LogCapture log;
    EXPECT_FALSE(value_of(qm::API->test_connection()).truthy());
    EXPECT_EQ(log.lines.size(), 0u);
    const RValue submitted = value_of(qm::API->trial_submit(RValue::record()));
    EXPECT_TRUE(submitted.is_bool());
    EXPECT_FALSE(submitted.truthy());
    EXPECT_TRUE(value_of(qm::API->user_exists("u")).is_undefined());
    EXPECT_TRUE(value_of(qm::API->user_get_total_score("u")).is_undefined());
    EXPECT_TRUE(value_of(qm::API->user_get_submitted_levels("u")).is_undefined());
    EXPECT_TRUE(value_of(qm::API->user_get_submitted_trials("u", {"result"})).is_undefined());
    EXPECT_EQ(log.count("HTTP error: "), 5u);
}

// The three failing calls each log one error, yet neither credential appears in the log, nor does
// their Basic encoding.
TEST_F(ServerApiTest, CredentialsNeverReachTheLog) {
    qm::API->initialize(base(), "secret-user", "secret-pass");
    LogCapture log;
    for (const PromiseRef& p : {qm::API->user_exists("gone"), qm::API->user_get_total_score("down"),
                                qm::API->user_get_submitted_levels("down")})
        ASSERT_TRUE(wait(p));
    EXPECT_EQ(log.count("HTTP error"), 3u);
    EXPECT_EQ(log.count("secret"), 0u);
    EXPECT_EQ(log.count(engine::base64_encode("secret-user:secret-pass")), 0u);
}

// Only backslashes change, each on its own, so a double backslash gives a double slash; case and
// spaces are left as they are.
TEST(LevelNames, BackslashesBecomeForwardSlashesAndNothingElseChanges) {
    EXPECT_EQ(qm::_string_replace_backslashes_with_forward_slashes("Levels\\Sub\\A b.txt"), "Levels/Sub/A b.txt");
    EXPECT_EQ(qm::_string_replace_backslashes_with_forward_slashes("a/b\\\\c"), "a/b//c");
    EXPECT_EQ(qm::_string_replace_backslashes_with_forward_slashes(""), "");
}

// Names match the trial filenames only after backslashes are turned into slashes, and case counts;
// trials whose score is null or absent add nothing. For example, "levels/one.txt" matches trials
// of 4 and 6, giving 10, and adding "levels\\two.txt" matches only the trial of 0.25, giving
// 10.25; the upper-case 1000 never matches.
TEST_F(ServerApiTest, TotalScoreOfLevelsSumsEveryMatchingTrial) {
    trials_reply = R"([
        {"level_info": {"filename": "levels\\one.txt"}, "result": {"trial_score": 4}},
        {"level_info": {"filename": "levels/one.txt"}, "result": {"trial_score": 6}},
        {"level_info": {"filename": "levels/other.txt"}, "result": {"trial_score": 10}},
        {"level_info": {"filename": "levels/two.txt"}, "result": {"trial_score": null}},
        {"level_info": {"filename": "levels/two.txt"}, "result": {"score": 100}},
        {"level_info": {"filename": "LEVELS/TWO.TXT"}, "result": {"trial_score": 1000}},
        {"level_info": {"filename": "levels/two.txt"}, "result": {"trial_score": 0.25}}
    ])";
    const struct {
        std::vector<std::string> names;
        double total;
    } cases[] = {
        {{"levels/one.txt"}, 10.0},
        {{"levels\\one.txt", "levels/one.txt"}, 10.0},  // a name twice still counts each trial once
        {{"levels/one.txt", "levels\\two.txt"}, 10.25},
        {{"levels/other.txt", "levels/one.txt"}, 20.0},
        {{"Levels/One.txt"}, 0.0},
        {{}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        const std::vector<std::string> before = c.names;
        // The request count is taken before the call, so the check after it sees exactly one new
        // request.
        const std::size_t requests = [&] { std::lock_guard lock(mutex); return seen.size(); }();
        EXPECT_DOUBLE_EQ(value_of(qm::user_get_total_score_of_levels("u 1", c.names)).to_real(), c.total);
        // The caller's list of names is left as given, backslashes included.
        EXPECT_EQ(c.names, before);
        std::lock_guard lock(mutex);
        EXPECT_EQ(seen.size(), requests + 1);  // asked the server even for no names
        // The space in the user id is encoded as %20, and the fields asked for are always
        // level_info and result.
        EXPECT_EQ(seen.back().target, "/api/game/trialsPerUser/u%201?fields=level_info,result");
    }
}

// When the trials request fails with 502, the total still fulfils as 0, and exactly two warnings
// are logged in this order: the HTTP error, then the failure to get the trials.
TEST_F(ServerApiTest, TotalScoreOfLevelsIsZeroWithWarningsWhenTheServerFails) {
    LogCapture log;
    EXPECT_DOUBLE_EQ(value_of(qm::user_get_total_score_of_levels("down", {"levels/one.txt"})).to_real(), 0.0);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("HTTP error: 502"), std::string::npos);
    EXPECT_NE(log.lines[1].find("Failed to get user submitted trials!"), std::string::npos);
}

}  // namespace
