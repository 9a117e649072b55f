#include "client/core/net/game_request_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "client/core/log/log_capture_testutil.h"
#include "platform/win/time.h"

namespace {

// Records what the connection asks of the driver; completions are delivered by hand.
class RecordingIoDriver : public IoDriver {
public:
    std::int32_t CreateSocket(std::uint32_t) override { return 7; }
    std::uint32_t PostAccept(ClientConnection*, std::int32_t, std::int32_t) override {
        ++accepts;
        return kIoPending;
    }
    std::uint32_t PostRead(ClientConnection*, std::int32_t, char*, std::uint32_t) override {
        ++reads;
        return kIoPending;
    }
    std::uint32_t PostSend(ClientConnection*, std::int32_t, const char* data, std::uint32_t size) override {
        sent.emplace_back(data, size);
        return 0;
    }
    std::uint32_t PostDisconnect(ClientConnection*, std::int32_t) override {
        ++disconnects;
        return 0;
    }
    void ShutdownAndClose(std::int32_t) override { ++closes; }
    bool GetCompletion(IoCompletion& out) override {
        if (queued.empty()) {
            out = IoCompletion{true, 0, 0, kCompletionKeyShutdown, nullptr};
            return true;
        }
        out = queued.front();
        queued.pop_front();
        return out.ok;
    }
    void PostCompletion(std::uint32_t bytes, std::uint32_t key, ClientConnection* connection) override {
        queued.push_back(IoCompletion{true, 0, bytes, key, connection});
    }

    int accepts = 0, reads = 0, disconnects = 0, closes = 0;
    std::vector<std::string> sent;
    std::deque<IoCompletion> queued;
};

class GameRequestServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::lock_guard<std::mutex> lock(g_gameRequestLock);
        g_gameRequestQueue.clear();
        connection.CreateSocket();
        connection.StartAccept();
        connection.HandleCompletedIO(0);  // accepted: reading
    }
    void TearDown() override {
        std::lock_guard<std::mutex> lock(g_gameRequestLock);
        g_gameRequestQueue.clear();
    }
    // One read completion carrying `bytes`.
    void Feed(const std::string& bytes) {
        ASSERT_LE(bytes.size(), sizeof(connection.m_readBuffer));
        std::memcpy(connection.m_readBuffer, bytes.data(), bytes.size());
        connection.HandleCompletedIO(static_cast<std::uint32_t>(bytes.size()));
    }
    std::size_t Queued() {
        std::lock_guard<std::mutex> lock(g_gameRequestLock);
        return g_gameRequestQueue.size();
    }

    LoggerCapture quietLog;
    RecordingIoDriver driver;
    ClientConnection connection{&driver, 3, 0, 1000};
};

