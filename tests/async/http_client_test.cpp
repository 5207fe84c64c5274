// The HTTP client against a loopback server started by the test.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "async/http_client.h"
#include "engine/http/http_transport.h"
#include "engine/instance_registry.h"
#include "engine/json.h"
#include "kept_alive_server.h"

namespace {

using engine::RValue;
using qm::HttpResponse;
using qm::obj_ko_http;
using qm::PromiseRef;
using qm::PromiseState;
using Clock = std::chrono::steady_clock;

// Fixture: each test gets its own httplib server on a loopback port picked by the system,
// listening on a background thread, plus a fresh HTTP client instance. TearDown undoes both.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed routes for the tests. /hello adds a header. /missing and /empty give a non-2xx and
        // a bodyless reply. /slow sleeps for its "ms" query value before answering. /echo sends
        // back the request's Content-Type, X-Custom and body as JSON.
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            res.set_content("hello body", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server.Get("/slow", [](const httplib::Request& req, httplib::Response& res) {
            // std::stoi throws if "ms" is missing or not a number, so every use of /slow passes
            // one.
            const int ms = std::stoi(req.get_param_value("ms"));
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            res.set_content("slept " + std::to_string(ms), "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            RValue reply = RValue::record();
            reply.struct_value().set("content_type", RValue(req.get_header_value("Content-Type")));
            reply.struct_value().set("custom", RValue(req.get_header_value("X-Custom")));
            reply.struct_value().set("body", RValue(req.body));
            res.set_content(engine::json_stringify(reply), "application/json");
        });
        // One request a connection: stopping the server then never waits for an idle kept-alive connection.
        server.set_keep_alive_max_count(1);
        // Binding before listening yields the port at once, so url() works before the server
        // thread starts; a non-positive value means the bind failed.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind blocks until stop(), hence its own thread. The wait loop below keeps
        // the first request from racing the server start.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // http_create returns an instance id; instance_get_as turns it into the object, and the
        // assert below catches an empty result.
        client = engine::instance_get_as<obj_ko_http>(qm::http_create());
        ASSERT_TRUE(client);
    }
    void TearDown() override {
        // A test may already have destroyed the client, so exists() keeps the destroy from running
        // twice.
        if (client && client->exists()) engine::instance_destroy(*client);
        // stop() must come before join(), because the server thread only leaves listen_after_bind
        // once the server stops.
        server.stop();
        thread.join();
        // An empty timeout set is passed so that values set by one test do not carry over into the
        // next.
        engine::http_set_timeouts({});
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Runs async HTTP phases until the condition holds or the time is up.
    static bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // The deadline is fixed once. Each pass waits on the transport, then runs one async phase,
        // which is where replies reach the client, and re-checks done(). False means the limit ran
        // out first.
        const auto end = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() > end) return false;
            engine::http_wait(20);
            engine::http_async_phase();
        }
        return true;
    }
    // Fulfilled and rejected both count as settled, so either ends a pump.
    static bool settled(const PromiseRef& p) { return p->state() != PromiseState::pending; }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::shared_ptr<obj_ko_http> client;
};

// A plain GET gives a fulfilled promise with status 200, gm_status 0, the body, the final URL and
// the server's header. Afterwards the client holds no request.
TEST_F(HttpClientTest, GetFulfilsWithTheResponse) {
    PromiseRef p = client->get(url("/hello"));
    // No async phase has run yet, so the request cannot have completed.
    EXPECT_EQ(p->state(), PromiseState::pending);
    ASSERT_TRUE(pump_until([&] { return settled(p); }));
    ASSERT_EQ(p->state(), PromiseState::fulfilled);
    const HttpResponse r = HttpResponse::from_value(p->value());
    EXPECT_EQ(r.status.to_real(), 200);
    EXPECT_EQ(r.gm_status.to_real(), 0);
    EXPECT_TRUE(r.is_ok());
    EXPECT_EQ(r.text().string_value(), "hello body");
    EXPECT_EQ(r.url.string_value(), url("/hello"));
    EXPECT_EQ(r.headers.struct_value().get("X-Test").string_value(), "yes");
    EXPECT_EQ(client->pending_requests(), 0u);
}

