#include "client/core/net/zu_remote.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "client/core/log/logger.h"

ZuRemote::ZuRemote(Callback callback, void* context, std::uint32_t selectTimeoutMs)
    : m_callbackContext(context), m_callback(callback), m_selectTimeoutMs(selectTimeoutMs) {}

ZuRemote::~ZuRemote() { Close(); }

bool ZuRemote::Listen(std::uint16_t port) {
    if (m_listenSocket >= 0) return false;
    m_listenSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenSocket < 0) {
        Logger::Get()->Log(2, u"ZuRemote: Failed to create socket! Error code: %d", errno);
        return false;
    }
    ::fcntl(m_listenSocket, F_SETFL, ::fcntl(m_listenSocket, F_GETFL) | O_NONBLOCK);
    const int reuse = 1;
    ::setsockopt(m_listenSocket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(m_listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        const int error = errno;
        Close();
        Logger::Get()->Log(2, u"ZuRemote: Failed to bind listener socket! Error code: %d", error);
        return false;
    }
    if (::listen(m_listenSocket, 1) != 0) {
        const int error = errno;
        Close();
        Logger::Get()->Log(2, u"ZuRemote: Failed to start listen mode on socket! Error code: %d", error);
        return false;
    }
    socklen_t length = sizeof(address);
    ::getsockname(m_listenSocket, reinterpret_cast<sockaddr*>(&address), &length);
    m_listenPort = ntohs(address.sin_port);
    Logger::Get()->Log(2, u"ZuRemote: Listening on port %d", static_cast<int>(m_listenPort));
    m_watched.push_back(m_listenSocket);
    return true;
}

void ZuRemote::Poll() {
    if (m_watched.empty()) return;
    pollfd fds[64];
    const std::size_t count = std::min<std::size_t>(m_watched.size(), 64);
    for (std::size_t i = 0; i < count; ++i) fds[i] = pollfd{m_watched[i], POLLIN, 0};
    if (::poll(fds, count, static_cast<int>(m_selectTimeoutMs)) <= 0) return;
    const auto revents = [&](int socket) -> short {
        for (std::size_t i = 0; i < count; ++i) {
            if (fds[i].fd == socket) return fds[i].revents;
        }
        return 0;
    };
    for (int socket : {m_listenSocket, m_clientSocket}) {
        if (socket >= 0 && (revents(socket) & POLLERR) != 0) OnSocketError(socket);
    }
    if (m_clientSocket >= 0 && (revents(m_clientSocket) & (POLLIN | POLLHUP)) != 0) {
        const ssize_t n = ::recv(m_clientSocket, m_receiveBuffer, sizeof(m_receiveBuffer), 0);
        if (n > 0) {
            m_receivedBytes = static_cast<std::uint32_t>(n);
            Notify(kData);
        } else {
            Notify(kDisconnected);
            CloseClient();
        }
    }
    if (m_listenSocket >= 0 && (revents(m_listenSocket) & POLLIN) != 0) {
        if (m_clientSocket >= 0) {
            const int newcomer = ::accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
            if (newcomer >= 0) ::close(newcomer);
        } else {
            AcceptClient();
        }
    }
}

bool ZuRemote::AcceptClient() {
    if (m_clientSocket >= 0) return false;
    const int client = ::accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    m_clientSocket = client;
    if (m_watched.size() < 64) m_watched.push_back(client);
    Notify(kConnected);
    return true;
}

void ZuRemote::Unwatch(int socket) {
    m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), socket), m_watched.end());
}

void ZuRemote::CloseClient() {
    if (m_clientSocket < 0) return;
    Unwatch(m_clientSocket);
    ::close(m_clientSocket);
    m_clientSocket = -1;
}

void ZuRemote::CloseListener() {
    if (m_listenSocket < 0) return;
    Unwatch(m_listenSocket);
    ::close(m_listenSocket);
    m_listenSocket = -1;
}

void ZuRemote::Close() {
    CloseListener();
    CloseClient();
}

void ZuRemote::Notify(std::int32_t event) {
    if (m_callback != nullptr) m_callback(m_callbackContext, event);
}

void ZuRemote::OnSocketError(int socket) {
    int error = 0;
    socklen_t length = sizeof(error);
    ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length);
    m_lastError = static_cast<std::uint32_t>(error);
    Notify(kError);
    m_lastError = 0;
}
