#include "platform/http/inet_errors.h"

#include <curl/curl.h>

#include <cstring>

namespace inet {

namespace {

struct CurlErrorMapping {
    CURLcode curl;
    std::uint32_t inet;
};

constexpr CurlErrorMapping kCurlErrorTable[] = {
    {CURLE_OK, 0},
    {CURLE_OPERATION_TIMEDOUT, ERROR_INTERNET_TIMEOUT},
    {CURLE_URL_MALFORMAT, ERROR_INTERNET_INVALID_URL},
    {CURLE_UNSUPPORTED_PROTOCOL, ERROR_INTERNET_INVALID_URL},
    {CURLE_COULDNT_RESOLVE_HOST, ERROR_INTERNET_NAME_NOT_RESOLVED},
    {CURLE_COULDNT_RESOLVE_PROXY, ERROR_INTERNET_NAME_NOT_RESOLVED},
    {CURLE_COULDNT_CONNECT, ERROR_INTERNET_CANNOT_CONNECT},
    {CURLE_PEER_FAILED_VERIFICATION, ERROR_INTERNET_INVALID_CA},
    {CURLE_SSL_CACERT_BADFILE, ERROR_INTERNET_INVALID_CA},
    {CURLE_SSL_CERTPROBLEM, ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED},
    {CURLE_PARTIAL_FILE, ERROR_INTERNET_CONNECTION_RESET},
    {CURLE_RECV_ERROR, ERROR_INTERNET_CONNECTION_RESET},
    {CURLE_SEND_ERROR, ERROR_INTERNET_CONNECTION_ABORTED},
    {CURLE_GOT_NOTHING, ERROR_HTTP_INVALID_SERVER_RESPONSE},
    {CURLE_WEIRD_SERVER_REPLY, ERROR_HTTP_INVALID_SERVER_RESPONSE},
};

// A server that wants a client certificate ends the handshake with one of
// these alerts.
constexpr const char* kClientCertAlerts[] = {"certificate required", "alert handshake failure",
                                             "alert bad certificate"};

}  // namespace

std::uint32_t InetErrorFromCurl(int curlCode, const char* detail) {
    const auto code = static_cast<CURLcode>(curlCode);
    if (detail != nullptr &&
        (code == CURLE_SSL_CONNECT_ERROR || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR)) {
        for (const char* alert : kClientCertAlerts) {
            if (std::strstr(detail, alert) != nullptr) return ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED;
        }
    }
    for (const CurlErrorMapping& entry : kCurlErrorTable) {
        if (entry.curl == code) return entry.inet;
    }
    return ERROR_INTERNET_INTERNAL_ERROR;
}

}  // namespace inet
