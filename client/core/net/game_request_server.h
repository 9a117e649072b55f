#pragma once
// The game-request HTTP server: POST requests carrying an XML document are
// queued for the game, and the game's answer goes back as the response. Each
// ClientConnection cycles through accept, read, queue, respond and disconnect
// on an IoDriver. Nothing in the client starts this server.
//
// Request bodies and replies are never written to the log (only the head of a
// request and the status line of a response).
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "client/core/net/io_driver.h"

inline constexpr std::uint32_t kMaxGameRequestBytes = 102400;

class ClientConnection {
public:
    enum State : std::uint32_t {
        kAccepting = 0,
        kReading = 1,
        kSending = 2,
        kDisconnecting = 3,
        kWaitingForGame = 4
    };

    ClientConnection(IoDriver* port, std::int32_t listenSocket, std::uint32_t index, std::uint32_t timeoutMs);

    bool CreateSocket();
    void StartAccept();
    void FinishAccept();
    void StartRead();
    void FinishRead(std::uint32_t bytes);
    void SendResponse(std::uint32_t status, const char* reason, const char* contentType,
                      const std::string& body);
    void FinishGameRequest();
    void ResetConnection();
    void FinishReset();
    void ConnectionAborted();
    void HandleTimeout();
    void HandleCompletedIO(std::uint32_t bytes);
    void TouchActivity();
    void ClearActivity();
    void DumpHeader();
    static const char* GetHeaderValue(const char* data, std::uint32_t size, const char* field,
                                      std::uint32_t& length);
    bool ParseRequestLine(std::string& uri);
    bool ParseHeaders(std::string& uri, std::int64_t& contentLength, std::string& contentType);
    void HandleRequestBody(const std::string& uri, const char* body, std::uint32_t size);
    void AddDataToGameQueue(const std::string& uri, const char* data, std::uint32_t size);

    std::string m_reply;         // the game's answer
    std::uint32_t m_result = 0;  // 0 OK, 1 not found, 2 internal error, 3 bad gateway
    std::uint32_t m_index;
    std::uint32_t m_timeoutMs;
    IoDriver* m_hPort;
    std::uint32_t m_state = kAccepting;
    std::int32_t m_socket = kInvalidIoSocket;
    std::int32_t m_listenSocket;
    char m_acceptBuffer[64] = {};
    char m_readBuffer[1024] = {};
    std::vector<char> m_request;
    std::string m_response;  // the send buffer, kept until the send completes

private:
    std::uint32_t HeadSize() const;
};

// The first occurrence of `pattern` within the first `size` bytes, or null.
const char* FindBytes(const char* data, std::uint32_t size, const char* pattern);

struct GameRequestEntry {
    ClientConnection* connection;
    const char* data;
    std::uint32_t size;
    std::string uri;
};
extern std::deque<GameRequestEntry> g_gameRequestQueue;
extern std::mutex g_gameRequestLock;
// Tick counts by connection index (0: not watched; win::GetTickCount
// milliseconds); null when absent.
extern std::vector<std::uint32_t>* g_connectionActivity;

// The worker loop: returns 0 after a key-1 completion.
std::uint32_t CompletionThread(IoDriver* port);
