#include "client/core/net/game_request_server.h"

#include <cstring>
#include <string_view>

#include "client/core/log/logger.h"
#include "platform/win/time.h"

std::deque<GameRequestEntry> g_gameRequestQueue;
std::mutex g_gameRequestLock;
std::vector<std::uint32_t>* g_connectionActivity = nullptr;

const char* FindBytes(const char* data, std::uint32_t size, const char* pattern) {
    if (data == nullptr) return nullptr;
    const std::size_t at = std::string_view(data, size).find(pattern);
    return at == std::string_view::npos ? nullptr : data + at;
}

ClientConnection::ClientConnection(IoDriver* port, std::int32_t listenSocket, std::uint32_t index,
                                   std::uint32_t timeoutMs)
    : m_index(index), m_timeoutMs(timeoutMs), m_hPort(port), m_listenSocket(listenSocket) {}

bool ClientConnection::CreateSocket() {
    m_socket = m_hPort->CreateSocket(kCompletionKeyIo);
    if (m_socket == kInvalidIoSocket) {
        Logger::Get()->Log(2, u"Invalid Socket!");
        return false;
    }
    return true;
}

void ClientConnection::StartAccept() {
    std::memset(m_acceptBuffer, 0, sizeof(m_acceptBuffer));
    std::memset(m_readBuffer, 0, sizeof(m_readBuffer));
    m_request.clear();
    m_request.reserve(1024);
    m_state = kAccepting;
    const std::uint32_t error = m_hPort->PostAccept(this, m_listenSocket, m_socket);
    if (error != 0 && error != kIoPending)
        Logger::Get()->Log(2, u"AcceptEx error: %d", static_cast<int>(error));
}

void ClientConnection::FinishAccept() {
    Logger::Get()->Log(2, u"ClientConnection::FinishAccept Connection Accepted %d",
                       static_cast<int>(m_index));
    StartRead();
}

void ClientConnection::StartRead() {
    Logger::Get()->Log(2, u"Start Read");
    m_state = kReading;
    const std::uint32_t error = m_hPort->PostRead(this, m_socket, m_readBuffer, sizeof(m_readBuffer));
    if (error == 0) {
        Logger::Get()->Log(2, u"Start Read finished immediately");
    } else if (error == kIoPending) {
        TouchActivity();
    }
}

std::uint32_t ClientConnection::HeadSize() const {
    const char* end = FindBytes(m_request.data(), static_cast<std::uint32_t>(m_request.size()), "\r\n\r\n");
    return end == nullptr ? static_cast<std::uint32_t>(m_request.size())
                          : static_cast<std::uint32_t>(end - m_request.data()) + 4;
}

void ClientConnection::FinishRead(std::uint32_t bytes) {
    Logger::Get()->Log(2, u"FinishReadCalled: %d", static_cast<int>(bytes));
    ClearActivity();
    if (bytes > sizeof(m_readBuffer)) bytes = sizeof(m_readBuffer);
    const std::uint64_t newSize = static_cast<std::uint64_t>(m_request.size()) + bytes;
    if (newSize > kMaxGameRequestBytes) {
        Logger::Get()->Log(2, u"Max data size hit: %d. Dropping connection!", static_cast<int>(newSize));
        ResetConnection();
        return;
    }
    m_request.insert(m_request.end(), m_readBuffer, m_readBuffer + bytes);
    const char* blank = FindBytes(m_request.data(), static_cast<std::uint32_t>(m_request.size()), "\r\n\r\n");
    if (blank == nullptr) {
        if (bytes == 0) {
            ResetConnection();
        } else {
            StartRead();
        }
        return;
    }
    DumpHeader();
    std::string uri, contentType;
    std::int64_t contentLength = 0;
    if (!ParseHeaders(uri, contentLength, contentType)) return;
    const char* body = blank + 4;
    const auto have = static_cast<std::uint32_t>(m_request.data() + m_request.size() - body);
    if (static_cast<std::int64_t>(have) >= contentLength) {
        HandleRequestBody(uri, body, static_cast<std::uint32_t>(contentLength));
    } else if (bytes == 0) {
        // The peer closed before the whole body arrived: nothing more will come.
        ResetConnection();
    } else {
        Logger::Get()->Log(2, u"We don't have the full entity yet. current size: %d", static_cast<int>(have));
        StartRead();
    }
}

