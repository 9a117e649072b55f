#include "net/client/zat_network_client.h"

#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <unistd.h>

#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/version_features.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_2000.h"
#include "client/core/util/text_convert.h"
#include "client/core/requests/requests_5000.h"
#include "net/client/login_packets.h"
#include "net/client/manifest_answer.h"
#include "net/client/network_notices.h"
#include "net/client/object_notices.h"
#include "platform/net/net_log.h"

namespace zatnet {
namespace {

std::uint64_t SteadyMicros() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

constexpr std::uint32_t kWorldRoutePacket = 21;
constexpr std::uint32_t kWorldPushMap = 11;
constexpr std::uint32_t kWorldPositionUpdate = 22;
constexpr std::uint32_t kClientLoginResponse = 0;
constexpr std::uint32_t kClientAccountCreateResponse = 10;

}  // namespace

bool IsDispatchedPacket(std::uint16_t type, std::uint32_t id) {
    switch (type) {
        case SERVER:
            return id <= 2;
        case CHAT:
            return id == 1 || id == 2 || id == 3 || id == 33 || id == 59;
        case CLIENT:
            // Every client id up to 64 has a handler except these.
            return id <= 64 && id != 3 && id != 5 && id != 25 && id != 38 && id != 46 && id != 48 && id != 50;
        default:
            return false;
    }
}

ZatNetworkClient::ZatNetworkClient(net::PeerOptions options, MicroClock clock)
    : ZatNetPeer(std::move(options)),
      clock_(clock ? std::move(clock) : MicroClock(SteadyMicros)),
      replicaManager_(std::make_unique<ZatNetworkReplicaManager>(this)),
      mail_(std::make_unique<ZatMailClient>()) {}

ZatNetworkClient::~ZatNetworkClient() { Shutdown(2000); }

bool ZatNetworkClient::HandlePackets() {
    net::Peer& peer = GetPeer();
    peer.CollectCompletedPackets();
    const std::uint64_t start = clock_();
    const std::size_t waiting = peer.GetReadyPacketCount();
    const std::size_t backlog = waiting > kLoopBacklogFloor ? waiting - kLoopBacklogFloor : 0;
    std::size_t taken = 0;
    bool drained = false;
    for (std::uint32_t round = 0; round < kLoopMaxPackets; ++round) {
        if (clock_() - start >= kLoopBudgetMicros && taken >= backlog) break;
        NetPacketRef ref = Receive();
        if (ref.GetPacket() == nullptr) {
            drained = true;
            break;
        }
        ++taken;
        if (ref.IsGamePacket() && ref.PayloadLength() >= kGameHeaderLength) {
            DispatchPacket(ref.Payload(), ref.PayloadLength(), ref.GetNetID());
        }
    }
    if (drained) peer.UpdatePlugins();
    ExpirePendingChat();
    statistics_.Trim();
    return true;
}

bool ZatNetworkClient::DispatchPacket(const std::uint8_t* payload, std::uint32_t length, NetID sender) {
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    statistics_.DescribePacket(payload, false, length);
    if (!ReadGameHeader(payload, length, type, id)) {
        std::uint16_t rawType = 0;
        std::uint32_t rawId = 0;
        if (PeekGameHeader(payload, length, rawType, rawId)) {
            net::NetLog(3, "Dropped a short game packet (type " + std::to_string(rawType) + ", id " +
                               std::to_string(rawId) + ", " + std::to_string(length) + " bytes)");
        }
        return false;
    }
    if (!IsDispatchedPacket(type, id)) return false;
    // Login and account-creation answers count only from the authentication server.
    if (type == CLIENT && (id == kClientLoginResponse || id == kClientAccountCreateResponse) &&
        (!authLink_.IsSet() || sender != authLink_.netId)) {
        net::NetLog(3, "Dropped a login answer that did not come from the authentication server (id " +
                           std::to_string(id) + ")");
        return false;
    }
    HandleGamePacket(type, id, payload, length, sender);
    return true;
}

void ZatNetworkClient::HandleGamePacket(std::uint16_t type, std::uint32_t id, const std::uint8_t* payload,
                                        std::uint32_t length, NetID sender) {
    if (HandleChatAndNoticePacket(type, id, payload, length, sender)) return;
    if (type == SERVER) {
        switch (id) {
            case 0:
                HandleVersionConfirm(payload, length, sender);
                break;
            case 1:
                HandleDisconnectNotify(payload, length, sender);
                break;
            case 2:
                HandleGeneralNotify(payload, length, sender);
                break;
            default:
                break;
        }
        return;
    }
    if (type == CHAT && id == 33) {
        HandleModerationChanged(payload, length);
        return;
    }
    if (type != CLIENT) return;
    switch (id) {
        case kClientLoginResponse:
            HandleLoginResponse(payload, length);
            break;
        case 2:
            HandleLoadZone(payload, length);
            break;
        case 4:
            HandleLocalCharacter(payload, length);
            break;
        case 6:
            HandleCharacterList(payload, length);
            break;
        case 7:
        case 8:
        case 11:
            HandleCharacterResponse(id, payload, length);
            break;
        case kClientAccountCreateResponse:
            HandleAccountCreateResponse(payload, length);
            break;
        case 21:
        case 22:
        case 23: {
            // The brick-building interface reads the blueprint answers itself.
            BBBBlueprintAnswerRequest answer(BBBBlueprintAnswerRequest::kIds[id - 21], payload, length);
            DispatchTo(ZAT_MAIN_INTERFACE_BBB, answer);
            break;
        }
        case 24:
            HandleBrickModels(payload, length);
            break;
        case 30:
        case 34:
            HandleSocialListAnswer(id, payload, length);
            break;
        case 60:
            HandleManifestAnswer(payload, length);
            break;
        case 61:
            HandleLoginQueue(payload, length);
            break;
        case 12:
            gameMessages_.Receive(payload, length);
            break;
        default:
            break;
    }
}

void ZatNetworkClient::OnMailPacket(const std::uint8_t* packet, std::uint32_t length, NetID) {
    // The dispatch passes the packet from its connection type; the body starts at 7.
    if (length < kGameHeaderLength + 4) {
        net::NetLog(3, "Failed to process mail packet, inadequate size " + std::to_string(length));
        return;
    }
    mail_->HandleMailPacket(packet + kGameHeaderLength, length - kGameHeaderLength);
}

void ZatNetworkClient::RegisterMailUI() {
    if (mail_ != nullptr) mail_->RegisterUICallbacks();
}

void ZatNetworkClient::PostNetworkState(int state) { PostUINetworkState(state); }
void ZatNetworkClient::PostNetworkResult(int result) { PostUINetworkResult(result); }

int ZatNetworkClient::GetAveragePingTo(bool world) {
    const ServerLink& link = world ? worldLink_ : authLink_;
    if (!link.IsSet()) {
        if (world)
            net::NetLog(3, "Trying to GetPingAverageToWorld with no world connection.  Will return -1.");
        return -1;
    }
    return GetAveragePing(link.netId);
}

int ZatNetworkClient::GetLastPingTo(bool world) {
    const ServerLink& link = world ? worldLink_ : authLink_;
    if (!link.IsSet()) {
        if (world) net::NetLog(3, "Trying to GetLastPingToWorld with no world connection.  Will return -1.");
        return -1;
    }
    return GetLastPing(link.netId);
}

bool ZatNetworkClient::NetworkInit(int port) {
    const bool started = Startup(3, static_cast<std::uint16_t>(port < 0 ? 0 : port));
    net::NetLog(started ? 1 : 5,
                started ? "Network initialized successfully." : "Network failed to initialize!");
    return started;
}

namespace {
std::uint32_t HostAddress(const std::string& host) {
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 ? address.s_addr : 0xFFFFFFFF;
}
}  // namespace

void ZatNetworkClient::ClearPassword() {
    WipeBytes(password_.data(), password_.size() * sizeof(char16_t));
    password_.clear();
}

bool ZatNetworkClient::ConnectToAuth(const std::string& host, const std::u16string& user,
                                     const std::u16string& password, bool createAccount, std::uint16_t port) {
    if (authLink_.IsSet()) {
        net::NetLog(3, "Attempting to connect to Auth while we already have a connection...");
        const NetID old = authLink_.netId;
        authLink_ = ServerLink{};
        CloseConnectionByNetID(old, false);
    }
    if (worldLink_.IsSet()) {
        net::NetLog(3, "Attempting to connect to Auth while we are still connected to World...");
        const NetID old = worldLink_.netId;
        worldLink_ = ServerLink{};
        CloseConnectionByNetID(old, false);
    }
    const auto checked = CheckedServerHost(host);
    if (!checked || !Connect(*checked, port)) {
        net::NetLog(3, "Failed to even 'attempt' connecting to Auth at " + host + ":" + std::to_string(port));
        authLink_ = ServerLink{};
        PostNetworkResult(0);
        return false;
    }
    PostNetworkState(1);
    net::NetLog(2, "Attempting to connect to Auth...");
    authLink_ = ServerLink{kNoNetID, HostAddress(*checked), port};
    userName_ = user;
    ClearPassword();
    password_ = password;
    createAccount_ = createAccount;
    return true;
}

bool ZatNetworkClient::ConnectToWorld(const std::string& host, std::uint16_t port,
                                      bool requestCharacterList) {
    if (worldLink_.IsSet()) {
        net::NetLog(3, "Attempting to connect to World while we already have a connection...");
        const NetID old = worldLink_.netId;
        worldLink_ = ServerLink{};
        CloseConnectionByNetID(old, false);
    }
    const auto checked = CheckedServerHost(host);
    bool connecting = checked && Connect(*checked, port);
    if (checked && !connecting && GetPeer().IsActive()) {
        // The peer may still wait for the old world's disconnect notice.
        net::NetLog(3, "Attempting network restart - may have been waiting for disconnect notification.");
        worldLink_ = ServerLink{};
        Shutdown(100);
        NetworkInit();
        connecting = Connect(*checked, port);
    }
    if (!connecting) {
        net::NetLog(3, "Failed to even 'attempt' connecting to World...");
        worldLink_ = ServerLink{};
        return false;
    }
    PostNetworkState(4);
    net::NetLog(2, "Attempting to connect to World...");
    worldLink_ = ServerLink{kNoNetID, HostAddress(*checked), port};
    requestCharacterList_ = requestCharacterList;
    return true;
}

void ZatNetworkClient::OnConnectionAcquired(std::uint32_t address, std::uint16_t port, NetID) {
    if (address == authLink_.address && port == authLink_.port) {
        PostNetworkState(2);
        net::NetLog(2, "RakNet base connection to Auth acquired.  Sending version...");
    } else if (address == worldLink_.address && port == worldLink_.port) {
        PostNetworkState(5);
        net::NetLog(2, "RakNet base connection to World acquired.  Sending version...");
    } else {
        net::NetLog(3, "RakNet base connection to 'Unknown Server' acquired.  Sending version...");
    }
    const auto confirm = BuildVersionConfirm(static_cast<std::uint32_t>(getpid()), GetPeer().GetLocalPort());
    SendRaw(confirm.data(), static_cast<std::uint32_t>(confirm.size()), 1, 3, 0, address, port, false);
}

void ZatNetworkClient::HandleVersionConfirm(const std::uint8_t* payload, std::uint32_t length, NetID sender) {
    const auto confirm = ParseVersionConfirm(payload, length);
    if (!confirm) return;
    if (confirm->version == kNetworkVersion) {
        OnConnectionConfirmed(sender, confirm->serviceType);
        return;
    }
    CloseConnectionByNetID(sender, true);
    if (confirm->serviceType == AUTH) {
        net::NetLog(3, "Received Wrong Game Version Disconnect From Auth: (NetID " + std::to_string(sender) +
                           ", TheirVersion " + std::to_string(confirm->version) + ", OurVersion 1)");
        PostNetworkResult(confirm->version > kNetworkVersion ? 1 : 2);
    } else {
        net::NetLog(3, "Recieved bad game version (theirs " + std::to_string(confirm->version) +
                           ") (ours 1) (servicetype " + std::to_string(confirm->serviceType) + ")");
    }
}

void ZatNetworkClient::OnConnectionConfirmed(NetID netId, std::uint32_t serverKind) {
    if (serverKind == AUTH) {
        net::NetLog(2, "Connection to Auth confirmed. (NetID " + std::to_string(netId) + ")");
        authLink_.netId = netId;
        SubmitLogin();
    } else if (serverKind == WORLD) {
        net::NetLog(2, "Connection to World confirmed. (NetID " + std::to_string(netId) + ")");
        worldLink_.netId = netId;
        SendValidation();
    } else {
        net::NetLog(2, "Connection to 'Unknown Server' confirmed (ID " + std::to_string(netId) +
                           "). Cancelling Connection.");
        CloseConnectionByNetID(netId, true);
    }
}

void ZatNetworkClient::SubmitLogin() {
    PostNetworkState(3);
    if (createAccount_) {
        net::NetLog(2, "Submitting account create request to auth...");
        if (userName_.empty() || userName_.size() > 32 || password_.empty() || password_.size() > 40) return;
    } else {
        net::NetLog(2, "Submitting Login info to Auth...");
        if (userName_.size() > 32 || password_.size() > 40) {
            PostNetworkResult(5);
            PostNetworkState(7);
            net::NetLog(3,
                        "Bad Username/Password (" + WideToUtf8(userName_) + "), dropping auth connection.");
            CloseConnectionByNetID(authLink_.netId, true);
            return;
        }
    }
    auto packet = BuildLoginRequest(createAccount_, userName_, password_, machineInfo_);
    if (!SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 2, 2)) {
        net::NetLog(3,
                    createAccount_ ? "Unable to send account creation." : "Unable to send authentication.");
    }
    WipeBytes(packet.data(), packet.size());
}

