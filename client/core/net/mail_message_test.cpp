#include "client/core/net/mail_message.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <thread>

#include "client/core/net/fake_smtp_testutil.h"

namespace {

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
    const std::vector<std::string> expected = {"HELO 127.0.0.1",
                                               "MAIL FROM:<client@example.org>",
                                               "RCPT TO:<a@example.org>",
                                               "RCPT TO:<b@example.org>",
                                               "RCPT TO:<hidden@example.org>",
                                               "DATA",
                                               "QUIT"};
    EXPECT_EQ(commands, expected);
    EXPECT_NE(data.find("To: <a@example.org>\r\nTo: <b@example.org>\r\nSubject: Live team email\r\n"),
              std::string::npos);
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
              "Content-Type: multipart/mixed;\r\n boundary= \"" +
                  b + "\"\r\n\r\n--" + b +
                  "\r\nContent-Type: text/plain; charset=US-ASCII\r\n\r\nB\r\n\r\n--" + b +
                  "\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
                  "Content-Disposition: attachment;\r\n filename=\"f.txt\"\r\n\r\nQUJD\r\n--" +
                  b + "--\r\n");
}

TEST(MailMessage, LineEndsAndAddressSplitting) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\nb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"a\n\nb", "a\r\n\r\nb"}, {"a\r", "a\r"}, {"", ""}};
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
