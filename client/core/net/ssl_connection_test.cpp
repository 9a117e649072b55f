#include "client/core/net/ssl_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "client/core/crash/crash_testutil.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/net/fake_server_testutil.h"

namespace {

FakeHttpServer::Reply HttpReply(const std::string& bytes) { return FakeHttpServer::Reply{bytes, false}; }

std::string RequestLine(const std::string& request) { return request.substr(0, request.find("\r\n")); }

bool ConnectLoopbackName(SSLConnection& connection, std::uint16_t port, std::uint32_t retries = 0) {
    // "localhost" reaches the fake server without turning on the local mode of "127.0.0.1".
    return connection.Connect(u"localhost", 0, port, u"", u"", false, retries);
}

TEST(SSLConnection, GetSendsParametersInMapOrderOverHttp10) {
    FakeHttpServer server(
        [](const std::string&) { return HttpReply("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi"); });
    SSLConnection connection;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port()));
    std::string answer;
    const auto result =
        connection.SendRequest(answer, SSLConnection::kGet, u"/query", {{u"b", u"2"}, {u"a", u"1"}}, {}, "");
    EXPECT_EQ(result, 200u);
    EXPECT_EQ(answer, "hi");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(RequestLine(server.Requests()[0]), "GET /query?a=1&b=2 HTTP/1.0");
    EXPECT_NE(server.Requests()[0].find("User-Agent: Quorvel, LTD.\r\n"), std::string::npos);
}

TEST(SSLConnection, PostSendsHeadersAndBody) {
    FakeHttpServer server(
        [](const std::string&) { return HttpReply("HTTP/1.0 201 Created\r\nContent-Length: 0\r\n\r\n"); });
    SSLConnection connection;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port()));
    std::string answer;
    const auto result =
        connection.SendRequest(answer, SSLConnection::kPost, u"/cls.aspx", {},
                               {{u"Content-Type", u"application/x-www-form-urlencoded"}}, "crashlog=QUJD");
    EXPECT_EQ(result, 201u);
    const std::string request = server.Requests().at(0);
    EXPECT_EQ(RequestLine(request), "POST /cls.aspx HTTP/1.0");
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    EXPECT_NE(request.find("Content-Length: 13\r\n"), std::string::npos);
    EXPECT_EQ(request.substr(request.size() - 13), "crashlog=QUJD");
}

TEST(SSLConnection, AnswerWithoutLengthIsReadToItsEnd) {
    const std::string body(300, 'x');
    FakeHttpServer server([&](const std::string&) { return HttpReply("HTTP/1.0 200 OK\r\n\r\n" + body); });
    SSLConnection connection;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port()));
    std::string answer;
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kGet, u"/", {}, {}, ""), 200u);
    EXPECT_EQ(answer, body);
}

TEST(SSLConnection, ShortBodyFails) {
    FakeHttpServer server([](const std::string&) {
        return HttpReply("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(50, 'y'));
    });
    LoggerCapture log;
    SSLConnection connection;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port()));
    std::string answer = "old";
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kGet, u"/", {}, {}, ""), 0u);
    EXPECT_TRUE(answer.empty());
    EXPECT_TRUE(log.Contains("Can't read HTTP request response."));
}

TEST(SSLConnection, AnswerOverTheCapFails) {
    FakeHttpServer server(
        [](const std::string&) { return HttpReply("HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'z')); });
    SSLConnection connection;
    connection.m_maxAnswerBytes = 1000;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port()));
    std::string answer;
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kGet, u"/", {}, {}, ""), 0u);
    EXPECT_TRUE(answer.empty());
}

TEST(SSLConnection, UnreadableContentLengthGives204InStrictMode) {
    FakeHttpServer server(
        [](const std::string&) { return HttpReply("HTTP/1.0 200 OK\r\nContent-Length: 12abc\r\n\r\nbody"); });
    SSLConnection connection;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port()));
    std::string answer;
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kGet, u"/", {}, {}, ""), 204u);
}

TEST(SSLConnection, TimeOutIsTriedRetriesTimes) {
    FakeHttpServer server([](const std::string&) { return FakeHttpServer::Reply{"", true}; });
    SSLConnection connection;
    connection.m_timeoutMs = 1000;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port(), 3));
    std::string answer;
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kGet, u"/slow", {}, {}, ""), 2u);
    EXPECT_EQ(server.Connections(), 3);
}

