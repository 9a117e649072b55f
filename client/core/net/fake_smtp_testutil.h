#pragma once
// A scripted SMTP server on 127.0.0.1 for tests of the mail code.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "client/core/net/fake_server_testutil.h"
#include "client/core/net/mail_message.h"

// A scripted SMTP server on 127.0.0.1: one connection, a reply code per
// command word (default 250), the greeting first. Records every command and
// the message text. A code of 0 closes the connection instead of answering.
class FakeSmtpServer {
public:
    explicit FakeSmtpServer(std::map<std::string, int> replies, int greeting = 220)
        : m_replies(std::move(replies)), m_greeting(greeting) {
        m_listenFd = ListenOnLoopback(m_port);
        SetMailPortOverride(m_port);
        SetMailTimeoutMs(2000);
        m_thread = std::thread([this] { Serve(); });
    }
    // Waits for the dialogue to end (the server has closed the connection).
    void Wait() {
        if (m_thread.joinable()) m_thread.join();
    }
    ~FakeSmtpServer() {
        Wait();
        ::close(m_listenFd);
        SetMailPortOverride(0);
    }
    std::vector<std::string> commands;
    std::string data;

private:
    void Reply(int fd, int code) {
        const std::string line = std::to_string(code) + " ok\r\n";
        ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    }
    void Serve() {
        pollfd waiting{m_listenFd, POLLIN, 0};
        if (::poll(&waiting, 1, 3000) <= 0) return;
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0) return;
        if (m_greeting == 0) {
            ::close(fd);
            return;
        }
        Reply(fd, m_greeting);
        std::string pending;
        bool inData = false;
        char buffer[4096];
        for (;;) {
            pollfd readable{fd, POLLIN, 0};
            if (::poll(&readable, 1, 3000) <= 0) break;
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            for (;;) {
                if (inData) {
                    const std::size_t end = pending.find("\r\n.\r\n");
                    if (end == std::string::npos) break;
                    data = pending.substr(0, end + 2);
                    pending.erase(0, end + 5);
                    inData = false;
                    if (!Answer(fd, "END")) return;
                    continue;
                }
                const std::size_t end = pending.find("\r\n");
                if (end == std::string::npos) break;
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                commands.push_back(line);
                const std::string word = line.substr(0, line.find_first_of(" :"));
                if (!Answer(fd, word)) return;
                if (word == "DATA" && Code("DATA", 354) == 354) inData = true;
                if (word == "QUIT") {
                    ::close(fd);
                    return;
                }
            }
        }
        ::close(fd);
    }
    int Code(const std::string& word, int fallback) const {
        const auto it = m_replies.find(word);
        return it == m_replies.end() ? fallback : it->second;
    }
    bool Answer(int fd, const std::string& word) {
        const int code = Code(word, word == "DATA" ? 354 : word == "QUIT" ? 221 : 250);
        if (code == 0) {
            ::close(fd);
            return false;
        }
        Reply(fd, code);
        return true;
    }

    std::map<std::string, int> m_replies;
    int m_greeting;
    int m_listenFd = -1;
    std::uint16_t m_port = 0;
    std::thread m_thread;
};
