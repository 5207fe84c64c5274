/*
 * Runs HTTP requests on one libcurl multi handle, owned by a process-wide Transport that is built
 * on first use and maps each easy handle to its Transfer record. http_request checks the request
 * and sets up an easy handle whose callbacks fill that Transfer's body, headers and send and reply
 * counts. It then adds the handle to the multi handle and registers the frame backend once. Each
 * frame the backend runs http_async_phase, which drives curl, turns each finished transfer into a
 * reply record with reply_record and erases it from the map. curl_global_init runs in the
 * Transport constructor, so the first call to any public function here starts curl.
 */
#include "engine/http/http_transport.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "engine/frame_backend.h"
#include "engine/frame_loop.h"

namespace engine {

namespace {

// A reply body larger than this fails the transfer instead of exhausting memory.
constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;
// Counts followed redirects: a sixth Location reply fails the transfer.
constexpr long kMaxRedirects = 5;

// These deleters let unique_ptr free the easy handle and the header list when a Transfer is
// erased, which happens after the handle leaves the multi handle.
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Per-request state. It is heap-allocated, so the pointer given to curl as callback data stays
// valid while the map changes. error is the buffer curl writes its detail message into.
struct Transfer {
    int64_t id = -1;
    std::string url;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::string body;
    bool body_too_large = false;
    HttpHeaderList response_headers;
    char error[CURL_ERROR_SIZE] = {};
    // Times the request went out, and replies (status lines) that came back: see on_prereq.
    int sends = 0;
    int replies = 0;
    bool resend_refused = false;
};

class HttpBackend : public FrameBackend {
public:
    void async_phase() override { http_async_phase(); }
};

struct Transport {
    Transport() {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("HTTP: curl failed to start");
        multi = curl_multi_init();
        if (!multi) throw std::runtime_error("HTTP: curl failed to start");
    }
    ~Transport() {
        // Handles are detached from the multi handle before their Transfers and easy handles are
        // freed, and the multi handle is cleaned up before the global cleanup.
        for (auto& [easy, transfer] : transfers) curl_multi_remove_handle(multi, easy);
        transfers.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    CURLM* multi = nullptr;
    // Keyed by the easy handle curl reports back; iteration order never reaches a result.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    int64_t next_id = 0;
    HttpTimeouts timeouts;
    HttpBackend backend;
    // Set by http_request's first successful start, so the backend is registered only once.
    bool backend_added = false;
};

Transport& transport() {
    static Transport t;
    return t;
}

// Curl may hand the body over in many chunks. Returning fewer bytes than it gave makes curl fail
// the transfer, and body_too_large lets reply_record name the reason.
size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Example: with 63 MiB already held, a 2 MiB chunk brings the total to 65 MiB, which is over
    // the 64 MiB cap, so the transfer is aborted.
    if (transfer->body.size() + bytes > kMaxBodyBytes) {
        transfer->body_too_large = true;
        return 0;  // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Curl passes one header line per call, CR LF included, and trimming removes them. Lines without a
// colon, such as the blank line that ends the headers, are skipped.
size_t on_header(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or an interim reply): only the last one's headers count.
        ++transfer->replies;
        transfer->response_headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer->response_headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return bytes;
}

// Called each time the request is about to go out. It goes out again only after a reply to the time before (a
// redirect). Without one, curl is about to send it a second time because the kept-alive connection it reused
// died before replying: the server may have received and stored it already, so the transfer fails instead and
// the caller decides, as after any failed request.
int on_prereq(void* user, char*, char*, int, int) {
    auto* transfer = static_cast<Transfer*>(user);
    // Example: the first send sees sends 0 and replies 0, so it goes out and sends becomes 1.
    // After a redirect's status line, replies is 1 and the second send is allowed. A resend with
    // no status line in between sees sends 1 and replies 0, so it is refused.
    if (transfer->sends > transfer->replies) {
        transfer->resend_refused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    ++transfer->sends;
    return CURL_PREREQFUNC_OK;
}

// A CR or LF in a URL, method or header would let the value start a new line of the request.
bool has_line_break(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool scheme_allowed(std::string_view url) {
    auto starts_with_nocase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    return starts_with_nocase("http://") || starts_with_nocase("https://");
}

RValue headers_record(const HttpHeaderList& headers) {
    RValue record = RValue::record();
    for (const auto& [name, value] : headers) record.struct_value().set(name, RValue(value));
    return record;
}

// The reason for a curl failure is chosen in this order: the size cap, the refused resend, then
// curl's message with the detail from the error buffer. A successful transfer with an empty body,
// such as any HEAD request, also gets status -1 but no error field. The body is moved out, so this
// runs once per transfer.
RValue reply_record(Transfer& transfer, CURLcode code) {
    long http_status = 0;
    // curl reports 0 here when no response arrived, so a failed connect gives http_status 0.
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &http_status);
    RValue load = RValue::record();
    Struct& s = load.struct_value();
    s.set("id", RValue(static_cast<double>(transfer.id)));
    double status = 0;
    if (code != CURLE_OK) {
        status = -1;
        std::string reason;
        if (transfer.body_too_large) {
            reason = "the reply is too large";
        } else if (transfer.resend_refused) {
            reason = "the connection closed before the reply; the request is not sent again, since the server may "
                     "have received it";
        } else {
            reason = curl_easy_strerror(code);
            if (transfer.error[0] != '\0') reason += std::string(": ") + transfer.error;
        }
        s.set("error", RValue(reason));
    } else if (transfer.body.empty()) {
        status = -1;  // a reply without a body counts as not completed with one
    }
    s.set("status", RValue(status));
    s.set("http_status", RValue(static_cast<double>(http_status)));
    s.set("url", RValue(transfer.url));
    s.set("response_headers", headers_record(transfer.response_headers));
    s.set("result", RValue(std::move(transfer.body)));
    return load;
}

}  // namespace

int64_t http_request(std::string_view url, std::string_view method, const HttpHeaderList& headers,
                     std::string_view body) {
    // A refused request returns before any curl state is made, so it uses no id.
    if (!scheme_allowed(url) || has_line_break(url) || has_line_break(method) || method.empty()) return -1;
    // An empty header name, or one holding a colon, would be split differently on the wire, so it
    // is refused.
    for (const auto& [name, value] : headers)
        if (name.empty() || has_line_break(name) || has_line_break(value) || name.find(':') != std::string::npos)
            return -1;

    Transport& t = transport();
    auto transfer = std::make_unique<Transfer>();
    transfer->url = std::string(url);
    transfer->easy.reset(curl_easy_init());
    if (!transfer->easy) return -1;
    CURL* easy = transfer->easy.get();

    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // These protocol lists hold the first request and every redirect to http and https, matching
    // scheme_allowed.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Credentials in custom headers must not follow a redirect to another host (curl's default, kept explicit).
    curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.timeouts.connect_ms);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.timeouts.total_ms);
    // An empty string makes curl offer every decoding it supports and decode the body before
    // on_body sees it, so the size cap counts decoded bytes.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillmere/1.0");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // The buffer lives inside the Transfer, so it lasts as long as the easy handle that writes to
    // it.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, on_prereq);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());

    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // "Name;" is how curl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) {
            curl_slist_free_all(list);
            return -1;
        }
        list = grown;
    }
    // If this append fails, the list is kept without the Expect line.
    if (curl_slist* grown = curl_slist_append(list, "Expect:")) list = grown;  // no 100-continue round trip
    // The Transfer owns the list because curl reads it while the transfer runs, not only when it
    // is set.
    transfer->headers.reset(list);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    // Methods are compared exactly, so "get" is sent as a custom verb. A body is attached for
    // POST, even an empty one, and for any other method given a non-empty body. COPYPOSTFIELDS
    // makes curl keep its own copy, so the temporary string may go.
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, std::string(method).c_str());
        if (method == "POST" || !body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, std::string(body).c_str());
        }
    }

    // On failure the Transfer and its easy handle are freed on return, and no id is used.
    if (curl_multi_add_handle(t.multi, easy) != CURLM_OK) return -1;
    // Ids count up from 0 over successful starts only: three accepted requests get 0, 1 and 2 even
    // when one was refused between them.
    transfer->id = t.next_id++;
    const int64_t id = transfer->id;
    t.transfers.emplace(easy, std::move(transfer));
    if (!t.backend_added) {
        add_frame_backend(&t.backend);
        t.backend_added = true;
    }
    return id;
}

