#pragma once
// The client's game connection: the links to the authentication and world
// servers over one game peer, the routed send that picks the link by the
// packet's connection type, the per-frame receive loop with its time budget,
// and the dispatch of received game packets to their handlers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/core/namevalue/namevalue.h"
#include "net/client/game_message_packets.h"
#include "net/client/login_packets.h"
#include "net/client/packet_statistics.h"
#include "net/mail/zat_mail_client.h"
#include "net/packets/game_packet.h"
#include "net/packets/zat_net_peer.h"
#include "net/replica/zat_network_replica_manager.h"

namespace zatnet {

struct ServerLink {
    NetID netId = kNoNetID;
    std::uint32_t address = 0xFFFFFFFF;
    std::uint16_t port = 0xFFFF;
    bool IsSet() const { return netId != kNoNetID; }
};

class ZatNetworkClient : public ZatNetPeer {
public:
    // Microseconds of a monotonic clock; the receive loop's budget is read from it.
    using MicroClock = std::function<std::uint64_t()>;

    explicit ZatNetworkClient(net::PeerOptions options = {}, MicroClock clock = {});
    ~ZatNetworkClient() override;

    // Takes the ready packets for about 1 ms, but at least (waiting - 50)
    // of them when more than 50 wait, and never more than 1024.
    bool HandlePackets() override;
    // Checks the packet's header and minimum length, then hands it to its
    // handler. Returns whether a handler took it.
    bool DispatchPacket(const std::uint8_t* payload, std::uint32_t length, NetID sender);
    // Sends a packet (from the connection type on) on the link its type
    // belongs to; -1 priority or reliability takes the default.
    bool SendPacket(const std::uint8_t* packet, std::uint32_t length, int priority = -1,
                    int reliability = -1);

    const ServerLink& AuthLink() const { return authLink_; }
    const ServerLink& WorldLink() const { return worldLink_; }
    void SetAuthLink(const ServerLink& link) { authLink_ = link; }
    void SetWorldLink(const ServerLink& link) { worldLink_ = link; }

    void OnConnectionDropped(std::uint32_t address, std::uint16_t port, NetID netId,
                             ConnectionDropReason reason) override;
    void OnConnectionAcquired(std::uint32_t address, std::uint16_t port, NetID netId) override;
    virtual void OnConnectionConfirmed(NetID netId, std::uint32_t serverKind);

    // Starts the peer for 3 connections (port -1 = any free port).
    bool NetworkInit(int port = -1);
    // Opens the authentication connection; the login (or the account
    // creation) is submitted once the server has confirmed the version.
    // A host that does not fit its 33-byte array is refused.
    bool ConnectToAuth(const std::string& host, const std::u16string& user, const std::u16string& password,
                       bool createAccount, std::uint16_t port = kAuthPort);
    bool ConnectToWorld(const std::string& host, std::uint16_t port, bool requestCharacterList);
    void SubmitLogin();
    void SendValidation();

    // Character selection; each is sent only while the world link is set.
    void RequestCharacterList();
    void SendCharacterCreate(const std::u16string& name, const std::uint32_t (&nameParts)[3],
                             std::uint8_t flag, const std::uint32_t (&appearance)[12]);
    void SendCharacterLogin(std::uint64_t characterId);
    void SendCharacterDelete(std::uint64_t characterId);
    void SendModeNotice(bool enabled);
    // Closes both connections and shows the login scenes (reset: closes the
    // in-game scenes first), with the message in a popup when there is one.
    void ReturnToFrontEnd(const std::u16string& message, bool reset);
    // Takes the client out of a loaded world before the character list shows.
    void LeaveWorld();
    void OnAuthDropped(ConnectionDropReason reason);
    void OnWorldDropped(ConnectionDropReason reason);

    // -1 without the link.
    int GetAveragePingTo(bool world);
    int GetLastPingTo(bool world);
    // The link's connection statistics written into the store under their
    // two-letter keys (added to what it holds when accumulate is set);
    // false without the link.
    bool GetLinkStatistics(bool world, bool accumulate, NameValue& out);
    // The world server's address in dotted form; empty without one.
    std::string WorldAddressText() const;

