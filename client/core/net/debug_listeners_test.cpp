#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "client/core/log/log_capture_testutil.h"
#include "client/core/net/fake_server_testutil.h"
#include "client/core/net/page_info_responder.h"
#include "client/core/net/zu_remote.h"

namespace {

int ConnectToLoopback(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct RemoteEvents {
    std::vector<std::int32_t> events;
};

void RecordRemoteEvent(void* context, std::int32_t event) {
    static_cast<RemoteEvents*>(context)->events.push_back(event);
}

void PollTimes(ZuRemote& remote, int times) {
    for (int i = 0; i < times; ++i) remote.Poll();
}

TEST(ZuRemote, OneClientAtATimeWithDataAndDisconnect) {
    LoggerCapture quiet;
    RemoteEvents seen;
    ZuRemote remote(&RecordRemoteEvent, &seen, 20);
    ASSERT_TRUE(remote.Listen(0));
    EXPECT_FALSE(remote.Listen(0));
    const int first = ConnectToLoopback(remote.m_listenPort);
    PollTimes(remote, 3);
    ASSERT_EQ(seen.events, std::vector<std::int32_t>{ZuRemote::kConnected});

    const int second = ConnectToLoopback(remote.m_listenPort);
    PollTimes(remote, 3);
    char probe;
    EXPECT_EQ(::recv(second, &probe, 1, 0), 0);  // accepted and closed at once
    ::close(second);

    ::send(first, "ping", 4, 0);
    PollTimes(remote, 3);
    ASSERT_EQ(seen.events.size(), 2u);
    EXPECT_EQ(seen.events[1], ZuRemote::kData);
    EXPECT_EQ(std::string(remote.m_receiveBuffer, remote.m_receivedBytes), "ping");

    ::close(first);
    PollTimes(remote, 3);
    EXPECT_EQ(seen.events.back(), ZuRemote::kDisconnected);
    EXPECT_EQ(remote.m_clientSocket, -1);
}

TEST(ZuRemote, TakenPortFailsWithTheBindMessage) {
    LoggerCapture log;
    std::uint16_t port = 0;
    const int taken = ListenOnLoopback(port);
    ZuRemote remote(nullptr, nullptr, 10);
    EXPECT_FALSE(remote.Listen(port));
    EXPECT_TRUE(log.Contains("ZuRemote: Failed to bind listener socket! Error code:"));
    EXPECT_EQ(remote.m_listenSocket, -1);
    EXPECT_TRUE(remote.m_watched.empty());
    ::close(taken);
}

TEST(PageInfoResponder, AnswersByPageName) {
    PageInfoResponder responder;
    responder.SetPage("zone", PageInfoResponder::kUtf8, "<z/>");
    responder.SetPage("chars", PageInfoResponder::kUsAscii, "c");
    EXPECT_EQ(PageInfoAnswer(responder, "POST /zone HTTP/1.1\r\n\r\n"), "HTTP/1.1 403 I only do GET\r\n\r\n");
    const std::string list = PageInfoAnswer(responder, "GET /nothing HTTP/1.1\r\n\r\n");
    const std::string listBody =
        "<html><body>Links(2):<br/><a href=\"chars\">chars</a><br/><a "
        "href=\"zone\">zone</a><br/></body></html>";
    EXPECT_EQ(list, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=US_ASCII\r\nContent-Length: " +
                        std::to_string(listBody.size()) + "\r\nConnection: close\r\n\r\n" + listBody);
    const std::string page = PageInfoAnswer(responder, "GET /zone HTTP/1.1\r\n\r\n");
    EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=UTF-8\r\n", 0), 0u);
    EXPECT_NE(page.find("\r\n\r\n<pageInfo lastUpdate=\""), std::string::npos);
    EXPECT_NE(page.find("\"><z/></pageInfo>"), std::string::npos);
    EXPECT_EQ(PageInfoAnswer(responder, ""), "");
}

// A base port with 25 free ports after it, all held by the returned sockets.
std::vector<int> HoldPortRange(std::uint16_t& base) {
    for (std::uint16_t candidate = 41000; candidate < 60000; candidate += 97) {
        std::vector<int> held;
        for (int i = 0; i < 25; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(candidate + i));
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
                ::close(fd);
                break;
            }
            held.push_back(fd);
        }
        if (held.size() == 25) {
            base = candidate;
            return held;
        }
        for (int fd : held) ::close(fd);
    }
    return {};
}

TEST(PageInfoResponder, ThreadServesOverLoopbackAndGivesUpWhenAllPortsAreTaken) {
    std::uint16_t base = 0;
    std::vector<int> held = HoldPortRange(base);
    ASSERT_EQ(held.size(), 25u);
    PageInfoResponder blocked;
    blocked.m_firstPort = base;
    EXPECT_EQ(PageInfoThread(&blocked), 4u);

    ::close(held[0]);  // the first port is free again
    for (std::size_t i = 1; i < held.size(); ++i) ::close(held[i]);
    PageInfoResponder responder;
    responder.m_firstPort = base;
    responder.SetPage("p", PageInfoResponder::kUsAscii, "x");
    std::uint32_t result = 99;
    std::thread thread([&] { result = PageInfoThread(&responder); });
    responder.WaitStarted();
    ASSERT_NE(responder.Port(), 0);
    const int fd = ConnectToLoopback(responder.Port());
    ::send(fd, "POST / HTTP/1.1\r\n\r\n", 19, 0);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    EXPECT_EQ(answer, "HTTP/1.1 403 I only do GET\r\n\r\n");
    responder.Stop();
    thread.join();
    EXPECT_EQ(result, 0u);
}

}  // namespace