TEST(SSLConnection, ProgressStartsAtZeroAndEndsAtTheLength) {
    const std::string body(25000, 'p');
    FakeHttpServer server([&](const std::string&) {
        return HttpReply("HTTP/1.0 200 OK\r\nContent-Length: 25000\r\n\r\n" + body);
    });
    struct Seen {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;
    } seen;
    SSLConnection connection;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port()));
    std::string answer;
    const auto progress = [](std::uint32_t soFar, std::uint32_t total, void* context) {
        static_cast<Seen*>(context)->calls.emplace_back(soFar, total);
    };
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kGet, u"/", {}, {}, "", progress, &seen), 200u);
    ASSERT_GE(seen.calls.size(), 2u);
    EXPECT_EQ(seen.calls.front(), std::make_pair(0u, 25000u));
    EXPECT_EQ(seen.calls.back(), std::make_pair(25000u, 25000u));
    EXPECT_EQ(answer, body);
}

TEST(SSLConnection, UnsafeParametersAndHeadersAreRefused) {
    FakeHttpServer server(
        [](const std::string&) { return HttpReply("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"); });
    SSLConnection connection;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port()));
    const std::vector<SSLConnection::TextMap> badParameters = {{{u"a", u"1\r\nX: y"}},
                                                               {{u"a", u"1 2"}},
                                                               {{u"a", u"x&admin=1"}},
                                                               {{u"a", u"x#frag"}},
                                                               {{u"a", std::u16string(u"x\0y", 3)}},
                                                               {{u"a=b", u"1"}}};
    for (const auto& parameters : badParameters) {
        LoggerCapture log;
        std::string answer;
        EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kGet, u"/", parameters, {}, ""), 0u);
        EXPECT_TRUE(log.Contains("Refused query parameter"));
    }
    const std::vector<SSLConnection::TextMap> badHeaders = {{{u"X-A", u"v\r\nInjected: 1"}},
                                                            {{u"X A", u"v"}},
                                                            {{u"X:A", u"v"}},
                                                            {{u"X-A", std::u16string(u"v\0", 2)}}};
    for (const auto& headers : badHeaders) {
        std::string answer;
        EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kPost, u"/", {}, headers, "x"), 0u);
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST(SSLConnection, OnlyTheUserNameParameterIsLogged) {
    FakeHttpServer server(
        [](const std::string&) { return HttpReply("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"); });
    SSLConnection connection;
    ASSERT_TRUE(ConnectLoopbackName(connection, server.Port()));
    LoggerCapture log;
    std::string answer;
    connection.SendRequest(answer, SSLConnection::kGet, u"/login",
                           {{u"username", u"brick"}, {u"password", u"s3cret"}}, {}, "");
    EXPECT_TRUE(log.Contains("SSLConnection (user brick) requesting URL /login"));
    EXPECT_FALSE(log.Contains("s3cret"));
}

TEST(SSLConnection, UnreachableServerFails) {
    SSLConnection connection;
    connection.m_timeoutMs = 2000;
    ASSERT_TRUE(ConnectLoopbackName(connection, UnusedLoopbackPort()));
    std::string answer;
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kGet, u"/", {}, {}, ""), 0u);
    SSLConnection notConnected;
    EXPECT_EQ(notConnected.SendRequest(answer, SSLConnection::kGet, u"/", {}, {}, ""), 0u);
    EXPECT_FALSE(notConnected.Connect(u"bad host\r\n", 0, 80, u"", u"", false, 0));
}

TEST(SSLConnection, LocalModePutAndMkcolActOnTheRootFolder) {
    CrashTempFolder folder;
    SSLConnection connection;
    ASSERT_TRUE(connection.Connect(u"127.0.0.1", 0, UnusedLoopbackPort(), u"", u"", false, 0));
    EXPECT_TRUE(connection.m_saveToFolder);
    connection.m_rootFolder = CrashTestWindowsPath(folder.Path());
    std::string answer;
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kMkcol, u"/shots", {}, {}, ""), 200u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("shots")));
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kMkcol, u"/shots", {}, {}, ""), 200u);  // exists
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kPut, u"/shots/a.png", {}, {}, "PNGDATA"), 200u);
    EXPECT_EQ(ReadCrashTestFile(folder.File("shots/a.png")), "PNGDATA");
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kMkcol, u"/missing/child", {}, {}, ""), 401u);
    EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kPut, u"/none/a.png", {}, {}, "x"), 401u);
    for (const char16_t* escaping :
         {u"/../outside.txt", u"\\..\\outside.txt", u"/shots/../../x", u"C:\\x.txt", u"//host/x"}) {
        EXPECT_EQ(connection.SendRequest(answer, SSLConnection::kPut, escaping, {}, {}, "x"), 401u);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()).parent_path() / "outside.txt"));
}

TEST(SSLConnection, VerbNames) {
    EXPECT_STREQ(SSLConnection::GetVerbName(0), "GET");
    EXPECT_STREQ(SSLConnection::GetVerbName(1), "POST");
    EXPECT_STREQ(SSLConnection::GetVerbName(2), "PUT");
    EXPECT_STREQ(SSLConnection::GetVerbName(3), "MKCOL");
    EXPECT_STREQ(SSLConnection::GetVerbName(4), "");
}

}  // namespace
