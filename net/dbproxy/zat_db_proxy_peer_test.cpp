// The database-proxy link against a fake proxy on 127.0.0.1 that runs on a
// thread of its own, since the link's waits block the test's thread.
#include "net/dbproxy/zat_db_proxy_peer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/client/login_packets.h"
#include "platform/net/net_log.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

net::PeerOptions LoopbackOptions() {
    net::PeerOptions options;
    options.loopbackOnly = true;
    return options;
}

std::uint32_t U32At(const std::vector<std::uint8_t>& body, std::size_t offset) {
    return static_cast<std::uint32_t>(body[offset]) | (static_cast<std::uint32_t>(body[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(body[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(body[offset + 3]) << 24);
}

void PutU32(std::vector<std::uint8_t>& body, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) body[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// How the fake proxy answers a query.
enum class Answer { kResult, kNothing, kFlagZero, kShort, kDisconnect, kGeneralNotice };

// A fake proxy: confirms with its version and answers each query with the
// query's name, id and parameters as the result's entries.
class FakeProxy {
public:
    FakeProxy() : peer_(LoopbackOptions()) {
        EXPECT_TRUE(peer_.Startup(2, 0));
        thread_ = std::thread([this] { Run(); });
    }
    ~FakeProxy() {
        stop_ = true;
        thread_.join();
    }
    std::uint16_t Port() { return peer_.GetPeer().GetLocalPort(); }

    std::atomic<std::uint32_t> version{DBProxyVersion};
    std::atomic<bool> confirms{true};
    std::atomic<Answer> answer{Answer::kResult};
    std::atomic<std::uint32_t> disconnectReason{0};
    std::atomic<int> confirmsSeen{0};

    std::vector<std::vector<std::uint8_t>> Queries() {
        std::lock_guard<std::mutex> lock(mutex_);
        return queries_;
    }
    std::vector<std::uint8_t> LastConfirm() {
        std::lock_guard<std::mutex> lock(mutex_);
        return confirm_;
    }

private:
    void Run() {
        while (!stop_) {
            for (NetPacketRef ref = peer_.Receive(); ref.GetPacket() != nullptr; ref = peer_.Receive()) {
                if (ref.IsGamePacket())
                    Handle(std::vector<std::uint8_t>(ref.Payload(), ref.Payload() + ref.PayloadLength()),
                           ref.GetNetID());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Send(const std::vector<std::uint8_t>& body, NetID to) {
        peer_.SendToNetID(body.data(), static_cast<std::uint32_t>(body.size()), 1, 3, 0, to, false);
    }
    void Handle(const std::vector<std::uint8_t>& body, NetID from) {
        std::uint16_t type = 0;
        std::uint32_t id = 0;
        if (!PeekGameHeader(body.data(), body.size(), type, id)) return;
        if (type == SERVER && id == 0) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                confirm_ = body;
            }
            ++confirmsSeen;
            if (confirms) Send(BuildVersionConfirm(version, 0, 0, 0), from);
            return;
        }
        if (type != DBPROXY || id != 0) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queries_.push_back(body);
        }
        const Answer how = answer;
        if (how == Answer::kNothing) return;
        if (how == Answer::kDisconnect) {
            std::vector<std::uint8_t> notice(15, 0);
            WriteGameHeader(notice.data(), SERVER, 1);
            PutU32(notice, 7, disconnectReason);
            PutU32(notice, 11, 99);
            Send(notice, from);
            return;
        }
        if (how == Answer::kGeneralNotice) {
            std::vector<std::uint8_t> notice(12, 0);
            WriteGameHeader(notice.data(), SERVER, 2);
            Send(notice, from);
            return;
        }
        NameValue result;
        std::u16string name;
        for (std::size_t i = 15; i + 1 < 143 && (body[i] | body[i + 1]) != 0; i += 2) {
            name.push_back(static_cast<char16_t>(body[i] | (body[i + 1] << 8)));
        }
        const std::uint32_t size = U32At(body, 11);
        if (size > 0) result.ReadBinary(body.data() + 143, size);
        result.SetWString(u"Result[0].Row[0].query", name);
        result.SetUInt32(u"Result.Count", U32At(body, 7));
        std::vector<std::uint8_t> form;
        EXPECT_TRUE(result.WriteBinary(form, false));
        std::vector<std::uint8_t> packet(12 + form.size(), 0);
        WriteGameHeader(packet.data(), CLIENT, kClientDBProxyResult);
        PutU32(packet, 7, static_cast<std::uint32_t>(form.size()) + (how == Answer::kShort ? 1 : 0));
        packet[11] = how == Answer::kFlagZero ? 0 : 1;
        std::copy(form.begin(), form.end(), packet.begin() + 12);
        Send(packet, from);
    }

    ZatNetPeer peer_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> queries_;
    std::vector<std::uint8_t> confirm_;
};

struct LogLines {
    LogLines() {
        net::SetNetLogCallback([this](int, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
    }
    ~LogLines() { net::SetNetLogCallback({}); }
    bool Has(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const std::string& line : lines) {
            if (line == text) return true;
        }
        return false;
    }
    std::size_t CountContaining(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        std::size_t count = 0;
        for (const std::string& line : lines) count += line.find(text) != std::string::npos;
        return count;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST(ZatDBProxyPeer, QueryPacketLayout) {
    const std::vector<std::uint8_t> empty = BuildDBProxyQuery(7, u"GetThing", {});
    ASSERT_EQ(empty.size(), 143u);
    EXPECT_EQ(empty[0], 14);
    EXPECT_EQ(U32At(empty, 2), 0u);
    EXPECT_EQ(U32At(empty, 7), 7u);
    EXPECT_EQ(U32At(empty, 11), 0u);
    EXPECT_EQ(empty[15], 'G');
    EXPECT_EQ(empty[29], 'g');
    EXPECT_EQ(empty[31], 0);

    const std::vector<std::uint8_t> block = {1, 2, 3};
    const std::vector<std::uint8_t> withBlock = BuildDBProxyQuery(1, u"q", block);
    ASSERT_EQ(withBlock.size(), 146u);
    EXPECT_EQ(U32At(withBlock, 11), 3u);
    EXPECT_EQ(withBlock[145], 3);

    EXPECT_EQ(BuildDBProxyQuery(1, std::u16string(63, u'n'), {}).size(), 143u);
    EXPECT_TRUE(BuildDBProxyQuery(1, std::u16string(64, u'n'), {}).empty());
}

TEST(ZatDBProxyPeer, ConnectsQueriesAndReadsTheResult) {
    FakeProxy proxy;
    ZatDBProxyPeer link(LoopbackOptions());
    ASSERT_TRUE(link.Connect("127.0.0.1", proxy.Port()));
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kReady);
    EXPECT_NE(link.GetLinkNetID(), kNoNetID);
    // A second connect while ready is refused.
    EXPECT_FALSE(link.Connect("127.0.0.1", proxy.Port()));

    const std::vector<std::uint8_t> confirm = proxy.LastConfirm();
    ASSERT_EQ(confirm.size(), 58u);
    EXPECT_EQ(U32At(confirm, 7), 171022u);
    EXPECT_EQ(U32At(confirm, 11), 0u);
    EXPECT_EQ(U32At(confirm, 15), 0u);
    EXPECT_EQ(U32At(confirm, 19), 0u);
    EXPECT_EQ(confirm[23] | (confirm[24] << 8), link.GetPeer().GetLocalPort());

    std::vector<VariantParameter> parameters(2);
    parameters[0].name = u"@id";
    parameters[0].value.vt = win::VT_I4;
    parameters[0].value.lVal = 42;
    parameters[1].name = u"scale";
    parameters[1].value.vt = win::VT_R8;
    parameters[1].value.dblVal = 1.5;
    NameValue result;
    ASSERT_EQ(link.ExecuteQuery(u"GetItem", parameters, result, 9), 0);
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kResultReceived);
    EXPECT_EQ(result.GetWStringValue(u"Result[0].Row[0].query"), u"GetItem");
    EXPECT_EQ(result.GetUInt32Value(u"Result.Count"), 9u);
    EXPECT_EQ(result.GetInt32Value(u"id"), 42);
    EXPECT_EQ(result.GetDoubleValue(u"scale"), 1.5);

    // No parameters: 143 bytes with the size 0.
    NameValue second;
    ASSERT_EQ(link.ExecuteQuery(u"Count", {}, second, 10), 0);
    const auto queries = proxy.Queries();
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[1].size(), 143u);
    EXPECT_EQ(U32At(queries[1], 11), 0u);
    EXPECT_FALSE(second.Has(u"id"));
}

TEST(ZatDBProxyPeer, FailedAnswersLeaveTheResultUntouched) {
    struct Case {
        Answer answer;
        std::uint32_t stateAfter;
    };
    // An answer that never comes, one whose flag is 0, one shorter than its
    // stated size, and another packet arriving first.
    const Case cases[] = {{Answer::kNothing, ZatDBProxyPeer::kReady},
                          {Answer::kFlagZero, ZatDBProxyPeer::kReady},
                          {Answer::kShort, ZatDBProxyPeer::kReady},
                          {Answer::kGeneralNotice, ZatDBProxyPeer::kReady}};
    FakeProxy proxy;
    ZatDBProxyPeer link(LoopbackOptions());
    link.SetWaitLimitsMs(ZatDBProxyPeer::kDefaultWaitMs, 300);
    ASSERT_TRUE(link.Connect("127.0.0.1", proxy.Port()));
    // A result first, so that a stale result would show.
    NameValue result;
    ASSERT_EQ(link.ExecuteQuery(u"First", {}, result, 1), 0);
    for (const Case& c : cases) {
        proxy.answer = c.answer;
        NameValue untouched;
        untouched.SetInt32(u"mine", 1);
        EXPECT_EQ(link.ExecuteQuery(u"Again", {}, untouched, 2), 2) << static_cast<int>(c.answer);
        EXPECT_EQ(untouched.Count(), 1);
        EXPECT_EQ(link.GetLinkState(), c.stateAfter);
    }
}

// Counts the passes over the received packets.
class CountingLink : public ZatDBProxyPeer {
public:
    using ZatDBProxyPeer::ZatDBProxyPeer;
    bool HandlePackets() override {
        ++passes;
        return ZatDBProxyPeer::HandlePackets();
    }
    int passes = 0;
};

TEST(ZatDBProxyPeer, WaitingForAResultSleepsUntilAPacketArrives) {
    FakeProxy proxy;
    CountingLink link(LoopbackOptions());
    link.SetWaitLimitsMs(ZatDBProxyPeer::kDefaultWaitMs, 300);
    ASSERT_TRUE(link.Connect("127.0.0.1", proxy.Port()));
    proxy.answer = Answer::kNothing;
    link.passes = 0;
    NameValue result;
    EXPECT_EQ(link.ExecuteQuery(u"Silent", {}, result, 3), 2);
    // A pass per arrival (a few transport notices at most), not a spin
    // through the whole wait.
    EXPECT_GE(link.passes, 1);
    EXPECT_LT(link.passes, 50);
    // An answer ends the wait at once.
    proxy.answer = Answer::kResult;
    EXPECT_EQ(link.ExecuteQuery(u"Loud", {}, result, 4), 0);
}

TEST(ZatDBProxyPeer, AProxyOfAnotherVersionIsClosed) {
    LogLines log;
    FakeProxy proxy;
    proxy.version = 171021;
    ZatDBProxyPeer link(LoopbackOptions());
    EXPECT_FALSE(link.Connect("127.0.0.1", proxy.Port()));
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kFailed);
    EXPECT_EQ(link.GetLinkNetID(), kNoNetID);
    EXPECT_EQ(
        log.CountContaining("Received Wrong Game Version Disconnect From DB Proxy: (NetID 0, TheirVersion "
                            "171021, OurVersion 171022)"),
        1u);
}

TEST(ZatDBProxyPeer, AProxyThatNeverConfirmsFailsTheConnect) {
    LogLines log;
    FakeProxy proxy;
    proxy.confirms = false;
    ZatDBProxyPeer link(LoopbackOptions());
    link.SetWaitLimitsMs(300, ZatDBProxyPeer::kDefaultWaitMs);
    EXPECT_FALSE(link.Connect("127.0.0.1", proxy.Port()));
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kFailed);
    EXPECT_EQ(log.CountContaining("No version confirm from the DB Proxy"), 1u);
}

TEST(ZatDBProxyPeer, DisconnectNoticesReturnTheLinkToIdle) {
    struct Case {
        std::uint32_t reason;
        const char* line;  // null: nothing logged
    };
    const Case cases[] = {
        {0, "Received Unknown Disconnect From DB Proxy: (NetID 0)"},
        {3, "Received Unknown Disconnect From DB Proxy: (NetID 0)"},
        {1,
         "Received Wrong Game Version Disconnect From DB Proxy: (NetID 0, TheirVersion 99, OurVersion "
         "171022)"},
        {2, "Received Wrong Server Version Disconnect From DB Proxy: (NetID 0, Version 99)"},
        {9, nullptr},
    };
    for (const Case& c : cases) {
        LogLines log;
        FakeProxy proxy;
        proxy.answer = Answer::kDisconnect;
        proxy.disconnectReason = c.reason;
        ZatDBProxyPeer link(LoopbackOptions());
        ASSERT_TRUE(link.Connect("127.0.0.1", proxy.Port()));
        NameValue result;
        EXPECT_EQ(link.ExecuteQuery(u"Bye", {}, result, 1), 2);
        EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kIdle) << c.reason;
        EXPECT_EQ(link.GetLinkNetID(), kNoNetID);
        if (c.line) {
            EXPECT_TRUE(log.Has(c.line)) << c.reason;
        } else {
            EXPECT_EQ(log.CountContaining("From DB Proxy"), 0u);
        }
    }
}

TEST(ZatDBProxyPeer, AQueryWithoutAConnectionConnectsAgain) {
    FakeProxy proxy;
    proxy.answer = Answer::kDisconnect;
    proxy.disconnectReason = 9;
    ZatDBProxyPeer link(LoopbackOptions());
    ASSERT_TRUE(link.Connect("127.0.0.1", proxy.Port()));
    NameValue result;
    EXPECT_EQ(link.ExecuteQuery(u"Bye", {}, result, 1), 2);
    ASSERT_EQ(link.GetLinkNetID(), kNoNetID);
    proxy.answer = Answer::kResult;
    ASSERT_EQ(link.ExecuteQuery(u"Back", {}, result, 2), 0);
    EXPECT_EQ(result.GetWStringValue(u"Result[0].Row[0].query"), u"Back");
    EXPECT_EQ(proxy.confirmsSeen.load(), 2);
}

TEST(ZatDBProxyPeer, RefusedConnectsAndQueries) {
    ZatDBProxyPeer link(LoopbackOptions());
    EXPECT_FALSE(link.Connect("", 1000));
    NameValue result;
    // Never connected: nothing to connect to again.
    EXPECT_EQ(link.ExecuteQuery(u"Any", {}, result, 1), 2);

    FakeProxy proxy;
    ASSERT_TRUE(link.Connect("127.0.0.1", proxy.Port()));
    EXPECT_EQ(link.ExecuteQuery(std::u16string(64, u'x'), {}, result, 1), 2);
    EXPECT_EQ(proxy.Queries().size(), 0u);
}

std::vector<std::uint8_t> ResultPacket(const NameValue& values, std::uint8_t flag) {
    std::vector<std::uint8_t> form;
    EXPECT_TRUE(values.WriteBinary(form, false));
    std::vector<std::uint8_t> packet(12 + form.size(), 0);
    WriteGameHeader(packet.data(), CLIENT, kClientDBProxyResult);
    PutU32(packet, 7, static_cast<std::uint32_t>(form.size()));
    packet[11] = flag;
    std::copy(form.begin(), form.end(), packet.begin() + 12);
    return packet;
}

TEST(ZatDBProxyPeer, ResultsCountOnlyFromTheLink) {
    LogLines log;
    ZatDBProxyPeer link(LoopbackOptions());
    NameValue values;
    values.SetInt32(u"id", 3);
    const std::vector<std::uint8_t> result = ResultPacket(values, 1);
    const auto size = static_cast<std::uint32_t>(result.size());
    // No link yet: nobody's result is taken.
    EXPECT_TRUE(link.DispatchPacket(result.data(), size, 0));
    EXPECT_TRUE(link.DispatchPacket(result.data(), size, kNoNetID));
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kIdle);

    const std::vector<std::uint8_t> confirm = BuildVersionConfirm(DBProxyVersion, 0, 0, 0);
    EXPECT_TRUE(link.DispatchPacket(confirm.data(), static_cast<std::uint32_t>(confirm.size()), 0));
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kReady);
    EXPECT_EQ(link.GetLinkNetID(), 0u);
    EXPECT_TRUE(link.DispatchPacket(result.data(), size, 1));
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kReady);
    EXPECT_EQ(log.CountContaining("did not come from the proxy"), 3u);
    // Shorter than the header, than the confirm's fields, or than the stated size.
    EXPECT_FALSE(link.DispatchPacket(result.data(), 6, 0));
    EXPECT_FALSE(link.DispatchPacket(confirm.data(), 18, 0));
    EXPECT_TRUE(link.DispatchPacket(result.data(), size - 1, 0));
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kReady);
    // Values that cannot be read are no result.
    std::vector<std::uint8_t> damaged = result;
    PutU32(damaged, 13, 0xFFFFFFF0u);  // the entry count of the values
    EXPECT_TRUE(link.DispatchPacket(damaged.data(), size, 0));
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kReady);
    EXPECT_TRUE(link.DispatchPacket(result.data(), size, 0));
    EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kResultReceived);
}

TEST(ZatDBProxyPeer, ConnectionFailureTexts) {
    const std::pair<ConnectionDropReason, const char*> cases[] = {
        {kDropUnknown, "Connection to Database Server refused."},
        {kDropNoFreeIncoming, "Connection to Database Server refused."},
        {kDropPublicKeyMismatch, "Connection to Database Server refused."},
        {kDropBanned, "Connection to Database Server refused."},
        {kDropInvalidPassword, "Connection to Database Server refused."},
        {kDropAttemptFailed, "Connection to Database Server timed out."},
        {kDropConnectionLost, "Connection to Database Server lost."},
        {kDropClosedWithoutNotice, "Connection to Database Server lost."},
        {kDropReconnected, "Connection to Database Server lost."},
    };
    ZatDBProxyPeer link(LoopbackOptions());
    std::string shown;
    link.SetNoticeHook([&](const std::string& text) { shown = text; });
    for (const auto& [reason, text] : cases) {
        link.ReportConnectionFailure(reason);
        EXPECT_EQ(shown, text) << reason;
        EXPECT_EQ(link.GetLinkState(), ZatDBProxyPeer::kFailed);
    }
}

}  // namespace
}  // namespace zatnet