void ZatNetworkClient::HandleLoginResponse(const std::uint8_t* payload, std::uint32_t length) {
    // The password has done its work once the server has answered.
    ClearPassword();
    const auto response = ParseLoginResponse(payload, length);
    const NetID auth = authLink_.netId;
    if (!response) {
        net::NetLog(5, "Invalid LoginResposne!!");
        CloseConnectionByNetID(auth, true);
        PostNetworkResult(0);
        return;
    }
    for (std::size_t i = 0; i < response->stamps.size(); ++i) {
        const LoginStamp& stamp = response->stamps[i];
        const LoginStamp& first = response->stamps.front();
        const LoginStamp& previous = response->stamps[i == 0 ? 0 : i - 1];
        net::NetLog(2, "Stamp " + std::string(LoginStampName(stamp.type)) + "(" +
                           std::to_string(stamp.value) + ") at " + std::to_string(stamp.time) + " (start+" +
                           std::to_string(static_cast<std::int32_t>(stamp.time - first.time)) + ", last+" +
                           std::to_string(static_cast<std::int32_t>(stamp.time - previous.time)) + ")");
    }
    // The account's region decides regional texts and word lists.
    Localizer::Get()->SetRegion(static_cast<std::int32_t>(response->locale));
    CloseLink(authLink_, true);
    if (response->result != 1) {
        HandleLoginFailure(*response);
        PostNetworkState(7);
        return;
    }
    sessionKey_ = response->sessionKey;
    net::NetLog(1, "Authentication succeeded (result 1, world " + response->worldAddress + ":" +
                       std::to_string(response->worldPort) + ", chat " + response->chatAddress + ":" +
                       std::to_string(response->chatPort) + ")");
    if (response->worldAddress.empty()) {
        PostNetworkResult(3);
        PostNetworkState(0);
    } else {
        ConnectToWorld(response->worldAddress, response->worldPort, true);
    }
    if (!response->textA.empty()) {
        ResMgrCdnCredentialsRequest credentials(response->textA, response->textB);
        DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, credentials);
    }
    ApplyServerFeatures(*response);
}

