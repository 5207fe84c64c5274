// A loopback HTTP/1.1 server that keeps every connection alive, as real servers do, and can drop a connection
// after reading a request, without replying: the case in which a client that reuses connections might send the
// request a second time. It records every request that arrives and the connection it came on.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qm::test {

class KeptAliveServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        int connection = 0;  // 1 for the first connection accepted, and so on
    };
    struct Reply {
        int status = 200;
        std::string body;
        bool drop = false;  // close the connection instead of replying
        std::string location;  // a Location header (for a redirect) when not empty
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit KeptAliveServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 8) != 0)
            std::abort();
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { accept_loop(); });
    }
    ~KeptAliveServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
        }
        ::shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        ::close(listener_);
        for (std::thread& t : workers_) t.join();
    }
    KeptAliveServer(const KeptAliveServer&) = delete;
    KeptAliveServer& operator=(const KeptAliveServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    std::vector<Request> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int connections() {
        std::lock_guard lock(mutex_);
        return connections_;
    }

private:
    void accept_loop() {
        for (;;) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;  // shut down
            std::lock_guard lock(mutex_);
            if (stopping_) {
                ::close(fd);
                return;
            }
            const int number = ++connections_;
            open_.push_back(fd);
            workers_.emplace_back([this, fd, number] { serve(fd, number); });
        }
    }

    // Reads requests off one connection and answers each, until the client closes it or a reply drops it.
    void serve(int fd, int number) {
        std::string pending;
        for (;;) {
            Request request;
            if (!read_request(fd, pending, request)) break;
            request.connection = number;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            const Reply reply = handler_(request);
            if (reply.drop) break;
            const std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                                     " Reply\r\nContent-Type: text/plain\r\nContent-Length: " +
                                     std::to_string(reply.body.size()) + "\r\nConnection: keep-alive\r\n" +
                                     (reply.location.empty() ? "" : "Location: " + reply.location + "\r\n") +
                                     "\r\n" + reply.body;
            if (::send(fd, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size())) break;
        }
        std::lock_guard lock(mutex_);
        std::erase(open_, fd);
        ::close(fd);
    }

    static bool read_more(int fd, std::string& pending) {
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    // One request with a Content-Length body (or none); false when the connection ends first.
    static bool read_request(int fd, std::string& pending, Request& request) {
        std::size_t end;
        while ((end = pending.find("\r\n\r\n")) == std::string::npos)
            if (!read_more(fd, pending)) return false;
        const std::string head = pending.substr(0, end);
        pending.erase(0, end + 4);
        const std::size_t first_space = head.find(' ');
        const std::size_t second_space = head.find(' ', first_space + 1);
        request.method = head.substr(0, first_space);
        request.path = head.substr(first_space + 1, second_space - first_space - 1);
        std::size_t length = 0;
        for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
            const std::size_t at = head.find(name);
            if (at != std::string::npos) length = std::stoul(head.substr(at + std::string(name).size()));
        }
        while (pending.size() < length)
            if (!read_more(fd, pending)) return false;
        request.body = pending.substr(0, length);
        pending.erase(0, length);
        return true;
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<int> open_;
    std::vector<Request> requests_;
    int connections_ = 0;
    bool stopping_ = false;
};

}  // namespace qm::test
