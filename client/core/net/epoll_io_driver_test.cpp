#include "client/core/net/epoll_io_driver.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "client/core/log/log_capture_testutil.h"
#include "client/core/net/game_request_server.h"

namespace {

std::string ExchangeOnLoopback(std::uint16_t port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return {};
    }
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

TEST(EpollIoDriver, ServesGameRequestsOverLoopback) {
    LoggerCapture quiet;
    EpollIoDriver driver;
    std::uint16_t port = 0;
    const std::int32_t listener = driver.Listen(0, &port);
    ASSERT_NE(listener, kInvalidIoSocket);
    ClientConnection connection(&driver, listener, 0, 5000);
    ASSERT_TRUE(connection.CreateSocket());
    connection.StartAccept();
    std::thread worker([&] { CompletionThread(&driver); });

    // The game side: answers every queued request.
    std::atomic<bool> stop{false};
    std::thread game([&] {
        while (!stop.load()) {
            GameRequestEntry entry{};
            {
                std::lock_guard<std::mutex> lock(g_gameRequestLock);
                if (g_gameRequestQueue.empty()) {
                    entry.connection = nullptr;
                } else {
                    entry = g_gameRequestQueue.front();
                    g_gameRequestQueue.pop_front();
                }
            }
            if (entry.connection == nullptr) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            entry.connection->m_result = 0;
            entry.connection->m_reply = "<ok>" + std::string(entry.data, entry.size) + "</ok>";
            driver.PostCompletion(0, kCompletionKeyIo, entry.connection);
        }
    });

    const std::string body = "<?xml q/>";
    const std::string answer = ExchangeOnLoopback(
        port, "POST /game HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 9\r\n\r\n" + body);
    EXPECT_EQ(answer,
              "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/xml\r\nContent-Length: "
              "18\r\n\r\n<ok><?xml q/></ok>");
    // The connection is reused for the next client.
    const std::string second = ExchangeOnLoopback(port, "GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(second.rfind("HTTP/1.1 400 Bad Request", 0), 0u);

    stop.store(true);
    game.join();
    driver.PostCompletion(0, kCompletionKeyShutdown, nullptr);
    worker.join();
}

}  // namespace
