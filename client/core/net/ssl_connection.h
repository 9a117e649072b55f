#pragma once
// The client's one HTTP and HTTPS client, for a single server: GET, POST, PUT
// and MKCOL with query parameters, headers, a body and a progress callback.
// Results: the HTTP status; 0 failure; 1 sent but no status; 2 time-out after
// the retries; 204 an unreadable Content-Length (strict mode); 200 / 401 in
// local mode, where PUT and MKCOL to "127.0.0.1" act on m_rootFolder.
//
// Answers are read to their end and sized to what arrived (at most
// m_maxAnswerBytes); an answer shorter than its Content-Length fails.
// Query parameters and headers that could change the request's shape are
// refused (result 0). TLS requests verify the server's certificate.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/http/cert_folder.h"
#include "platform/http/http_transfer.h"

class SSLConnection {
public:
    enum Verb : std::uint32_t { kGet = 0, kPost = 1, kPut = 2, kMkcol = 3 };
    using ProgressCallback = void (*)(std::uint32_t bytesSoFar, std::uint32_t total, void* context);
    using TextMap = std::map<std::u16string, std::u16string>;

    // One request in preparation (in place of a request handle).
    struct Request {
        inet::HttpTransferRequest transfer;
    };

    SSLConnection();
    ~SSLConnection();
    SSLConnection(const SSLConnection&) = delete;
    SSLConnection& operator=(const SSLConnection&) = delete;

    void Close();
    bool Disconnect();
    bool Connect(const std::u16string& host, std::uint32_t storeType, std::uint16_t port,
                 const std::u16string& userName, const std::u16string& password, bool secure,
                 std::uint32_t retries);
    std::uint32_t SendRequest(std::string& answer, std::uint32_t verb, const std::u16string& path,
                              const TextMap& parameters, const TextMap& headers, const std::string& body,
                              ProgressCallback callback = nullptr, void* context = nullptr);
    std::uint32_t MakeRequest(Request& request, const std::string& headerText, const std::string& body,
                              std::string& answer, ProgressCallback callback, void* context);
    bool _SetClientCert(Request& request);
    std::uint32_t HACK_SendRequest(std::uint32_t verb, const std::u16string& path, const std::string& body);
    // The certificate whose issuer's organisational unit is m_certName, in the
    // store folder of m_storeType; false when none.
    bool FindClientCertificate(inet::CertificateFiles& out);
    static const char* GetVerbName(std::uint32_t verb);

    std::u16string m_certName;
    std::uint32_t m_storeType = 0;
    bool m_secure = true;
    bool m_saveToFolder = false;
    std::u16string m_rootFolder;
    std::uint32_t m_retries = 0;
    struct InternetSession;
    struct ServerConnection;
    std::unique_ptr<InternetSession> m_hInternet;
    std::unique_ptr<ServerConnection> m_hConnect;
    std::unique_ptr<std::string> m_hCertStore;               // the store folder opened
    std::unique_ptr<inet::CertificateFiles> m_pCertContext;  // the certificate found
    bool m_strictLength = true;
    std::uint32_t m_readChunk = 10240;
    // Time allowed for connecting and for any stall of a transfer.
    std::uint32_t m_timeoutMs = 30000;
    // Largest answer accepted.
    std::uint64_t m_maxAnswerBytes = 512ull << 20;
    // Extra trust anchor (PEM, host path) besides the system's.
    std::string m_caFile;
};

// The check applied to query parameters: false when the text holds CR, LF,
// NUL, a blank, "&" or "#". Headers are refused for CR, LF and NUL, and names
// also for ":" and blanks.
bool IsSafeQueryText(const std::u16string& text);
bool IsSafeHeaderName(const std::u16string& text);
bool IsSafeHeaderValue(const std::u16string& text);
