#include "client/core/net/epoll_io_driver.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

EpollIoDriver::EpollIoDriver() { m_epoll = ::epoll_create1(EPOLL_CLOEXEC); }

EpollIoDriver::~EpollIoDriver() {
    for (Slot& slot : m_slots) {
        if (slot.fd >= 0) ::close(slot.fd);
    }
    if (m_epoll >= 0) ::close(m_epoll);
}

bool EpollIoDriver::ValidSlot(std::int32_t socket) const {
    return socket >= 0 && static_cast<std::size_t>(socket) < m_slots.size() && m_slots[socket].used;
}

std::int32_t EpollIoDriver::Listen(std::uint16_t port, std::uint16_t* boundPort) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return kInvalidIoSocket;
    const int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return kInvalidIoSocket;
    }
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (boundPort != nullptr) *boundPort = ntohs(address.sin_port);
    std::lock_guard<std::mutex> lock(m_lock);
    m_slots.push_back(Slot{});
    m_slots.back().used = true;
    m_slots.back().fd = fd;
    const auto socket = static_cast<std::int32_t>(m_slots.size() - 1);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u32 = static_cast<std::uint32_t>(socket);
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
    return socket;
}

std::int32_t EpollIoDriver::CreateSocket(std::uint32_t) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_slots.push_back(Slot{});
    m_slots.back().used = true;
    return static_cast<std::int32_t>(m_slots.size() - 1);
}

void EpollIoDriver::Complete(Slot& slot, bool ok, std::uint32_t error, std::uint32_t bytes) {
    slot.operation = Operation::kNone;
    m_completions.push_back(IoCompletion{ok, error, bytes, kCompletionKeyIo, slot.connection});
}

void EpollIoDriver::Arm(std::int32_t socket, std::uint32_t events) {
    epoll_event event{};
    event.events = events | EPOLLONESHOT;
    event.data.u32 = static_cast<std::uint32_t>(socket);
    if (::epoll_ctl(m_epoll, EPOLL_CTL_MOD, m_slots[socket].fd, &event) != 0) {
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_slots[socket].fd, &event);
    }
}

void EpollIoDriver::TryAccepts(std::int32_t listenSocket) {
    Slot& listener = m_slots[listenSocket];
    while (!listener.waitingAccepts.empty()) {
        const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        const std::int32_t socket = listener.waitingAccepts.front();
        listener.waitingAccepts.pop_front();
        m_slots[socket].fd = fd;
        Complete(m_slots[socket], true, 0, 0);
    }
}

void EpollIoDriver::TryRead(std::int32_t socket) {
    Slot& slot = m_slots[socket];
    const ssize_t n = ::recv(slot.fd, slot.readBuffer, slot.size, 0);
    if (n >= 0) {
        Complete(slot, true, 0, static_cast<std::uint32_t>(n));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        Arm(socket, EPOLLIN);
    } else {
        Complete(slot, false, static_cast<std::uint32_t>(errno), 0);
    }
}

void EpollIoDriver::TrySend(std::int32_t socket) {
    Slot& slot = m_slots[socket];
    while (slot.done < slot.size) {
        const ssize_t n = ::send(slot.fd, slot.sendData + slot.done, slot.size - slot.done, MSG_NOSIGNAL);
        if (n > 0) {
            slot.done += static_cast<std::uint32_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            Arm(socket, EPOLLOUT);
            return;
        } else {
            Complete(slot, false, static_cast<std::uint32_t>(errno), slot.done);
            return;
        }
    }
    Complete(slot, true, 0, slot.done);
}

std::uint32_t EpollIoDriver::PostAccept(ClientConnection* connection, std::int32_t listenSocket,
                                        std::int32_t socket) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!ValidSlot(listenSocket) || !ValidSlot(socket)) return EBADF;
    Slot& slot = m_slots[socket];
    slot.operation = Operation::kAccept;
    slot.connection = connection;
    m_slots[listenSocket].waitingAccepts.push_back(socket);
    TryAccepts(listenSocket);
    return kIoPending;
}

std::uint32_t EpollIoDriver::PostRead(ClientConnection* connection, std::int32_t socket, char* buffer,
                                      std::uint32_t size) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!ValidSlot(socket) || m_slots[socket].fd < 0) return EBADF;
    Slot& slot = m_slots[socket];
    slot.operation = Operation::kRead;
    slot.connection = connection;
    slot.readBuffer = buffer;
    slot.size = size;
    const std::size_t before = m_completions.size();
    TryRead(socket);
    return m_completions.size() > before ? 0 : kIoPending;
}

std::uint32_t EpollIoDriver::PostSend(ClientConnection* connection, std::int32_t socket, const char* data,
                                      std::uint32_t size) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!ValidSlot(socket) || m_slots[socket].fd < 0) return EBADF;
    Slot& slot = m_slots[socket];
    slot.operation = Operation::kSend;
    slot.connection = connection;
    slot.sendData = data;
    slot.size = size;
    slot.done = 0;
    const std::size_t before = m_completions.size();
    TrySend(socket);
    return m_completions.size() > before ? 0 : kIoPending;
}

std::uint32_t EpollIoDriver::PostDisconnect(ClientConnection* connection, std::int32_t socket) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!ValidSlot(socket)) return EBADF;
    Slot& slot = m_slots[socket];
    if (slot.fd >= 0) {
        ::shutdown(slot.fd, SHUT_RDWR);
        ::close(slot.fd);
        slot.fd = -1;
    }
    slot.connection = connection;
    Complete(slot, true, 0, 0);
    return 0;
}

void EpollIoDriver::ShutdownAndClose(std::int32_t socket) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!ValidSlot(socket)) return;
    Slot& slot = m_slots[socket];
    if (slot.fd >= 0) {
        ::shutdown(slot.fd, SHUT_RDWR);
        ::close(slot.fd);
        slot.fd = -1;
    }
    if (slot.operation == Operation::kRead || slot.operation == Operation::kSend)
        Complete(slot, false, kIoAborted, 0);
}

bool EpollIoDriver::GetCompletion(IoCompletion& out) {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_completions.empty()) {
                out = m_completions.front();
                m_completions.pop_front();
                return out.ok;
            }
        }
        epoll_event events[16];
        const int count = ::epoll_wait(m_epoll, events, 16, 50);
        std::lock_guard<std::mutex> lock(m_lock);
        for (int i = 0; i < count; ++i) {
            const auto socket = static_cast<std::int32_t>(events[i].data.u32);
            if (!ValidSlot(socket) || m_slots[socket].fd < 0) continue;
            Slot& slot = m_slots[socket];
            if (!slot.waitingAccepts.empty()) {
                TryAccepts(socket);
            } else if (slot.operation == Operation::kRead) {
                TryRead(socket);
            } else if (slot.operation == Operation::kSend) {
                TrySend(socket);
            }
        }
    }
}

void EpollIoDriver::PostCompletion(std::uint32_t bytes, std::uint32_t key, ClientConnection* connection) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_completions.push_back(IoCompletion{true, 0, bytes, key, connection});
}