    std::uint64_t LocalCharacterId() const { return localCharacterId_; }
    std::uint32_t MapChecksum() const { return mapChecksum_; }
    std::uint8_t ZoneFlag() const { return zoneFlag_; }
    PacketStatistics& Statistics() { return statistics_; }
    // Game messages to and from the world server, and the messages waiting
    // for objects that are still loading.
    GameMessagePackets& GameMessages() { return gameMessages_; }
    // Request 8009: one WORLD 5 packet with the message for the target.
    void SendGameMessage(const GameMessage& message, std::uint64_t target);
    ZatNetworkReplicaManager& ReplicaManager() { return *replicaManager_; }

    // ---- Chat (chat_client.cpp) ----
    // The chat request: enters the source in the pending table, then sends
    // the line on the packet its channel asks for.
    void SendChatMessage(std::uint8_t channel, const std::u16string& text, const std::u16string& recipient,
                         std::uint32_t userChannel, std::uint16_t source);
    void SendMinimumChatModeRequest(std::uint8_t channel, const std::u16string& name);
    void SendCloseGMPrivateChat(const std::u16string& name);
    void ConfirmChatMessage(std::uint16_t source);
    // "SendChat" on channel 0.
    void ShowSystemChatLine(const std::u16string& text, std::uint32_t unused = 0);
    // Lines whose stopwatch passed 5000 ms end in "ChatMessageError".
    void ExpirePendingChat();
    std::optional<std::u16string> ResolveWhisperTarget(const std::u16string& name) const;
    bool IsChatPending(std::uint16_t source) const { return pendingChat_.count(source) != 0; }
    const std::u16string& GMChatPartner() const { return gmChatPartner_; }

