#include "platform/http/http_transfer.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/http/inet_errors.h"

namespace inet {

namespace {

struct HttpTransferState {
    const HttpTransferRequest* request = nullptr;
    HttpTransferResult* result = nullptr;
    bool progressStarted = false;
};

// Tells the caller's progress callback, if any, how much of the body has come:
// out of the announced length, or out of 0 when none was announced.
void ReportHttpProgress(HttpTransferState& state, std::uint64_t received) {
    if (!state.request->progress) return;
    const HttpResponseHead& head = state.result->head;
    state.request->progress(received, head.contentLengthValid ? head.contentLength : 0);
}

void StartHttpProgress(HttpTransferState& state) {
    if (state.progressStarted) return;
    state.progressStarted = true;
    ReportHttpProgress(state, 0);
}

std::size_t OnHttpHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& state = *static_cast<HttpTransferState*>(user);
    const std::size_t bytes = size * count;
    ReadHttpResponseHeadLine(std::string_view(data, bytes), state.result->head);
    return bytes;
}

std::size_t OnHttpBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& state = *static_cast<HttpTransferState*>(user);
    const std::size_t bytes = size * count;
    HttpTransferResult& result = *state.result;
    StartHttpProgress(state);
    const std::uint64_t cap = state.request->maxBodyBytes;
    if (cap != 0 && result.body.size() + bytes > cap) {
        result.bodyTooLarge = true;
        return 0;  // stops the transfer
    }
    result.body.append(data, bytes);
    ReportHttpProgress(state, result.body.size());
    return bytes;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpTransferResult PerformHttpTransfer(const HttpTransferRequest& request) {
    InitCurlOnce();
    HttpTransferResult result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.error = ERROR_INTERNET_INTERNAL_ERROR;
        return result;
    }

    // An IPv6 literal needs brackets in the URL.
    const bool ipv6 = request.host.find(':') != std::string::npos;
    const std::string url = std::string(request.secure ? "https://" : "http://") + (ipv6 ? "[" : "") +
                            request.host + (ipv6 ? "]" : "") + ":" + std::to_string(request.port) +
                            request.target;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpTransferState state;
    state.request = &request;
    state.result = &result;

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.verb.c_str());
    if (request.verb == "GET") curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    if (request.bodySize > 0) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.bodySize));
    }
    if (!request.user.empty() || !request.password.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
    }

    // Only the caller's headers: libcurl's own Content-Type for bodies is removed.
    curl_slist* headers = nullptr;
    bool hasContentType = false;
    for (const std::string& header : request.headers) {
        headers = curl_slist_append(headers, header.c_str());
        if (header.size() >= 13 && curl_strnequal(header.c_str(), "Content-Type:", 13)) hasContentType = true;
    }
    if (!hasContentType) headers = curl_slist_append(headers, "Content-Type:");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const long timeoutMs = static_cast<long>(request.timeoutMs == 0 ? 30000 : request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeoutMs < 1000 ? 1L : timeoutMs / 1000);
    if (request.readChunk != 0)
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(request.readChunk));
    if (request.maxBodyBytes != 0) {
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    }

    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    if (!request.clientCertFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_SSLCERT, request.clientCertFile.c_str());
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(
            curl, CURLOPT_SSLKEY,
            (request.clientKeyFile.empty() ? request.clientCertFile : request.clientKeyFile).c_str());
        curl_easy_setopt(curl, CURLOPT_SSLKEYTYPE, "PEM");
    }

    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHttpHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnHttpBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);

    const CURLcode code = curl_easy_perform(curl);
    if (result.head.status != 0) StartHttpProgress(state);
    if (code == CURLE_FILESIZE_EXCEEDED) result.bodyTooLarge = true;
    if (result.bodyTooLarge) {
        result.error = ERROR_INTERNET_INTERNAL_ERROR;
        result.errorText = "answer larger than allowed";
    } else {
        result.error = InetErrorFromCurl(code, errorBuffer);
        result.errorText = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    }
    if (result.head.contentLengthValid && result.body.size() < result.head.contentLength &&
        code != CURLE_OK) {
        result.bodyShort = true;
    }
    if (code == CURLE_PARTIAL_FILE) result.bodyShort = true;

    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace inet
