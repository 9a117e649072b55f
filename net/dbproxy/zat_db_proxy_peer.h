#pragma once
// The database-proxy link: a client of a database server reached over the
// game's network layer. It connects, exchanges the version confirm, sends a
// named query with its parameters and waits for the result set. Everything
// runs on the calling thread; the waits block it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_variants.h"
#include "net/packets/zat_net_peer.h"

namespace zatnet {

// The version that the link sends and requires.
inline constexpr std::uint32_t DBProxyVersion = 171022;
inline constexpr std::uint32_t kDBProxyQueryId = 0;        // DBPROXY 0
inline constexpr std::uint32_t kClientDBProxyResult = 50;  // CLIENT 50
inline constexpr std::uint32_t kDBProxyQueryFixedBytes = 143;
inline constexpr std::size_t kDBProxyQueryNameUnits = 64;

// The query packet: header, query id at 7, parameter block size at 11, the
// name as 64 UTF-16 units at 15, the block at 143. Empty when the name has
// more than 63 units or the block does not fit a packet.
std::vector<std::uint8_t> BuildDBProxyQuery(std::uint32_t queryId, const std::u16string& name,
                                            const std::vector<std::uint8_t>& parameterBlock);

class ZatDBProxyPeer : public ZatNetPeer {
public:
    enum LinkState : std::uint32_t {
        kIdle = 0,
        kConnecting = 1,
        kConfirmedOld = 2,  // never entered; the waits take it as ready
        kReady = 3,
        kResultReceived = 4,
        kFailed = 5,
    };
    using NoticeHook = std::function<void(const std::string& text)>;

    explicit ZatDBProxyPeer(net::PeerOptions options = {});
    // Shuts the peer down with a 100 ms wait.
    ~ZatDBProxyPeer() override;

    // Starts the peer for one connection, connects and waits for the
    // proxy's version confirm: true when the link is ready. False without a
    // host, when the link is not idle, or when no confirm came.
    bool Connect(const std::string& host, std::uint16_t port) override;
    // Sends the named query with its parameters and waits for the result:
    // 0 with the result in `result`, 2 on any failure (result untouched).
    // Without a connection the link first connects again.
    int ExecuteQuery(const std::u16string& queryName, const std::vector<VariantParameter>& parameters,
                     NameValue& result, std::uint32_t queryId);

    void OnConnectionAcquired(std::uint32_t address, std::uint16_t port, NetID netId) override;
    void OnConnectionDropped(std::uint32_t address, std::uint16_t port, NetID netId,
                             ConnectionDropReason reason) override;
    // Takes up to 1024 packets; true when at least one game packet was
    // handled.
    bool HandlePackets() override;
    // Handles one received game packet's body (from the connection type
    // on); false when it is shorter than its header or than the fixed
    // fields of its type.
    bool DispatchPacket(const std::uint8_t* body, std::uint32_t length, NetID sender);

    // Hands the text for a failed connection to the notice hook and fails
    // the link.
    void ReportConnectionFailure(ConnectionDropReason reason);
    static const char* ConnectionFailureText(ConnectionDropReason reason);

    // Shows nothing in the client until set.
    void SetNoticeHook(NoticeHook hook) { noticeHook_ = std::move(hook); }
    // The longest waits for a confirm and for a result (10,000 ms each).
    void SetWaitLimitsMs(std::uint32_t connectMs, std::uint32_t resultMs) {
        connectWaitMs_ = connectMs;
        resultWaitMs_ = resultMs;
    }

    std::uint32_t GetLinkState() const { return state_; }
    NetID GetLinkNetID() const { return linkNetId_; }
    const std::string& GetHost() const { return host_; }
    std::uint16_t GetPort() const { return port_; }

    static constexpr std::uint32_t kMaxPacketsPerPass = 1024;
    static constexpr std::uint32_t kDefaultWaitMs = 10000;

private:
    bool WaitForConfirm();
    void HandleVersionConfirm(const std::uint8_t* body, std::uint32_t length, NetID sender);
    void HandleDisconnectNotice(const std::uint8_t* body, std::uint32_t length, NetID sender);
    void HandleResult(const std::uint8_t* body, std::uint32_t length, NetID sender);

    std::string host_;
    NameValue lastResult_;
    NetID linkNetId_ = kNoNetID;
    std::uint32_t state_ = kIdle;
    std::uint16_t port_ = 0;
    NoticeHook noticeHook_;
    std::uint32_t connectWaitMs_ = kDefaultWaitMs;
    std::uint32_t resultWaitMs_ = kDefaultWaitMs;
};

}  // namespace zatnet
