#pragma once
// The completion-driven socket operations the game-request server runs on,
// in place of I/O completion ports: an operation is posted for a connection,
// and its completion (bytes, key, connection) comes out of GetCompletion,
// on whichever thread waits there. Sockets are handles of the driver.
#include <cstdint>

class ClientConnection;

inline constexpr std::uint32_t kIoPending = 997;  // the operation will complete later
inline constexpr std::uint32_t kIoAborted = 995;  // the operation was aborted
inline constexpr std::int32_t kInvalidIoSocket = -1;

// Completion keys.
inline constexpr std::uint32_t kCompletionKeyShutdown = 1;
inline constexpr std::uint32_t kCompletionKeyIo = 2;
inline constexpr std::uint32_t kCompletionKeyTimeout = 3;

struct IoCompletion {
    bool ok = true;  // false: the operation failed (error says why)
    std::uint32_t error = 0;
    std::uint32_t bytes = 0;
    std::uint32_t key = 0;
    ClientConnection* connection = nullptr;
};

class IoDriver {
public:
    virtual ~IoDriver() = default;
    // A socket for a connection (kInvalidIoSocket on failure), associated with
    // the driver under `key`.
    virtual std::int32_t CreateSocket(std::uint32_t key) = 0;
    // Each Post returns 0 (done at once; the completion still arrives),
    // kIoPending, or an error number (no completion will arrive).
    virtual std::uint32_t PostAccept(ClientConnection* connection, std::int32_t listenSocket,
                                     std::int32_t socket) = 0;
    virtual std::uint32_t PostRead(ClientConnection* connection, std::int32_t socket, char* buffer,
                                   std::uint32_t size) = 0;
    virtual std::uint32_t PostSend(ClientConnection* connection, std::int32_t socket, const char* data,
                                   std::uint32_t size) = 0;
    // Disconnects for reuse: the socket takes the next accept.
    virtual std::uint32_t PostDisconnect(ClientConnection* connection, std::int32_t socket) = 0;
    virtual void ShutdownAndClose(std::int32_t socket) = 0;
    // Waits for the next completion.
    virtual bool GetCompletion(IoCompletion& out) = 0;
    virtual void PostCompletion(std::uint32_t bytes, std::uint32_t key, ClientConnection* connection) = 0;
};
