#pragma once
// An IoDriver over epoll and non-blocking sockets, in place of an I/O
// completion port. Listening sockets are bound to 127.0.0.1 only. Sockets
// are slot numbers of the driver; an accept fills the slot with the accepted
// connection, a disconnect empties it for the next accept. Closing a socket
// with an operation outstanding completes that operation as aborted.
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "client/core/net/io_driver.h"

class EpollIoDriver : public IoDriver {
public:
    EpollIoDriver();
    ~EpollIoDriver() override;

    // A listening socket on 127.0.0.1 (port 0: any free port); kInvalidIoSocket on failure.
    std::int32_t Listen(std::uint16_t port, std::uint16_t* boundPort);

    std::int32_t CreateSocket(std::uint32_t key) override;
    std::uint32_t PostAccept(ClientConnection* connection, std::int32_t listenSocket,
                             std::int32_t socket) override;
    std::uint32_t PostRead(ClientConnection* connection, std::int32_t socket, char* buffer,
                           std::uint32_t size) override;
    std::uint32_t PostSend(ClientConnection* connection, std::int32_t socket, const char* data,
                           std::uint32_t size) override;
    std::uint32_t PostDisconnect(ClientConnection* connection, std::int32_t socket) override;
    void ShutdownAndClose(std::int32_t socket) override;
    bool GetCompletion(IoCompletion& out) override;
    void PostCompletion(std::uint32_t bytes, std::uint32_t key, ClientConnection* connection) override;

private:
    enum class Operation { kNone, kAccept, kRead, kSend };
    struct Slot {
        int fd = -1;
        bool used = false;
        Operation operation = Operation::kNone;
        ClientConnection* connection = nullptr;
        char* readBuffer = nullptr;
        const char* sendData = nullptr;
        std::uint32_t size = 0;
        std::uint32_t done = 0;
        std::deque<std::int32_t> waitingAccepts;  // listening slots: sockets waiting for a client
    };

    bool ValidSlot(std::int32_t socket) const;
    void Complete(Slot& slot, bool ok, std::uint32_t error, std::uint32_t bytes);
    void Arm(std::int32_t socket, std::uint32_t events);
    void TryAccepts(std::int32_t listenSocket);
    void TryRead(std::int32_t socket);
    void TrySend(std::int32_t socket);

    int m_epoll = -1;
    std::mutex m_lock;
    std::vector<Slot> m_slots;
    std::deque<IoCompletion> m_completions;
};