void ApplyServerFeatures(const LoginResponse& response) {
    VersionFeatures& features = VersionFeatures::Get();
    const bool wasEmpty = features.m_serverFeatures.empty();
    features.m_serverFeatures.clear();
    for (const std::string& name : response.features) {
        if (!name.empty()) features.m_serverFeatures.insert(name);
    }
    const std::int32_t versions[3] = {response.featureVersion[0], response.featureVersion[1],
                                      response.featureVersion[2]};
    const bool versionChanged = versions[0] != features.m_versionMajor ||
                                versions[1] != features.m_versionCurrent ||
                                versions[2] != features.m_versionMinor;
    features.m_versionMajor = versions[0];
    features.m_versionCurrent = versions[1];
    features.m_versionMinor = versions[2];
    if (wasEmpty && features.m_serverFeatures.empty() && !versionChanged) return;
    // The gated rows of the zone table may have changed.
    DBTableQueryRequest zones;
    zones.m_tableName = "ZoneTable";
    zones.m_firstRow = true;
    DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, zones);
}

void ZatNetworkClient::HandleLoginFailure(const LoginResponse& response) {
    switch (response.result) {
        case 2:
            net::NetLog(3, "Auth Login Failed: Account is currently banned.");
            PostNetworkResult(6);
            break;
        case 5:
            net::NetLog(3, "Auth Login Failed: Account permissions not high enough.");
            if (response.message.empty()) {
                PostNetworkResult(0);
            } else {
                PostUIPopup(response.message);
            }
            break;
        case 6:
        case 8:
            net::NetLog(3, "Auth Login Failed: Invalid Username or Password.");
            PostNetworkResult(4);
            break;
        case 7:
            net::NetLog(3, "Auth Login Failed: Account is currently locked.");
            PostNetworkResult(7);
            break;
        case 9:
            net::NetLog(3, "Auth Login Failed: Account Activation Pending.");
            PostNetworkResult(4);
            break;
        case 10:
            net::NetLog(3, "Auth Login Failed: Account is disabled.");
            PostNetworkResult(4);
            break;
        case 13:
            net::NetLog(3, "Auth Login Failed: Play schedule not allowing it.");
            PostUIPopup(LocalizedText(u"NET_DISCONNECT_PLAY_SCHEDULE_TIME_UP"));
            break;
        case 14:
            net::NetLog(3, "Auth Login Failed: Account not activated.");
            PostUIPopup(LocalizedText(u"FE_LOGIN_ERROR_ACCOUNT_NOT_ACTIVATED"));
            break;
        default:
            net::NetLog(5,
                        "Auth response (GENERAL_FAILED). Response Code: " + std::to_string(response.result));
            PostNetworkResult(0);
            break;
    }
}

