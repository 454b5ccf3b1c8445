#pragma once
// LocalHttpServer: an HTTP server on 127.0.0.1 (a free port) for tests of the network services.
// Routes are set up before it starts; it stops and joins in its destructor. Handlers that play a
// slow server wait with wait_released(), which returns as soon as the test (or the destructor)
// releases them, so no handler outlives the server.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace platform::test {

class LocalHttpServer {
public:
    explicit LocalHttpServer(const std::function<void(httplib::Server&, LocalHttpServer&)>& routes) {
        routes(server_, *this);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the listening loop has begun would be lost and the join would hang.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        release();
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    int port() const { return port_; }

    void release() { released_ = true; }
    // For handlers: waits until released, at most `limit`.
    void wait_released(std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!released_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> released_{false};
    std::thread thread_;
};

// A URL on 127.0.0.1 where nothing listens (a port that was just free): connections are refused.
inline std::string closed_port_url(std::string_view path) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + std::string(path);
}

}  // namespace platform::test
