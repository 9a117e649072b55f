#pragma once
// A TCP listener for one remote client at a time, polled from its owner's
// loop, reporting connect (0), disconnect (1), data (2) and socket errors (3)
// to a callback. Bound to 127.0.0.1. Nothing in the client creates one.
#include <cstdint>
#include <vector>

class ZuRemote {
public:
    using Callback = void (*)(void* context, std::int32_t event);
    enum Event : std::int32_t { kConnected = 0, kDisconnected = 1, kData = 2, kError = 3 };

    ZuRemote(Callback callback, void* context, std::uint32_t selectTimeoutMs);
    ~ZuRemote();

    bool Listen(std::uint16_t port);
    void Poll();
    bool AcceptClient();
    void CloseClient();
    void CloseListener();
    void Close();
    void Notify(std::int32_t event);
    void OnSocketError(int socket);

    void* m_callbackContext;
    Callback m_callback;
    int m_listenSocket = -1;
    int m_clientSocket = -1;
    std::uint16_t m_listenPort = 0;
    char m_receiveBuffer[2048] = {};
    std::uint32_t m_receivedBytes = 0;
    std::uint32_t m_lastError = 0;
    // The watched sockets (at most 64).
    std::vector<int> m_watched;
    std::uint32_t m_selectTimeoutMs;

private:
    void Unwatch(int socket);
};