void ZatNetworkClient::SendValidation() {
    if (userName_.empty() || sessionKey_.empty()) {
        net::NetLog(3, userName_.empty() && sessionKey_.empty()
                           ? "Did not have User Name or a Key to log into world with"
                       : sessionKey_.empty() ? "Did not have Key to log into world with"
                                             : "Did not have User Name to log into world with");
        return;
    }
    net::NetLog(2, "Submitting world validation for account " + WideToUtf8(userName_));
    GetClientDatabaseChecksumRequest checksum;
    DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, checksum);
    std::vector<std::uint8_t> packet(172, 0);
    WriteGameHeader(packet.data(), WORLD, 1);
    for (std::size_t i = 0; i < userName_.size() && i < 32; ++i) {
        packet[7 + 2 * i] = static_cast<std::uint8_t>(userName_[i]);
        packet[8 + 2 * i] = static_cast<std::uint8_t>(userName_[i] >> 8);
    }
    for (std::size_t i = 0; i < sessionKey_.size() && i < 32; ++i) {
        packet[73 + 2 * i] = static_cast<std::uint8_t>(sessionKey_[i]);
        packet[74 + 2 * i] = static_cast<std::uint8_t>(sessionKey_[i] >> 8);
    }
    WriteDatabaseChecksum(&packet[139], checksum.m_checksum);
    SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 1, 3);
    if (requestCharacterList_) {
        RequestCharacterList();
        PostNetworkState(6);
    } else {
        net::NetLog(2, "Not requesting the character list for account " + WideToUtf8(userName_));
    }
}