void http_set_timeouts(HttpTimeouts timeouts) { transport().timeouts = timeouts; }
HttpTimeouts http_get_timeouts() { return transport().timeouts; }

// This includes transfers that have finished but have not been collected yet.
std::size_t http_pending_count() { return transport().transfers.size(); }

std::vector<RValue> http_collect_replies() {
    Transport& t = transport();
    std::vector<RValue> replies;
    // With nothing pending, curl is not driven at all.
    if (t.transfers.empty()) return replies;
    int running = 0;
    curl_multi_perform(t.multi, &running);
    int left = 0;
    // Drains every completion message queued so far; a handle not in the map is skipped.
    while (CURLMsg* message = curl_multi_info_read(t.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        auto it = t.transfers.find(easy);
        if (it == t.transfers.end()) continue;
        replies.push_back(reply_record(*it->second, code));
        // The handle is removed from the multi handle before erase frees it.
        curl_multi_remove_handle(t.multi, easy);
        t.transfers.erase(it);
    }
    return replies;
}

void http_async_phase() {
    // All replies are collected before any handler runs, so a request a handler starts is first
    // seen in a later phase.
    for (const RValue& load : http_collect_replies()) dispatch_async_http(load);
}

// Performs first so that pending work is started, then waits on the transfers' sockets for at most
// timeout_ms. It delivers no replies itself.
void http_wait(int timeout_ms) {
    Transport& t = transport();
    if (t.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(t.multi, &running);
    curl_multi_poll(t.multi, nullptr, 0, timeout_ms, nullptr);
}

}  // namespace engine