// Non-2xx statuses and empty bodies still fulfil the promise rather than reject it; only is_ok
// tells them apart. Both requests are in flight together.
TEST_F(HttpClientTest, ErrorCodesAndEmptyBodiesFulfilToo) {
    PromiseRef missing = client->get(url("/missing"));
    PromiseRef empty = client->get(url("/empty"));
    ASSERT_TRUE(pump_until([&] { return settled(missing) && settled(empty); }));
    ASSERT_EQ(missing->state(), PromiseState::fulfilled);
    const HttpResponse r = HttpResponse::from_value(missing->value());
    EXPECT_EQ(r.status.to_real(), 404);
    EXPECT_FALSE(r.is_ok());
    EXPECT_EQ(r.text().string_value(), "nope");
    const HttpResponse e = HttpResponse::from_value(empty->value());
    EXPECT_EQ(e.status.to_real(), 204);
    // With 204 and no body, gm_status is -1 while the status itself is still reported.
    EXPECT_EQ(e.gm_status.to_real(), -1);  // no body
}

// A connection to a port nobody listens on must settle within the configured timeouts instead of
// hanging.
TEST_F(HttpClientTest, AClosedPortFailsWithinTheTimeout) {
    // A port that was free a moment ago: nothing listens there.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    // Binding to port 0 makes the system choose a free loopback port, and getsockname reads it
    // back. The socket never listens, so closing it leaves the port free with nothing behind it.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    const int closed_port = ntohs(addr.sin_port);
    close(s);

    // Sets both transport timeouts for this test. The 6 s pump limit and the 5 s check bound how
    // long the failure may take.
    engine::http_set_timeouts({2000, 4000});
    const auto start = Clock::now();
    PromiseRef p = client->get("http://127.0.0.1:" + std::to_string(closed_port) + "/");
    ASSERT_TRUE(pump_until([&] { return settled(p); }, std::chrono::seconds(6)));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    // A transport failure still fulfils the promise; the failure shows only as a negative
    // gm_status and is_ok being false.
    ASSERT_EQ(p->state(), PromiseState::fulfilled);
    const HttpResponse r = HttpResponse::from_value(p->value());
    EXPECT_LT(r.gm_status.to_real(), 0);
    EXPECT_FALSE(r.is_ok());
}

// /slow?ms=1500 outlasts the timeouts, so the request must fail before the server answers. The
// 1400 ms bound shows it was cut off, not answered late.
TEST_F(HttpClientTest, ASlowServerFailsAtTheTotalTimeout) {
    engine::http_set_timeouts({1000, 500});
    const auto start = Clock::now();
    PromiseRef p = client->get(url("/slow?ms=1500"));
    ASSERT_TRUE(pump_until([&] { return settled(p); }, std::chrono::seconds(5)));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1400));
    const HttpResponse r = HttpResponse::from_value(p->value());
    EXPECT_LT(r.gm_status.to_real(), 0);
    EXPECT_FALSE(r.is_ok());
}

