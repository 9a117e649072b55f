#include "client/core/net/page_info_responder.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/win/time.h"

std::mutex g_pageInfoLock;

namespace {

const char* PageInfoCharsetName(std::uint32_t charset) {
    static const char* const kNames[] = {"US_ASCII", "UTF-8", "UTF-16", "ISO-8859-1"};
    return charset < 4 ? kNames[charset] : "US_ASCII";
}

constexpr int kPageInfoWaitSliceMs = 2000;
constexpr int kPageInfoMaxSlices = 5;  // a client that sends nothing is given up after 10 s

void PageInfoSendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

void PageInfoResponder::SetPage(const std::string& name, std::uint32_t charset, const std::string& content) {
    std::lock_guard<std::mutex> lock(g_pageInfoLock);
    m_pages[name] = Page{charset, win::GetTickCount(), content};
}

void PageInfoResponder::SignalStarted() {
    std::lock_guard<std::mutex> lock(m_startedLock);
    m_started = true;
    m_startedSignal.notify_all();
}

void PageInfoResponder::WaitStarted() {
    std::unique_lock<std::mutex> lock(m_startedLock);
    m_startedSignal.wait(lock, [this] { return m_started; });
}

std::string PageInfoAnswer(PageInfoResponder& responder, const std::string& request) {
    if (request.empty()) return {};
    if (request.compare(0, 4, "GET ") != 0) return "HTTP/1.1 403 I only do GET\r\n\r\n";
    const std::string window = request.substr(0, 256);
    std::size_t end = window.find(' ', 4);
    if (end == std::string::npos) end = window.find('\r');
    if (end == std::string::npos) end = window.find('\n');
    if (end == std::string::npos) end = window.size();
    const std::size_t start = window.compare(0, 5, "GET /") == 0 ? 5 : 4;
    const std::string name = end > start ? window.substr(start, end - start) : std::string();

    std::lock_guard<std::mutex> lock(g_pageInfoLock);
    const auto page = responder.m_pages.find(name);
    std::string body;
    std::string charset;
    std::string type;
    if (page == responder.m_pages.end()) {
        body = "<html><body>Links(" + std::to_string(responder.m_pages.size()) + "):<br/>";
        for (const auto& [pageName, record] : responder.m_pages) {
            body += "<a href=\"" + pageName + "\">" + pageName + "</a><br/>";
        }
        body += "</body></html>";
        type = "text/html";
        charset = "US_ASCII";
    } else {
        body = "<pageInfo lastUpdate=\"" + std::to_string(win::GetTickCount() - page->second.lastUpdate) +
               "\">" + page->second.content + "</pageInfo>";
        type = "text/xml";
        charset = PageInfoCharsetName(page->second.charset);
    }
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "; charset=" + charset +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::uint32_t PageInfoThread(PageInfoResponder* responder) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        responder->SignalStarted();
        return 3;
    }
    bool bound = false;
    for (std::uint32_t i = 0; i < 25 && !bound; ++i) {
        const std::uint32_t port = responder->m_firstPort + i;
        if (port > 65535) break;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            responder->SetPort(static_cast<std::uint16_t>(port));
            bound = true;
        }
    }
    if (!bound) {
        ::close(fd);
        responder->SignalStarted();
        return 4;
    }
    if (::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        responder->SignalStarted();
        return 5;
    }
    responder->SignalStarted();

    while (!responder->m_stop.load()) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        char buffer[1000];
        std::size_t received = 0;
        bool refused = false;
        for (int slices = 0; received < sizeof(buffer) - 1 && slices < kPageInfoMaxSlices;) {
            pollfd readable{client, POLLIN, 0};
            const int ready = ::poll(&readable, 1, kPageInfoWaitSliceMs);
            if (ready < 0) break;
            if (ready == 0) {
                ++slices;
                continue;
            }
            const ssize_t n = ::recv(client, buffer + received, sizeof(buffer) - 1 - received, 0);
            if (n <= 0) break;
            received += static_cast<std::size_t>(n);
            if (received > 4 && std::string(buffer, 4) != "GET ") {
                refused = true;
                break;
            }
            if (received >= 8 && std::string(buffer, 4) == "GET " &&
                std::string(buffer + received - 4, 4) == "\r\n\r\n") {
                break;
            }
        }
        const std::string answer = PageInfoAnswer(*responder, std::string(buffer, received));
        if (!answer.empty()) PageInfoSendAll(client, refused ? "HTTP/1.1 403 I only do GET\r\n\r\n" : answer);
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }
    ::close(fd);
    return 0;
}