const char* ClientConnection::GetHeaderValue(const char* data, std::uint32_t size, const char* field,
                                             std::uint32_t& length) {
    const char* name = FindBytes(data, size, field);
    if (name == nullptr) {
        Logger::Get()->Log(2, u"Header Field not found: %S", field);
        return nullptr;
    }
    const char* end = data + size;
    const char* p = name + std::strlen(field);
    if (end - p < 4) {
        Logger::Get()->Log(2, u"Header Value not found for: %S not enough space in buffer.", field);
        return nullptr;
    }
    while (p < end && (*p == ':' || *p == ' ')) ++p;
    if (p >= end) {
        Logger::Get()->Log(2, u"Header Value not found for: %S not enough buffer space.", field);
        return nullptr;
    }
    const char* lineEnd = FindBytes(p, static_cast<std::uint32_t>(end - p), "\r\n");
    if (lineEnd == nullptr) {
        Logger::Get()->Log(2, u"Header Value newline not found for: %S", field);
        return nullptr;
    }
    if (lineEnd == p) {
        Logger::Get()->Log(2, u"CRLF found with no value for header field: %S", field);
        return nullptr;
    }
    length = static_cast<std::uint32_t>(lineEnd - p);
    return p;
}

bool ClientConnection::ParseRequestLine(std::string& uri) {
    const std::uint32_t head = HeadSize();
    if (head < 5 || std::memcmp(m_request.data(), "POST ", 5) != 0) {
        SendResponse(400, "Bad Request", "text/plain", "Bad Request, only POST requests allowed");
        return false;
    }
    const char* start = m_request.data() + 5;
    const char* blank = static_cast<const char*>(std::memchr(start, ' ', head - 5));
    if (blank == nullptr) {
        SendResponse(400, "Bad Request", "text/plain", "Bad Request, invalid URI");
        return false;
    }
    uri.assign(start, blank);
    return true;
}

bool ClientConnection::ParseHeaders(std::string& uri, std::int64_t& contentLength, std::string& contentType) {
    if (!ParseRequestLine(uri)) return false;
    // Header fields are looked for in the head only, never in the body.
    const std::uint32_t head = HeadSize();
    std::uint32_t length = 0;
    const char* value = GetHeaderValue(m_request.data(), head, "Content-Length:", length);
    std::int64_t parsed = 0;
    bool numeric = value != nullptr && length < 256 && length > 0 && length <= 9;
    for (std::uint32_t i = 0; numeric && i < length; ++i) {
        if (value[i] < '0' || value[i] > '9')
            numeric = false;
        else
            parsed = parsed * 10 + (value[i] - '0');
    }
    if (!numeric) {
        SendResponse(400, "Bad Request", "text/plain", "Bad Request, no Content-Length");
        return false;
    }
    contentLength = parsed;
    value = GetHeaderValue(m_request.data(), head, "Content-Type:", length);
    if (value == nullptr || length >= 256) {
        SendResponse(400, "Bad Request", "text/plain", "Bad Request, no Content-Type");
        return false;
    }
    contentType.assign(value, length);
    return true;
}

void ClientConnection::HandleRequestBody(const std::string& uri, const char* body, std::uint32_t size) {
    const char* xml = FindBytes(body, size, "<?xml");
    const char* start = xml != nullptr ? xml : body;
    AddDataToGameQueue(uri, start, size - static_cast<std::uint32_t>(start - body));
}

void ClientConnection::AddDataToGameQueue(const std::string& uri, const char* data, std::uint32_t size) {
    Logger::Get()->Log(2, u"AddDataToGameQueue URI:%S", uri.c_str());
    m_state = kWaitingForGame;
    std::lock_guard<std::mutex> lock(g_gameRequestLock);
    g_gameRequestQueue.push_back({this, data, size, uri});
}

void ClientConnection::FinishGameRequest() {
    Logger::Get()->Log(2, u"FinishGameRequest: %d", static_cast<int>(m_result));
    if (!m_reply.empty()) Logger::Get()->Log(2, u"XMLREPLY: %d bytes", static_cast<int>(m_reply.size()));
    if (m_state != kWaitingForGame) return;
    switch (m_result) {
        case 0:
            SendResponse(200, "OK", "text/xml", m_reply);
            break;
        case 1:
            SendResponse(404, "Not Found", "text/plain", m_reply);
            break;
        case 2:
            SendResponse(500, "Internal Server Error", "text/plain", m_reply);
            break;
        case 3:
            SendResponse(502, "Bad Gateway", "text/plain", m_reply);
            break;
        default:
            break;
    }
}

