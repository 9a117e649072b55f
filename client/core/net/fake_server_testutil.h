#pragma once
// A small TCP server on 127.0.0.1 for the network tests: every connection is
// read up to the end of its HTTP head (and the body its Content-Length names),
// handed to the reply function, and answered with what it returns.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeHttpServer {
public:
    struct Reply {
        std::string bytes;
        bool hang = false;  // send nothing and keep the connection until the server stops
    };
    using ReplyFunction = std::function<Reply(const std::string& request)>;

    explicit FakeHttpServer(ReplyFunction reply);
    ~FakeHttpServer();

    std::uint16_t Port() const { return m_port; }
    int Connections() const { return m_connections.load(); }
    std::vector<std::string> Requests() const;

private:
    void Serve();

    ReplyFunction m_reply;
    int m_listenFd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::vector<int> m_openFds;
    std::thread m_thread;
};

// Opens a listening socket on 127.0.0.1 at an ephemeral port; -1 on failure.
int ListenOnLoopback(std::uint16_t& port);
// A port on 127.0.0.1 where nothing listens.
std::uint16_t UnusedLoopbackPort();