TEST_F(HttpClientTest, AnUntrustedCertificateFailsTheRequest) {
    // A TLS server on loopback with a self-signed certificate that no authority vouches for.
    const std::string dir = ::testing::TempDir();
    const std::string cert = dir + "qm_http_cert.pem", key = dir + "qm_http_key.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout '" + key +
                             "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate here";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    tls.set_keep_alive_max_count(1);
    tls.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    const int tls_port = tls.bind_to_any_port("127.0.0.1");
    std::thread tls_thread([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The client must refuse the certificate: gm_status is negative and the secret body never
    // reaches the reply.
    PromiseRef p = client->get("https://127.0.0.1:" + std::to_string(tls_port) + "/secret");
    const bool done = pump_until([&] { return settled(p); });
    // The TLS server is stopped and joined before any ASSERT. Otherwise a failed assert would
    // leave a joinable std::thread to be destroyed, which terminates the process.
    tls.stop();
    tls_thread.join();
    ASSERT_TRUE(done);
    const HttpResponse r = HttpResponse::from_value(p->value());
    EXPECT_LT(r.gm_status.to_real(), 0);
    EXPECT_NE(r.text().string_value(), "secret");
}

// With two requests in flight, the fast one settles while the slow one is still pending. Each
// promise still gets its own body, so replies are matched to requests, not to arrival order.
TEST_F(HttpClientTest, RepliesInReverseOrderReachTheirOwnRequests) {
    PromiseRef slow = client->get(url("/slow?ms=400"));
    PromiseRef fast = client->get(url("/slow?ms=0"));
    ASSERT_TRUE(pump_until([&] { return settled(fast); }));
    EXPECT_EQ(slow->state(), PromiseState::pending);
    ASSERT_TRUE(pump_until([&] { return settled(slow); }));
    EXPECT_EQ(HttpResponse::from_value(fast->value()).text().string_value(), "slept 0");
    EXPECT_EQ(HttpResponse::from_value(slow->value()).text().string_value(), "slept 400");

    // The callback form: called once, with its own reply.
    int calls = 0;
    std::string body;
    // The callback overload takes the URL, headers (undefined here) and a function to call with
    // the reply.
    client->get(url("/slow?ms=1"), RValue(), [&](const HttpResponse& r) {
        ++calls;
        body = r.text().string_value();
    });
    ASSERT_TRUE(pump_until([&] { return calls > 0; }));
    // Pumps another 50 ms with a condition that never holds, to catch a second call of the
    // callback.
    pump_until([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body, "slept 1");
}

// post_json sends the record's JSON text and sets Content-Type to application/json even though the
// caller's headers say text/html. Other caller headers such as X-Custom pass through, and
// post_string sends text/plain.
TEST_F(HttpClientTest, JsonPostsCarryTheirHeaders) {
    RValue data = RValue::record();
    data.struct_value().set("score", 12.5);
    RValue headers = RValue::record();
    headers.struct_value().set("Content-Type", RValue("text/html"));
    headers.struct_value().set("X-Custom", RValue("abc"));
    PromiseRef p = client->post_json(url("/echo"), data, headers);
    ASSERT_TRUE(pump_until([&] { return settled(p); }));
    const RValue echoed = HttpResponse::from_value(p->value()).json();
    ASSERT_TRUE(echoed.is_struct());
    EXPECT_EQ(echoed.struct_value().get("content_type").string_value(), "application/json");
    EXPECT_EQ(echoed.struct_value().get("custom").string_value(), "abc");
    // The server receives the body exactly as engine::json_stringify writes the record.
    EXPECT_EQ(echoed.struct_value().get("body").string_value(), engine::json_stringify(data));

    PromiseRef text = client->post_string(url("/echo"), "plain words");
    ASSERT_TRUE(pump_until([&] { return settled(text); }));
    const RValue echoed_text = HttpResponse::from_value(text->value()).json();
    EXPECT_EQ(echoed_text.struct_value().get("content_type").string_value(), "text/plain");
    EXPECT_EQ(echoed_text.struct_value().get("body").string_value(), "plain words");
}

// Headers may also come as a DsMap. The call must leave it unchanged, which is checked right after
// get and before any pumping.
TEST_F(HttpClientTest, AHeaderMapIsCopiedAndLeftAsItWas) {
    engine::DsMap headers;
    headers.set(RValue("X-Custom"), RValue("from map"));
    PromiseRef p = client->get(url("/hello"), headers);
    EXPECT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers.find_value(RValue("X-Custom")).string_value(), "from map");
    ASSERT_TRUE(pump_until([&] { return settled(p); }));
    EXPECT_TRUE(HttpResponse::from_value(p->value()).is_ok());
}

// Each URL is refused before anything is sent: a non-http scheme, a file URL, one without a
// scheme, and one with CR LF inside it. The promise is fulfilled at once with gm_status -1.
TEST_F(HttpClientTest, RefusedUrlsAreAnsweredAtOnce) {
    for (const char* bad : {"ftp://127.0.0.1/", "file:///etc/passwd", "127.0.0.1/hello", "http://x/\r\nX: y"}) {
        PromiseRef p = client->get(bad);
        ASSERT_EQ(p->state(), PromiseState::fulfilled) << bad;
        const HttpResponse r = HttpResponse::from_value(p->value());
        EXPECT_EQ(r.gm_status.to_real(), -1);
        EXPECT_FALSE(r.is_ok());
        int calls = 0;
        client->get(bad, RValue(), [&](const HttpResponse& response) {
            ++calls;
            EXPECT_LT(response.gm_status.to_real(), 0);
        });
        // calls is checked right after get with no pumping, so for a refused URL the callback runs
        // inside the call.
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(client->pending_requests(), 0u);
}

// Hand-made reply events are fed to on_async_http. An unknown id and a progress status of 1 are
// ignored. Status 0 completes the request with the event's http_status, result and headers.
TEST_F(HttpClientTest, ReplyEventsFollowTheirStatus) {
    int calls = 0;
    HttpResponse last;
    client->get(url("/slow?ms=300"), RValue(), [&](const HttpResponse& r) {
        ++calls;
        last = r;
    });
    // The id of the one request in flight, used to build events that belong to it.
    const std::vector<int64_t> ids = client->pending_request_ids();
    ASSERT_EQ(ids.size(), 1u);
    auto event = [](double request_id, double status, bool with_headers) {
        RValue load = RValue::record();
        engine::Struct& s = load.struct_value();
        s.set("id", request_id);
        s.set("status", status);
        s.set("http_status", 201);
        s.set("url", RValue("u"));
        if (with_headers) s.set("response_headers", RValue::record());
        s.set("result", RValue("done"));
        return load;
    };
    client->on_async_http(event(987654, 0, true));  // another client's reply
    client->on_async_http(event(static_cast<double>(ids[0]), 1, true));  // progress
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client->pending_requests(), 1u);
    // The event has no response_headers, yet the reply's headers still come out as an empty
    // struct.
    client->on_async_http(event(static_cast<double>(ids[0]), 0, false));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last.status.to_real(), 201);
    EXPECT_EQ(last.result.string_value(), "done");
    ASSERT_TRUE(last.headers.is_struct());
    EXPECT_EQ(last.headers.struct_value().size(), 0u);
    // The real reply arrives later and finds no request waiting for it.
    ASSERT_TRUE(pump_until([] { return engine::http_pending_count() == 0; }));
    EXPECT_EQ(calls, 1);
}

// If the client is destroyed while its request is in flight, the reply is still drained from the
// transport, but the promise is never settled.
TEST_F(HttpClientTest, ADestroyedClientDropsItsRequests) {
    PromiseRef p = client->get(url("/slow?ms=100"));
    engine::instance_destroy(*client);
    pump_until([] { return engine::http_pending_count() == 0; });
    pump_until([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(p->state(), PromiseState::pending);
}

// KeptAliveServer keeps connections open and can drop one after reading a request. Here it checks
// connection reuse, redirects, and that a request lost on a reused connection is not sent again.
TEST_F(HttpClientTest, KeptAliveConnectionsAreReusedAndARequestIsNeverSentTwice) {
    qm::test::KeptAliveServer kept([](const qm::test::KeptAliveServer::Request& request) {
        qm::test::KeptAliveServer::Reply reply;
        reply.body = "got " + request.method + " " + request.path;
        reply.drop = request.path == "/drop";
        if (request.path == "/moved") {
            reply.status = 302;
            reply.location = "/one";
        }
        return reply;
    });
    auto fetch = [&](const std::string& method, const std::string& path) {
        PromiseRef p = method == "GET" ? client->get(kept.base() + path.substr(1))
                                       : client->post_string(kept.base() + path.substr(1), "record");
        EXPECT_TRUE(pump_until([&] { return settled(p); })) << method << " " << path;
        return HttpResponse::from_value(p->value());
    };

    // Two requests, one connection.
    EXPECT_EQ(fetch("GET", "/one").text().string_value(), "got GET /one");
    EXPECT_EQ(fetch("POST", "/two").text().string_value(), "got POST /two");
    // Both earlier requests arrived on the first connection accepted.
    EXPECT_EQ(kept.connections(), 1);
    // A redirect is a new request after a reply, and is followed.
    EXPECT_EQ(fetch("GET", "/moved").text().string_value(), "got GET /one");

    // The reused connection dies after the server has read the request: the request fails and is not sent again.
    const HttpResponse dropped = fetch("POST", "/drop");
    EXPECT_FALSE(dropped.is_ok());
    EXPECT_LT(dropped.gm_status.to_real(), 0);
    int arrived = 0;
    // Counts how often /drop reached the server; a resend on a new connection would make it 2.
    for (const auto& request : kept.requests()) arrived += request.path == "/drop" ? 1 : 0;
    EXPECT_EQ(arrived, 1);

    // The next request goes out on a fresh connection.
    EXPECT_EQ(fetch("GET", "/three").text().string_value(), "got GET /three");
    const auto requests = kept.requests();
    // Six requests arrive: /one, /two, /moved, the redirected /one, /drop and /three. /drop sits
    // at index 4 on connection 1, and /three comes on a later connection.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[4].path, "/drop");
    EXPECT_EQ(requests[4].connection, 1);
    EXPECT_GT(requests[5].connection, 1);
}

}  // namespace