TEST_F(GameRequestServerTest, GetIsAnsweredWith400) {
    Feed("GET /x HTTP/1.1\r\nHost: a\r\n\r\n");
    ASSERT_EQ(driver.sent.size(), 1u);
    const std::string body = "Bad Request, only POST requests allowed";
    EXPECT_EQ(
        driver.sent[0],
        "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(connection.m_state, ClientConnection::kSending);
    connection.HandleCompletedIO(static_cast<std::uint32_t>(driver.sent[0].size()));  // sent: disconnect
    EXPECT_EQ(driver.disconnects, 1);
    connection.HandleCompletedIO(0);  // disconnected: accepting again
    EXPECT_EQ(connection.m_state, ClientConnection::kAccepting);
    EXPECT_EQ(driver.accepts, 2);
}

TEST_F(GameRequestServerTest, MalformedHeadsGetTheirAnswers) {
    const struct {
        const char* request;
        const char* body;
    } cases[] = {
        {"POST /x HTTP/1.1\r\nContent-Type: text/xml\r\n\r\n", "Bad Request, no Content-Length"},
        {"POST /x HTTP/1.1\r\nContent-Length: -4\r\nContent-Type: text/xml\r\n\r\n",
         "Bad Request, no Content-Length"},
        {"POST /x HTTP/1.1\r\nContent-Length: 4x\r\nContent-Type: text/xml\r\n\r\n",
         "Bad Request, no Content-Length"},
        {"POST /x HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "Bad Request, no Content-Type"},
        {"POST /nouri\r\n\r\n", "Bad Request, invalid URI"},
    };
    for (const auto& c : cases) {
        RecordingIoDriver local;
        ClientConnection conn(&local, 3, 0, 1000);
        conn.StartAccept();
        conn.HandleCompletedIO(0);
        std::memcpy(conn.m_readBuffer, c.request, std::strlen(c.request));
        conn.HandleCompletedIO(static_cast<std::uint32_t>(std::strlen(c.request)));
        ASSERT_EQ(local.sent.size(), 1u) << c.request;
        EXPECT_NE(local.sent[0].find(std::string("\r\n\r\n") + c.body), std::string::npos) << c.request;
    }
}

TEST_F(GameRequestServerTest, BodyOverThreeReadsIsQueuedAfterTheThird) {
    Feed("POST /game HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 12\r\n\r\n");
    EXPECT_EQ(Queued(), 0u);
    Feed("<?xml");
    EXPECT_EQ(Queued(), 0u);
    Feed(" a/>\r\n");
    EXPECT_EQ(Queued(), 0u);
    Feed("x");
    ASSERT_EQ(Queued(), 1u);
    const GameRequestEntry entry = g_gameRequestQueue.front();
    EXPECT_EQ(entry.uri, "/game");
    EXPECT_EQ(std::string(entry.data, entry.size), "<?xml a/>\r\nx");
    EXPECT_EQ(connection.m_state, ClientConnection::kWaitingForGame);
}

TEST_F(GameRequestServerTest, TextBeforeTheXmlDeclarationIsDropped) {
    Feed("POST /g HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 11\r\n\r\nabcd<?xml/>");
    ASSERT_EQ(Queued(), 1u);
    EXPECT_EQ(std::string(g_gameRequestQueue.front().data, g_gameRequestQueue.front().size), "<?xml/>");
}

TEST_F(GameRequestServerTest, OversizedRequestIsDroppedWithoutAnswer) {
    std::string head = "POST /g HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 200000\r\n\r\n";
    std::size_t total = 0;
    Feed(head);
    total += head.size();
    while (total + 1024 <= kMaxGameRequestBytes) {
        Feed(std::string(1024, 'x'));
        total += 1024;
    }
    EXPECT_EQ(driver.disconnects, 0);
    Feed(std::string(kMaxGameRequestBytes + 1 - total, 'y'));  // exactly 102401 bytes in all
    EXPECT_EQ(driver.disconnects, 1);
    EXPECT_TRUE(driver.sent.empty());
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(GameRequestServerTest, PeerClosingMidBodyResetsTheConnection) {
    Feed("POST /g HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 50\r\n\r\nshort");
    Feed("");
    EXPECT_EQ(driver.disconnects, 1);
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(GameRequestServerTest, GameResultsBecomeResponses) {
    const struct {
        std::uint32_t result;
        const char* expected;
    } cases[] = {
        {0,
         "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/xml\r\nContent-Length: 4\r\n\r\nabcd"},
        {1,
         "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: "
         "4\r\n\r\nabcd"},
        {2,
         "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\nContent-Type: "
         "text/plain\r\nContent-Length: 4\r\n\r\nabcd"},
        {3,
         "HTTP/1.1 502 Bad Gateway\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: "
         "4\r\n\r\nabcd"},
    };
    for (const auto& c : cases) {
        RecordingIoDriver local;
        ClientConnection conn(&local, 3, 0, 1000);
        conn.m_state = ClientConnection::kWaitingForGame;
        conn.m_result = c.result;
        conn.m_reply = "abcd";
        local.PostCompletion(0, kCompletionKeyIo, &conn);  // the game side's completion
        EXPECT_EQ(CompletionThread(&local), 0u);
        ASSERT_EQ(local.sent.size(), 1u);
        EXPECT_EQ(local.sent[0], c.expected);
    }
    RecordingIoDriver emptyReply;
    ClientConnection conn(&emptyReply, 3, 0, 1000);
    conn.m_state = ClientConnection::kWaitingForGame;
    conn.FinishGameRequest();
    EXPECT_EQ(emptyReply.sent.at(0), "HTTP/1.1 200 OK\r\n\r\n");
}

TEST_F(GameRequestServerTest, BodiesAndRepliesStayOutOfTheLog) {
    LoggerCapture log;
    Feed("POST /g HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 13\r\n\r\n<?xml secret>");
    connection.m_reply = "<reply password/>";
    connection.FinishGameRequest();
    EXPECT_TRUE(log.Contains("HeaderDump:POST /g"));
    EXPECT_TRUE(log.Contains("Response:HTTP/1.1 200 OK"));
    EXPECT_FALSE(log.Contains("secret"));
    EXPECT_FALSE(log.Contains("password"));
}

TEST_F(GameRequestServerTest, TimeoutCheckClosesAnIdleSocket) {
    std::vector<std::uint32_t> activity(1, 0);
    g_connectionActivity = &activity;
    activity[0] = win::GetTickCount() - 5000;
    connection.HandleTimeout();
    EXPECT_EQ(driver.closes, 1);
    EXPECT_EQ(activity[0], 0u);
    connection.m_state = ClientConnection::kWaitingForGame;
    activity[0] = win::GetTickCount() - 5000;
    connection.HandleTimeout();
    EXPECT_EQ(driver.closes, 1);
    g_connectionActivity = nullptr;
}

TEST(GameRequestServer, FindBytes) {
    const char data[] = "abc\r\n\r\nxyz";
    EXPECT_EQ(FindBytes(data, 10, "\r\n\r\n"), data + 3);
    EXPECT_EQ(FindBytes(data, 5, "\r\n\r\n"), nullptr);
    EXPECT_EQ(FindBytes(data, 2, "abc"), nullptr);
    EXPECT_EQ(FindBytes(data, 10, "xyz"), data + 7);
}

}  // namespace