    void OnGeneralChatMessage(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnPrivateChatMessage(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnInvalidChatMessage(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnChatModerationString(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnMinimumChatModeResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnMinimumChatModeResponsePrivate(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnSendCannedText(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGMCloseTargetChatWindow(const std::uint8_t* packet, std::uint32_t length, NetID sender);

    // ---- Chat-service status and server notices (server_notices.cpp) ----
    void OnChatConnectResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnServerStates(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnDebugOutput(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGeneralTextForLocalization(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnAchievementNotify(const std::uint8_t* packet, std::uint32_t length, NetID sender);

    // ---- Friends, ignore list, teams and guilds (social_answers.cpp) ----
    void OnAddFriendResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnRemoveFriendResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnUpdateFriendNotify(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnAddIgnoreResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnRemoveIgnoreResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnTeamInvite(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnTeamInviteInitialResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGuildCreateResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGuildInvite(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGuildInviteInitialResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGuildInviteFinalResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGuildInviteConfirm(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGuildAddPlayer(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGuildRemovePlayer(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGuildLoginLogout(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnGuildData(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnFriendRequest(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnCharacterNameUpdate(const std::uint8_t* packet, std::uint32_t length, NetID sender);

    // ---- Mail (net/mail) ----
    // CLIENT 49: the body (from 7) goes to the mail object.
    void OnMailPacket(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    // Registers the mail object's UI callbacks.
    void RegisterMailUI();
    ZatMailClient& Mail() { return *mail_; }

    // ---- Moderator and map-editing answers (moderator_answers.cpp) ----
    void OnLockMapResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnPullMapResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnPushMapResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnImpendingReloadNotify(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnMakeGMResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnHttpMonitorInfoResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnWhoResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnShowAllResponse(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    void OnTransferToWorld(const std::uint8_t* packet, std::uint32_t length, NetID sender);
    // The HTTP monitor request was sent: the next answer may open the page.
    void ExpectHttpMonitorInfo() { httpMonitorPending_ = true; }
    // Opens a URL in the desktop's browser; tests replace it.
    using BrowserOpener = void (*)(const std::string& url);
    static void SetBrowserOpener(BrowserOpener opener);

    static constexpr std::uint32_t kChatTimeoutMs = 5000;

    // The login's machine fields; the network interface fills them from the settings.
    void SetMachineInfo(const LoginMachineInfo& info) { machineInfo_ = info; }

    const std::u16string& UserName() const { return userName_; }
    const std::u16string& SessionKey() const { return sessionKey_; }
    bool HasPassword() const { return !password_.empty(); }

    static constexpr std::uint16_t kAuthPort = 1001;

    static constexpr std::uint32_t kLoopBudgetMicros = 1000;
    static constexpr std::uint32_t kLoopBacklogFloor = 50;
    static constexpr std::uint32_t kLoopMaxPackets = 1024;
    static constexpr std::uint8_t kDefaultPriority = 2;
    static constexpr std::uint8_t kDefaultReliability = 3;

protected:
    // Network state and network result notices, posted to the UI.
    virtual void PostNetworkState(int state);
    virtual void PostNetworkResult(int result);
    // The handler of one dispatched game packet; the packet has passed its
    // minimum length. Chat, social, game-message and mail packets have no
    // handler yet and are taken without effect.
    virtual void HandleGamePacket(std::uint16_t type, std::uint32_t id, const std::uint8_t* payload,
                                  std::uint32_t length, NetID sender);
    // The last step of every routed send.
    virtual bool SendOnLink(const std::uint8_t* data, std::uint32_t length, std::uint8_t priority,
                            std::uint8_t reliability, std::uint8_t channel, NetID link);

private:
    MicroClock clock_;
    ServerLink authLink_;
    ServerLink worldLink_;
    bool createAccount_ = false;
    bool requestCharacterList_ = false;
    std::u16string userName_;
    std::u16string password_;
    std::u16string sessionKey_;

    std::uint64_t localCharacterId_ = 0;
    std::uint32_t mapChecksum_ = 0;
    std::uint8_t zoneFlag_ = 0;
    LoginMachineInfo machineInfo_;
    PacketStatistics statistics_;
    GameMessagePackets gameMessages_;
    std::unique_ptr<ZatNetworkReplicaManager> replicaManager_;
    std::unique_ptr<ZatMailClient> mail_;
    std::map<std::uint16_t, std::uint64_t> pendingChat_;  // source -> start (clock microseconds)
    std::u16string gmChatPartner_;
    bool httpMonitorPending_ = false;

    // The chat, notice and moderator packets; false for the others.
    bool HandleChatAndNoticePacket(std::uint16_t type, std::uint32_t id, const std::uint8_t* payload,
                                   std::uint32_t length, NetID sender);

    void ClearPassword();
    void HandleVersionConfirm(const std::uint8_t* payload, std::uint32_t length, NetID sender);
    void HandleLoginResponse(const std::uint8_t* payload, std::uint32_t length);
    void HandleLoginFailure(const LoginResponse& response);
    void HandleDisconnectNotify(const std::uint8_t* payload, std::uint32_t length, NetID sender);
    void HandleGeneralNotify(const std::uint8_t* payload, std::uint32_t length, NetID sender);
    void HandleLoadZone(const std::uint8_t* payload, std::uint32_t length);
    void HandleLocalCharacter(const std::uint8_t* payload, std::uint32_t length);
    void HandleCharacterList(const std::uint8_t* payload, std::uint32_t length);
    void HandleCharacterResponse(std::uint32_t id, const std::uint8_t* payload, std::uint32_t length);
    void HandleAccountCreateResponse(const std::uint8_t* payload, std::uint32_t length);
    void HandleBrickModels(const std::uint8_t* payload, std::uint32_t length);
    void HandleLoginQueue(const std::uint8_t* payload, std::uint32_t length);
    void CloseLink(ServerLink& link, bool notify);
};

// Takes the login response's feature names and version numbers into the
// shared feature record (the server's set); asks for the zone table again
// when anything of it changed.
void ApplyServerFeatures(const LoginResponse& response);

// Whether the client has a handler for this packet (the dispatch table).
bool IsDispatchedPacket(std::uint16_t type, std::uint32_t id);

}  // namespace zatnet
