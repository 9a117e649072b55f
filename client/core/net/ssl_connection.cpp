#include "client/core/net/ssl_connection.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "client/core/log/logger.h"
#include "platform/win/host_path.h"
#include "client/core/util/text_convert.h"
#include "platform/http/inet_errors.h"

struct SSLConnection::InternetSession {
    std::string agent;
};

struct SSLConnection::ServerConnection {
    std::string host;
    std::uint16_t port = 80;
    std::string user;
    std::string password;
};

namespace {

constexpr const char16_t* kSendRequestError = u"SSLConnection - SendRequest - Error (%s) Error Code (%u)";
constexpr const char16_t* kMakeRequestError = u"SSLConnection - MakeRequest - Error (%s) Error Code (%u)";

bool SslHostTextIsValid(const std::u16string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (char16_t c : host) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        c == u'.' || c == u'-' || c == u'_' || c == u':';
        if (!ok) return false;
    }
    return true;
}

// True when the path has a ".." part, a drive letter or another colon, or
// starts with two separators.
bool LocalPathEscapes(const std::u16string& path) {
    if (path.find(u':') != std::u16string::npos) return true;
    if (path.size() >= 2 && (path[0] == u'/' || path[0] == u'\\') && (path[1] == u'/' || path[1] == u'\\'))
        return true;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of(u"/\\", start);
        if (end == std::u16string::npos) end = path.size();
        if (path.compare(start, end - start, u"..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> SplitHeaderText(const std::string& headerText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < headerText.size()) {
        std::size_t end = headerText.find("\r\n", start);
        if (end == std::string::npos) end = headerText.size();
        if (end > start) lines.push_back(headerText.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

struct SslProgressBridge {
    SSLConnection::ProgressCallback callback;
    void* context;
};

std::uint32_t ClampToU32(std::uint64_t value) {
    return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
}

}  // namespace

bool IsSafeQueryText(const std::u16string& text) {
    return text.find_first_of(std::u16string(u"\r\n \0&#", 6)) == std::u16string::npos;
}

bool IsSafeHeaderName(const std::u16string& text) {
    return !text.empty() && text.find_first_of(std::u16string(u"\r\n\0: \t", 6)) == std::u16string::npos;
}

bool IsSafeHeaderValue(const std::u16string& text) {
    return text.find_first_of(std::u16string(u"\r\n\0", 3)) == std::u16string::npos;
}

SSLConnection::SSLConnection() { Close(); }
SSLConnection::~SSLConnection() { Close(); }

void SSLConnection::Close() {
    m_hInternet.reset();
    m_hConnect.reset();
    m_pCertContext.reset();
    m_hCertStore.reset();
}

bool SSLConnection::Disconnect() {
    Close();
    return true;
}

const char* SSLConnection::GetVerbName(std::uint32_t verb) {
    static const char* const kVerbNames[] = {"GET", "POST", "PUT", "MKCOL"};
    return verb < 4 ? kVerbNames[verb] : "";
}

bool SSLConnection::Connect(const std::u16string& host, std::uint32_t storeType, std::uint16_t port,
                            const std::u16string& userName, const std::u16string& password, bool secure,
                            std::uint32_t retries) {
    m_retries = retries;
    m_storeType = storeType;
    m_secure = secure;
    m_hInternet.reset();
    m_hConnect.reset();
    try {
        m_hInternet = std::make_unique<InternetSession>();
        m_hInternet->agent = "Quorvel, LTD.";
        if (!SslHostTextIsValid(host)) {
            Logger::Get()->Log(5, u"SSLConnection - Connect - Error (%s) Error Code (%u)",
                               u"Invalid host name", inet::ERROR_INTERNET_INVALID_URL);
        } else {
            m_hConnect = std::make_unique<ServerConnection>();
            m_hConnect->host = WideToUtf8(host);
            m_hConnect->port = port;
            m_hConnect->user = WideToUtf8(userName);
            m_hConnect->password = WideToUtf8(password);
        }
        m_saveToFolder = host == u"127.0.0.1";
    } catch (...) {
        Logger::Get()->Log(5, u"SSLConnection - Connect - Error (%s) Error Code (%u)",
                           u"Memory Exception occured", 0u);
    }
    return m_hConnect != nullptr;
}

std::uint32_t SSLConnection::SendRequest(std::string& answer, std::uint32_t verb, const std::u16string& path,
                                         const TextMap& parameters, const TextMap& headers,
                                         const std::string& body, ProgressCallback callback, void* context) {
    std::uint32_t result = 0;
    try {
        for (const auto& [name, value] : parameters) {
            if (!IsSafeQueryText(name) || !IsSafeQueryText(value) ||
                name.find(u'=') != std::u16string::npos) {
                Logger::Get()->Log(5, kSendRequestError, u"Refused query parameter with unsafe characters",
                                   0u);
                return 0;
            }
        }
        for (const auto& [name, value] : headers) {
            if (!IsSafeHeaderName(name) || !IsSafeHeaderValue(value)) {
                Logger::Get()->Log(5, kSendRequestError, u"Refused header with unsafe characters", 0u);
                return 0;
            }
        }
        std::u16string requestPath = path;
        if ((verb == kGet || verb == kPost) && !parameters.empty()) {
            requestPath += u"?";
            bool first = true;
            for (const auto& [name, value] : parameters) {
                if (!first) requestPath += u"&";
                requestPath += name + u"=" + value;
                first = false;
            }
        }
        if ((verb == kPut || verb == kMkcol) && m_saveToFolder) return HACK_SendRequest(verb, path, body);
        if (m_hConnect == nullptr) {
            Logger::Get()->Log(5, kSendRequestError, u"Can't connect to internet", 0u);
            return 0;
        }
        const auto user = parameters.find(u"username");
        if (user != parameters.end()) {
            Logger::Get()->Log(1, u"SSLConnection (user %s) requesting URL %s", user->second.c_str(),
                               path.c_str());
        } else {
            Logger::Get()->Log(1, u"SSLConnection requesting URL %s", path.c_str());
        }

        if (requestPath.empty() || requestPath[0] != u'/' ||
            requestPath.find_first_of(std::u16string(u"\r\n\0 ", 4)) != std::u16string::npos) {
            Logger::Get()->Log(5, kSendRequestError, u"Can't perform HTTP request",
                               inet::ERROR_INTERNET_INVALID_URL);
            return 0;
        }
        Request request;
        request.transfer.verb = GetVerbName(verb);
        request.transfer.host = m_hConnect->host;
        request.transfer.port = m_hConnect->port;
        request.transfer.user = m_hConnect->user;
        request.transfer.password = m_hConnect->password;
        request.transfer.agent = m_hInternet != nullptr ? m_hInternet->agent : std::string();
        request.transfer.secure = m_secure;
        request.transfer.target = WideToUtf8(requestPath);
        request.transfer.timeoutMs = m_timeoutMs;
        request.transfer.maxBodyBytes = m_maxAnswerBytes;
        request.transfer.caFile = m_caFile;
        if (m_pCertContext != nullptr) {
            request.transfer.clientCertFile = m_pCertContext->certFile;
            request.transfer.clientKeyFile = m_pCertContext->keyFile;
        }

        std::string headerText;
        for (const auto& [name, value] : headers)
            headerText += WideToUtf8(name) + ": " + WideToUtf8(value) + "\r\n";

        std::uint32_t attemptsLeft = m_retries;
        do {
            result = MakeRequest(request, headerText, body, answer, callback, context);
            if (result != 2 || m_retries == 0) break;
            --attemptsLeft;
        } while (attemptsLeft > 0);
    } catch (...) {
        Logger::Get()->Log(5, kSendRequestError, u"Memory Exception occurred.", 0u);
    }
    return result;
}

std::uint32_t SSLConnection::MakeRequest(Request& request, const std::string& headerText,
                                         const std::string& body, std::string& answer,
                                         ProgressCallback callback, void* context) {
    inet::HttpTransferRequest& transfer = request.transfer;
    transfer.headers = SplitHeaderText(headerText);
    transfer.body = body.empty() ? nullptr : body.data();
    transfer.bodySize = body.size();
    transfer.readChunk = callback != nullptr ? m_readChunk : 0;
    SslProgressBridge bridge{callback, context};
    if (callback != nullptr) {
        transfer.progress = [&bridge](std::uint64_t soFar, std::uint64_t total) {
            bridge.callback(ClampToU32(soFar), ClampToU32(total), bridge.context);
        };
    } else {
        transfer.progress = nullptr;
    }

    inet::HttpTransferResult result = inet::PerformHttpTransfer(transfer);
    if (result.error == inet::ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED && result.head.status == 0 &&
        transfer.clientCertFile.empty()) {
        if (!_SetClientCert(request)) {
            Logger::Get()->Log(5, kMakeRequestError,
                               u"Can't perform HTTP request, client authentication needed but couldn't "
                               u"detect required client "
                               u"certificate.",
                               result.error);
            return 0;
        }
        // Send once more with the certificate in place.
        result = inet::PerformHttpTransfer(transfer);
    }

    if (result.head.status == 0) {
        answer.clear();
        switch (result.error) {
            case inet::ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED:
                Logger::Get()->Log(
                    5, kMakeRequestError,
                    u"Can't perform HTTP request, client authentication needed but couldn't detect required "
                    u"client certificate.",
                    result.error);
                return 0;
            case inet::ERROR_INTERNET_INVALID_CA:
                Logger::Get()->Log(5, kMakeRequestError,
                                   u"Can't perform HTTP request, client authentication needed, invalid "
                                   u"client certificate is "
                                   u"used.",
                                   result.error);
                return 0;
            case inet::ERROR_INTERNET_NAME_NOT_RESOLVED:
                Logger::Get()->Log(5, kMakeRequestError,
                                   u"Can't perform HTTP request, unable to resolve host.", result.error);
                return 0;
            case inet::ERROR_INTERNET_INVALID_URL:
                Logger::Get()->Log(5, kMakeRequestError, u"Can't perform HTTP request, invalid URL.",
                                   result.error);
                return 0;
            case inet::ERROR_INTERNET_TIMEOUT:
                Logger::Get()->Log(2, u"SSLConnection - MakeRequest - Notification (%s) Error Code (%u)",
                                   u"Can't perform HTTP request, timeout.", result.error);
                return 2;
            default:
                Logger::Get()->Log(5, kMakeRequestError, u"Can't perform HTTP request.", result.error);
                return 0;
        }
    }

    const auto status = static_cast<std::uint32_t>(result.head.status);
    if (result.head.hasContentLength && !result.head.contentLengthValid && m_strictLength) {
        Logger::Get()->Log(2, kMakeRequestError,
                           u"Can't read HTTP request response, no content length reported.",
                           inet::ERROR_HTTP_HEADER_NOT_FOUND);
        answer.clear();
        return 204;
    }
    if (result.error != 0 || result.bodyShort || result.bodyTooLarge) {
        Logger::Get()->Log(5, kMakeRequestError, u"Can't read HTTP request response.", result.error);
        answer.clear();
        return result.error == inet::ERROR_INTERNET_TIMEOUT ? 2 : 0;
    }
    answer = std::move(result.body);
    return status;
}

bool SSLConnection::FindClientCertificate(inet::CertificateFiles& out) {
    if (m_hCertStore == nullptr) return false;
    return inet::FindCertificateByIssuerUnit(*m_hCertStore, WideToUtf8(m_certName), out);
}

bool SSLConnection::_SetClientCert(Request& request) {
    const char* storeName = inet::CertificateStoreName(m_storeType);
    const std::string folder = inet::CertificateStoreRoot() + "/" + storeName;
    std::error_code error;
    if (storeName[0] == '\0' || !std::filesystem::is_directory(folder, error)) {
        Logger::Get()->Log(5, u"SSLConnection - _SetClientCert - Error (%s) Error Code (%u) Store Type(%S)",
                           u"Cannot open system store.", 2u, storeName);
        return false;
    }
    m_hCertStore = std::make_unique<std::string>(folder);
    auto found = std::make_unique<inet::CertificateFiles>();
    if (!FindClientCertificate(*found)) {
        Logger::Get()->Log(5, u"SSLConnection - _SetClientCert - Error (%s) Error Code (%u)",
                           u"Cannot find the required certificate.", 0u);
        return false;
    }
    if (found->keyFile.empty()) {
        Logger::Get()->Log(5, u"SSLConnection - _SetClientCert - Error (%s) Error Code (%u)",
                           u"Cannot set certificate context.", 0u);
        return false;
    }
    m_pCertContext = std::move(found);
    request.transfer.clientCertFile = m_pCertContext->certFile;
    request.transfer.clientKeyFile = m_pCertContext->keyFile;
    return true;
}

std::uint32_t SSLConnection::HACK_SendRequest(std::uint32_t verb, const std::u16string& path,
                                              const std::string& body) {
    namespace fs = std::filesystem;
    if (m_rootFolder.empty() || LocalPathEscapes(path)) {
        Logger::Get()->Log(5, u"SSLConnection - HACK_SendRequest - Refused path outside the root folder");
        return 401;
    }
    const std::u16string target = m_rootFolder + path;
    const std::string hostTarget = win::HostPath(target);
    std::uint32_t result = 200;
    if (verb == kPut) {
        std::ofstream out(hostTarget, std::ios::binary | std::ios::trunc);
        if (out) {
            Logger::Get()->Log(1, u"HTTP Put hack:  Saving directly to the folder %s", target.c_str());
            out.write(body.data(), static_cast<std::streamsize>(body.size()));
        } else {
            Logger::Get()->Log(1, u"HTTP Put hack:  Failed to save file ");
            result = 401;
        }
    } else if (verb == kMkcol) {
        Logger::Get()->Log(1, u"HTTP Put hack:  Creating directory %s", target.c_str());
        std::error_code error;
        fs::path folder(hostTarget);
        if (!folder.has_filename()) folder = folder.parent_path();
        if (!fs::create_directory(folder, error) && error) {
            if (!fs::exists(folder.parent_path())) {
                Logger::Get()->Log(5,
                                   u"SSLConnection - HACK_SendRequest - Folder could not be created.  Root "
                                   u"folder may be wrong");
                result = 401;
            }
        }
    }
    return result;
}
