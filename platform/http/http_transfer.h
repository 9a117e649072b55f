#pragma once
// One HTTP(S) request and its answer over libcurl, in place of WinInet's
// request handles. The answer's body is read to its end into memory: sized to
// what arrived, never preallocated beyond what the server has sent, and capped.
// TLS requests verify the server's certificate.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/http/http_response_head.h"

namespace inet {

struct HttpTransferRequest {
    std::string verb;  // sent as given ("GET", "POST", "PUT", "MKCOL", ...)
    std::string host;
    std::uint16_t port = 80;
    bool secure = false;
    std::string target;  // path and query, beginning with "/"
    std::string user;
    std::string password;
    std::string agent;
    std::vector<std::string> headers;  // "Name: value", already checked
    const void* body = nullptr;
    std::size_t bodySize = 0;
    std::uint32_t timeoutMs = 30000;  // connecting, and any stall while sending or reading
    std::uint32_t readChunk = 0;      // bytes per delivery when not 0
    std::uint64_t maxBodyBytes = 0;   // 0: no cap
    // PEM files of the client certificate and its key, when one is to be offered.
    std::string clientCertFile;
    std::string clientKeyFile;
    // Extra trust anchor (PEM) besides the system's; tests name their own.
    std::string caFile;
    // (bytes so far, content length or 0 when the server sent none)
    std::function<void(std::uint64_t, std::uint64_t)> progress;
};

struct HttpTransferResult {
    std::uint32_t error = 0;  // 0, or an inet error number (inet_errors.h)
    std::string errorText;    // libcurl's words for it
    HttpResponseHead head;    // status and Content-Length as the server sent them
    std::string body;
    bool bodyTooLarge = false;  // the cap stopped the transfer
    bool bodyShort = false;     // fewer bytes than the Content-Length promised
};

HttpTransferResult PerformHttpTransfer(const HttpTransferRequest& request);

}  // namespace inet