void ClientConnection::SendResponse(std::uint32_t status, const char* reason, const char* contentType,
                                    const std::string& body) {
    if (reason == nullptr || contentType == nullptr) {
        Logger::Get()->Log(3, u"No reason or mime type. %d", static_cast<int>(status));
        return;
    }
    const std::string statusLine = "HTTP/1.1 " + std::to_string(status) + " " + reason;
    m_response = statusLine;
    if (!body.empty()) {
        m_response += "\r\nConnection: close\r\nContent-Type: " + std::string(contentType) +
                      "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    } else {
        m_response += "\r\n\r\n";
    }
    m_state = kSending;
    Logger::Get()->Log(2, u"Response:%S", statusLine.c_str());
    const std::uint32_t error =
        m_hPort->PostSend(this, m_socket, m_response.data(), static_cast<std::uint32_t>(m_response.size()));
    if (error == kIoPending) {
        Logger::Get()->Log(2, u"Adding pending disconnect");
        TouchActivity();
    }
}

void ClientConnection::ResetConnection() {
    ClearActivity();
    Logger::Get()->Log(2, u"ClientConnection::ResetConnection %d", static_cast<int>(m_index));
    m_state = kDisconnecting;
    const std::uint32_t error = m_hPort->PostDisconnect(this, m_socket);
    if (error == 0) {
        Logger::Get()->Log(2, u"Disconnect Success!");
    } else {
        Logger::Get()->Log(2, u"Disconnect returned false");
        if (error == kIoPending) {
            Logger::Get()->Log(2, u"Adding pending disconnect");
            TouchActivity();
        }
    }
}

void ClientConnection::FinishReset() {
    Logger::Get()->Log(2, u"ClientConnection::FinishReset %d", static_cast<int>(m_index));
    ClearActivity();
    StartAccept();
}

void ClientConnection::ConnectionAborted() {
    Logger::Get()->Log(2, u"ClientConnection::ConnectionAborted %d", static_cast<int>(m_index));
    CreateSocket();
    StartAccept();
}

void ClientConnection::HandleTimeout() {
    if (g_connectionActivity == nullptr || m_index >= g_connectionActivity->size()) return;
    std::uint32_t& entry = (*g_connectionActivity)[m_index];
    if (entry == 0) return;
    const std::uint32_t elapsed = win::GetTickCount() - entry;
    if (elapsed > m_timeoutMs && m_state != kWaitingForGame && m_state != kAccepting) {
        Logger::Get()->Log(2, u"ClientConnection::HandleTimeout Shutting down socket %d %d",
                           static_cast<int>(m_index), static_cast<int>(elapsed));
        m_hPort->ShutdownAndClose(m_socket);
    }
    entry = 0;
}

void ClientConnection::HandleCompletedIO(std::uint32_t bytes) {
    Logger::Get()->Log(2, u"ClientConnection::HandleCompletedIO");
    switch (m_state) {
        case kAccepting:
            FinishAccept();
            break;
        case kReading:
            FinishRead(bytes);
            break;
        case kSending:
            ResetConnection();
            break;
        case kDisconnecting:
            FinishReset();
            break;
        case kWaitingForGame:
            FinishGameRequest();
            break;
        default:
            break;
    }
}

void ClientConnection::TouchActivity() {
    if (g_connectionActivity != nullptr && m_index < g_connectionActivity->size()) {
        std::uint32_t now = win::GetTickCount();
        (*g_connectionActivity)[m_index] = now == 0 ? 1 : now;
    }
}

void ClientConnection::ClearActivity() {
    if (g_connectionActivity != nullptr && m_index < g_connectionActivity->size())
        (*g_connectionActivity)[m_index] = 0;
}

void ClientConnection::DumpHeader() {
    const std::uint32_t head = std::min<std::uint32_t>(HeadSize(), 8191);
    Logger::Get()->Log(2, u"HeaderDump:%S", std::string(m_request.data(), head).c_str());
}

std::uint32_t CompletionThread(IoDriver* port) {
    for (;;) {
        IoCompletion completion;
        const bool ok = port->GetCompletion(completion);
        if (completion.key == kCompletionKeyShutdown) {
            Logger::Get()->Log(2, u"Completion status shutdown");
            return 0;
        }
        if (completion.connection == nullptr) {
            Logger::Get()->Log(2, u"GetQueuedCompletionStatus returned a NULL pointer");
            continue;
        }
        if (!ok || !completion.ok) {
            Logger::Get()->Log(2, u"GetQueuedCompletionStatus error: %d", static_cast<int>(completion.error));
            if (completion.error == kIoAborted) {
                completion.connection->ConnectionAborted();
            } else {
                completion.connection->ResetConnection();
            }
            continue;
        }
        if (completion.key == kCompletionKeyIo) {
            completion.connection->HandleCompletedIO(completion.bytes);
        } else if (completion.key == kCompletionKeyTimeout) {
            completion.connection->HandleTimeout();
        }
    }
}
