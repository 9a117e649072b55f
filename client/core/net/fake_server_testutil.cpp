#include "client/core/net/fake_server_testutil.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

int ListenOnLoopback(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

std::uint16_t UnusedLoopbackPort() {
    std::uint16_t port = 0;
    const int fd = ListenOnLoopback(port);
    ::close(fd);
    return port;
}

FakeHttpServer::FakeHttpServer(ReplyFunction reply) : m_reply(std::move(reply)) {
    m_listenFd = ListenOnLoopback(m_port);
    m_thread = std::thread([this] { Serve(); });
}

FakeHttpServer::~FakeHttpServer() {
    m_stop.store(true);
    m_thread.join();
    for (int fd : m_openFds) ::close(fd);
    if (m_listenFd >= 0) ::close(m_listenFd);
}

std::vector<std::string> FakeHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

void FakeHttpServer::Serve() {
    while (!m_stop.load()) {
        pollfd waiting{m_listenFd, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        m_connections.fetch_add(1);
        std::string request;
        char buffer[4096];
        std::size_t needed = std::string::npos;
        while (!m_stop.load()) {
            if (needed != std::string::npos && request.size() >= needed) break;
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
            const std::size_t headEnd = request.find("\r\n\r\n");
            if (headEnd != std::string::npos && needed == std::string::npos) {
                std::size_t length = 0;
                const std::size_t at = request.find("Content-Length:");
                if (at != std::string::npos && at < headEnd)
                    length = std::strtoul(request.c_str() + at + 15, nullptr, 10);
                needed = headEnd + 4 + length;
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_requests.push_back(request);
        }
        const Reply reply = m_reply(request);
        if (reply.hang) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_openFds.push_back(client);
            continue;
        }
        std::size_t sent = 0;
        while (sent < reply.bytes.size()) {
            const ssize_t n =
                ::send(client, reply.bytes.data() + sent, reply.bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }
}
