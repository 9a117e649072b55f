#include "client/core/net/mail_message.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <thread>

#include "client/core/net/fake_server_testutil.h"

namespace {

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

MailMessage LoopbackMessage() {
    MailMessage message;
    message.SetServer("127.0.0.1");
    message.SetSender("client@example.org");
    message.SetRecipients("a@example.org;;b@example.org;");
    message.SetSubject("Live team email");
    message.SetBody("first\nsecond\n.hidden\r\n");
    return message;
}

TEST(MailMessage, DialogueSendsEveryRecipientAndTheStuffedMessage) {
    std::vector<std::string> commands;
    std::string data;
    {
        FakeSmtpServer server({});
        MailMessage message = LoopbackMessage();
        message.m_bcc.push_back("hidden@example.org");
        EXPECT_TRUE(message.Send());
        server.Wait();
        commands = server.commands;
        data = server.data;
    }
    const std::vector<std::string> expected = {
        "HELO 127.0.0.1",           "MAIL FROM:<client@example.org>",   "RCPT TO:<a@example.org>",
        "RCPT TO:<b@example.org>",  "RCPT TO:<hidden@example.org>",     "DATA", "QUIT"};
    EXPECT_EQ(commands, expected);
    EXPECT_NE(data.find("To: <a@example.org>\r\nTo: <b@example.org>\r\nSubject: Live team email\r\n"), std::string::npos);
    EXPECT_EQ(data.find("hidden@example.org"), std::string::npos);
    EXPECT_NE(data.find("first\r\nsecond\r\n..hidden\r\n"), std::string::npos);
}

TEST(MailMessage, RefusedRepliesFailTheSend) {
    const std::map<std::string, int> refusals[] = {
        {{"HELO", 501}}, {{"MAIL", 550}}, {{"RCPT", 550}}, {{"DATA", 554}}, {{"END", 552}}};
    for (const auto& replies : refusals) {
        FakeSmtpServer server(replies);
        MailMessage message = LoopbackMessage();
        EXPECT_FALSE(message.Send()) << replies.begin()->first;
    }
    FakeSmtpServer badGreeting({}, 554);
    MailMessage message = LoopbackMessage();
    EXPECT_FALSE(message.Send());
}

TEST(MailMessage, ServerClosingAfterTheGreetingFailsAfterTryingQuit) {
    FakeSmtpServer server({{"HELO", 0}});
    MailMessage message = LoopbackMessage();
    EXPECT_FALSE(message.Send());
}

TEST(MailMessage, MissingPartsAndUnsafeTextMakeNoConnection) {
    SetMailPortOverride(UnusedLoopbackPort());
    MailMessage noSender = LoopbackMessage();
    noSender.SetSender("");
    EXPECT_FALSE(noSender.Send());
    MailMessage noServer = LoopbackMessage();
    noServer.SetServer("");
    EXPECT_FALSE(noServer.Send());
    MailMessage noRecipients = LoopbackMessage();
    noRecipients.SetRecipients(nullptr);
    EXPECT_FALSE(noRecipients.Send());
    MailMessage injected = LoopbackMessage();
    injected.SetSubject("hi\nBcc: victim@example.org");
    EXPECT_FALSE(injected.Send());
    MailMessage badAddress = LoopbackMessage();
    badAddress.m_to.push_back("x@example.org>\r\nRCPT TO:<y@example.org");
    EXPECT_FALSE(badAddress.Send());
    MailMessage longAddress = LoopbackMessage();
    longAddress.m_to.push_back(std::string(250, 'a') + "@example.org");
    EXPECT_FALSE(longAddress.Send());
    SetMailPortOverride(0);
}

TEST(MailMessage, OnlyBlindRecipientsComposeNoToLine) {
    FakeSmtpServer server({});
    MailMessage message = LoopbackMessage();
    message.m_to.clear();
    message.m_bcc.push_back("x@example.org");
    EXPECT_EQ(message.Compose().find("To:"), std::string::npos);
    EXPECT_TRUE(message.Send());
}

TEST(MailMessage, ComposeLayoutWithAttachment) {
    MailMessage message;
    message.SetSender("s@x");
    message.SetRecipients("t@x");
    message.m_cc.push_back("c@x");
    message.SetSubject("S");
    message.SetBody("B");
    message.m_attachments.push_back(std::make_unique<MailAttachment>(MailAttachment{"f.txt", "QUJD"}));
    const std::string b = "KkK170891tpbkKk__FV_KKKkkkjjwq";
    EXPECT_EQ(message.Compose(),
              "From: <s@x>\r\nTo: <t@x>\r\nCc: <c@x>\r\nSubject: S\r\nMIME-Version: 1.0\r\n"
              "Content-Type: multipart/mixed;\r\n boundary= \"" + b + "\"\r\n\r\n--" + b +
                  "\r\nContent-Type: text/plain; charset=US-ASCII\r\n\r\nB\r\n\r\n--" + b +
                  "\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
                  "Content-Disposition: attachment;\r\n filename=\"f.txt\"\r\n\r\nQUJD\r\n--" + b + "--\r\n");
}

TEST(MailMessage, LineEndsAndAddressSplitting) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"a\nb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"a\n\nb", "a\r\n\r\nb"}, {"a\r", "a\r"}, {"", ""}};
    for (const auto& c : cases) {
        std::string text = c.in;
        NormaliseLineEnds(text);
        EXPECT_EQ(text, c.out);
    }
    std::list<std::string> list;
    AddAddresses(list, ";a;;b;");
    EXPECT_EQ(list, (std::list<std::string>{"a", "b"}));
    EXPECT_EQ(DotStuffMailText(".a\r\nb.\r\n..c"), "..a\r\nb.\r\n...c");
}

TEST(MailMessage, NotificationMailCarriesCommentTimeAndHost) {
    FakeSmtpServer server({});
    EXPECT_TRUE(SendNotificationMail("127.0.0.1", "from@x", "to@x", "Live team email", u"no address"));
    server.Wait();
    EXPECT_NE(server.data.find("User comment: no addressTime and date: "), std::string::npos);
    EXPECT_NE(server.data.find("Server Hostname: "), std::string::npos);
    EXPECT_NE(server.data.find(std::string(100, '-') + "\r\n"), std::string::npos);
}

}  // namespace