bool ZatNetworkClient::SendOnLink(const std::uint8_t* data, std::uint32_t length, std::uint8_t priority,
                                  std::uint8_t reliability, std::uint8_t channel, NetID link) {
    return SendToNetID(data, length, priority, reliability, channel, link, false);
}

bool ZatNetworkClient::SendPacket(const std::uint8_t* packet, std::uint32_t length, int priority,
                                  int reliability) {
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    if (!PeekGameHeader(packet, length, type, id)) return false;
    statistics_.DescribePacket(packet, true, length);
    std::uint8_t sendPriority = kDefaultPriority;
    std::uint8_t sendReliability = kDefaultReliability;
    std::uint8_t channel = 0;
    switch (type) {
        case AUTH:
            if (!authLink_.IsSet()) return false;
            if (priority != -1) sendPriority = static_cast<std::uint8_t>(priority);
            if (reliability != -1) sendReliability = static_cast<std::uint8_t>(reliability);
            return SendOnLink(packet, length, sendPriority, sendReliability, channel, authLink_.netId);
        case CHAT: {
            if (!worldLink_.IsSet()) return false;
            if (length > 0xFFFFFFFFu - 11) return false;
            if (priority != -1) sendPriority = static_cast<std::uint8_t>(priority);
            if (reliability != -1) sendReliability = static_cast<std::uint8_t>(reliability);
            std::vector<std::uint8_t> routed(static_cast<std::size_t>(length) + 11, 0);
            WriteGameHeader(routed.data(), WORLD, kWorldRoutePacket);
            PutLittleU32(&routed[7], length);
            std::memcpy(&routed[11], packet, length);
            return SendOnLink(routed.data(), static_cast<std::uint32_t>(routed.size()), sendPriority,
                              sendReliability, channel, worldLink_.netId);
        }
        case WORLD:
            if (!worldLink_.IsSet()) return false;
            if (id == kWorldPushMap) {
                sendPriority = 3;
                channel = 1;
            } else if (id == kWorldPositionUpdate) {
                sendPriority = 3;
                sendReliability = 1;
            }
            if (priority != -1) sendPriority = static_cast<std::uint8_t>(priority);
            if (reliability != -1) sendReliability = static_cast<std::uint8_t>(reliability);
            return SendOnLink(packet, length, sendPriority, sendReliability, channel, worldLink_.netId);
        default:
            return false;
    }
}

}  // namespace zatnet
