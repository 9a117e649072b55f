#include "net/interface/zat_network_interface.h"

#include <algorithm>
#include <array>
#include <new>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/interface_message.h"
#include "client/core/locale/localizer.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/util/text_convert.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/requests/requests_9000.h"
#include "net/client/network_notices.h"
#include "net/client/world_packets.h"
#include "net/interface/login_machine_info.h"
#include "platform/net/net_log.h"
#include "platform/win/window.h"

namespace zatnet {

ZatNetworkInterface::ZatNetworkInterface(net::PeerOptions options, ZatNetworkClient::MicroClock clock)
    : client_(std::make_unique<ZatNetworkClient>(std::move(options), std::move(clock))) {
    ApplySettings();
}

ZatNetworkInterface::~ZatNetworkInterface() = default;

void ZatNetworkInterface::ApplySettings() {
    CFGGetValueRequest settings;
    settings.m_values.SetUInt32(u"TIMEOUT", 0);
    settings.m_values.SetBool(u"USE_NETWORK_SIMULATOR", false);
    settings.m_values.SetUInt32(u"MTUSIZE", 0);
    DispatchTo(ZAT_MAIN_INTERFACE_CFG, settings);
    net::Peer& peer = client_->GetPeer();
    const std::uint32_t timeout = settings.m_values.GetUInt32Value(u"TIMEOUT");
    if (timeout != 0) peer.SetTimeoutTime(timeout);
    const std::uint32_t mtu = settings.m_values.GetUInt32Value(u"MTUSIZE");
    if (mtu != 0) peer.SetMTUSize(static_cast<int>(std::min<std::uint32_t>(mtu, 0x7FFFFFFF)));
    if (!settings.m_values.GetBoolValue(u"USE_NETWORK_SIMULATOR")) return;

    CFGGetValueRequest simulator;
    simulator.m_values.SetUInt32(u"NETWORK_LATENCY_MS", 0);
    simulator.m_values.SetUInt32(u"NETWORK_PING_VARIANCE_MS", 0);
    simulator.m_values.SetDouble(u"NETWORK_MAX_BPS", 0.0);
    simulator.m_values.SetFloat(u"NETWORK_PACKET_LOSS_PERCENT", 0.0f);
    DispatchTo(ZAT_MAIN_INTERFACE_CFG, simulator);
    const auto latency =
        std::min<std::uint32_t>(simulator.m_values.GetUInt32Value(u"NETWORK_LATENCY_MS"), 0xFFFF);
    const auto variance =
        std::min<std::uint32_t>(simulator.m_values.GetUInt32Value(u"NETWORK_PING_VARIANCE_MS"), 0xFFFF);
    peer.ApplyNetworkSimulator(simulator.m_values.GetDoubleValue(u"NETWORK_MAX_BPS"),
                               static_cast<std::uint16_t>(latency), static_cast<std::uint16_t>(variance));
    // The setting is a percentage; the layer takes the lost fraction.
    const float loss = simulator.m_values.GetFloatValue(u"NETWORK_PACKET_LOSS_PERCENT");
    net::Peer::SetPacketLoss(std::clamp(loss, 0.0f, 100.0f) / 100.0f);
}

void ZatNetworkInterface::Startup() { client_->NetworkInit(); }

void ZatNetworkInterface::Shutdown() { client_->Shutdown(2000); }

void ZatNetworkInterface::AppendInfo(std::u16string& text) {
    if (client_ == nullptr) return;
    AppendInfoLine(text, u"Network Version: %d", kNetworkVersionForInfo);
}

void ZatNetworkInterface::Run(std::uint32_t, float) {
    client_->HandlePackets();
    CheckPendingLoads();
    while (InterfaceMessage* message = PopMessage()) {
        HandleMessage(message);
        delete message;
    }
}

void ZatNetworkInterface::CheckPendingLoads() {
    if (!zoneLoadPending_ && !characterPending_) return;
    ResMgrMessage11009 outstanding;
    outstanding.m_countLoadQueue = true;
    outstanding.m_countMainQueue = true;
    outstanding.m_countDelayedObjectLoads = true;
    outstanding.m_countBackgroundDownloads = true;
    DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, outstanding);
    if (outstanding.m_total != 0) return;
    if (zoneLoadPending_) {
        zoneLoadPending_ = false;
        ResMgrRequest11044 loaded;
        DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, loaded);
        const auto packet = BuildLevelLoadComplete(zone_.mapID, zone_.instanceID, zone_.cloneID);
        client_->SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()));
    }
    if (characterPending_ && characterReady_) {
        characterPending_ = false;
        PostTo(ZAT_MAIN_INTERFACE_UI, 1.0f, NewUINoticeRequest(UINoticeRequest::kIds[1]));
    }
}

void ZatNetworkInterface::Login(InterfaceMessage* message, bool createAccount) {
    auto* login = static_cast<NetworkLoginRequest*>(message);
    CFGGetValueRequest address;
    address.m_values.SetWString(u"AUTHSERVERIP", u"127.0.0.1");
    address.m_values.SetUInt32(u"AUTHSERVERPORT", ZatNetworkClient::kAuthPort);
    DispatchTo(ZAT_MAIN_INTERFACE_CFG, address);
    const std::uint32_t port = address.m_values.GetUInt32Value(u"AUTHSERVERPORT");
    client_->SetMachineInfo(GatherLoginMachineInfo());
    client_->ConnectToAuth(
        WideToUtf8(address.m_values.GetWStringValue(u"AUTHSERVERIP")), login->m_userName, login->m_password,
        createAccount,
        static_cast<std::uint16_t>(port == 0 || port > 0xFFFF ? ZatNetworkClient::kAuthPort : port));
}

void ZatNetworkInterface::ZoneReadyCheck(const ZatZoneID& zone, std::uint32_t checksum) {
    zoneLoadPending_ = true;
    zone_ = zone;
    const bool matches = checksum == client_->MapChecksum();
    if (!matches) {
        net::NetLog(3, "The client's map files revision checksum does not match the server's checksum.");
    }
    mapVersionInvalid_ = !matches;
    ResMgrFlagRequest revision(11037, matches);
    DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, revision);
    PhysicsRequest9028 ready;
    ready.m_zone = zone.mapID;
    DispatchTo(ZAT_MAIN_INTERFACE_PHYSICS, ready);
}

void ZatNetworkInterface::LocalCharacterCreated() {
    characterPending_ = true;
    characterReady_ = false;
    if (mapVersionInvalid_) {
        client_->ReturnToFrontEnd(u"", true);
        auto* popup = new (std::nothrow) UIMessage14083();
        if (popup != nullptr) {
            popup->m_text = LocalizedText(u"NET_INVALID_MAP_VERSION");
            popup->m_buttonLabel = u"Ok";
            PostTo(ZAT_MAIN_INTERFACE_UI, 0.9f, popup);
        }
        return;
    }
    client_->RegisterMailUI();
}

bool ZatNetworkInterface::HandleMessage(InterfaceMessage* message) {
    switch (message->m_id) {
        case 8000:
            Login(message, false);
            break;
        case 8001:
            Login(message, true);
            break;
        case NetworkCharacterCreateRequest::kId: {
            auto* create = static_cast<NetworkCharacterCreateRequest*>(message);
            std::uint32_t parts[3];
            std::uint32_t appearance[12];
            std::copy(create->m_nameParts.begin(), create->m_nameParts.end(), parts);
            std::copy(create->m_appearance.begin(), create->m_appearance.end(), appearance);
            client_->SendCharacterCreate(create->m_name, parts, create->m_flag, appearance);
            break;
        }
        case NetworkChatRequest::kId: {
            auto* chat = static_cast<NetworkChatRequest*>(message);
            client_->SendChatMessage(chat->m_channel, chat->m_text, chat->m_recipient, chat->m_userChannel,
                                     chat->m_source);
            break;
        }
        case NetworkMinimumChatModeRequest::kId: {
            auto* mode = static_cast<NetworkMinimumChatModeRequest*>(message);
            client_->SendMinimumChatModeRequest(mode->m_mode, mode->m_recipient);
            break;
        }
        case NetworkCloseGMPrivateChatRequest::kId:
            client_->SendCloseGMPrivateChat(static_cast<NetworkCloseGMPrivateChatRequest*>(message)->m_name);
            break;
        case 8005:
            client_->SendCharacterLogin(static_cast<NetworkCharacterRequest*>(message)->m_characterId);
            break;
        case 8006: {
            auto* back = static_cast<NetworkRequest8006*>(message);
            const std::u16string text = back->m_text;
            client_->ReturnToFrontEnd(text, back->m_flag);
            break;
        }
        case NetworkCharacterListRequest::kId:
            client_->RequestCharacterList();
            break;
        case 8008:
            client_->SendCharacterDelete(static_cast<NetworkCharacterRequest*>(message)->m_characterId);
            break;
        case NetworkModeNoticeRequest::kId: {
            const bool enabled = static_cast<NetworkModeNoticeRequest*>(message)->m_enabled != 0;
            client_->SendModeNotice(enabled);
            if (!enabled) zoneLoadPending_ = true;
            break;
        }
        case NetworkClearFlagsRequest::kId:
            zoneLoadPending_ = characterPending_ = characterReady_ = mapVersionInvalid_ = false;
            break;
        case 8012:
            static_cast<NetworkPingRequest*>(message)->m_ping = client_->GetAveragePingTo(false);
            break;
        case 8013:
            static_cast<NetworkPingRequest*>(message)->m_ping = client_->GetAveragePingTo(true);
            break;
        case 8014:
            static_cast<NetworkPingRequest*>(message)->m_ping = client_->GetLastPingTo(false);
            break;
        case 8015:
            static_cast<NetworkPingRequest*>(message)->m_ping = client_->GetLastPingTo(true);
            break;
        case 8016:
        case 8017: {
            auto* stats = static_cast<NetworkStatisticsRequest*>(message);
            stats->m_result =
                client_->GetLinkStatistics(message->m_id == 8017, stats->m_accumulate != 0, stats->m_values);
            break;
        }
        case NetworkUserNameRequest::kId:
            static_cast<NetworkUserNameRequest*>(message)->m_userName = client_->UserName();
            break;
        case NetworkLocalCharacterCreatedRequest::kId:
            LocalCharacterCreated();
            break;
        case NetworkWorldAddressRequest::kId:
            static_cast<NetworkWorldAddressRequest*>(message)->m_address = client_->WorldAddressText();
            break;
        case NetworkConnectionStateRequest::kId: {
            auto* state = static_cast<NetworkConnectionStateRequest*>(message);
            state->m_worldConnected = client_->WorldLink().IsSet();
            state->m_authConnected = client_->AuthLink().IsSet();
            break;
        }
        case NetworkCharacterReadyRequest::kId:
            characterReady_ = true;
            break;
        case NetworkShutdownRequest::kId:
            client_->Shutdown(2000);
            break;
        case NetworkMailRequest8030::kId: {
            const auto packet = BuildMailPacket(11);
            NetworkRequest8058 send(packet.data(), static_cast<std::uint32_t>(packet.size()), -1, -1);
            DispatchTo(ZAT_MAIN_INTERFACE_NETWORK, send);
            break;
        }
        case NetworkRequest8058::kId: {
            auto* send = static_cast<NetworkRequest8058*>(message);
            if (send->m_data != nullptr)
                client_->SendPacket(send->m_data, send->m_size, send->m_value1, send->m_value2);
            break;
        }
        case 8059:
            return client_->ReplicaManager().DeliverWaitingConstruction(
                static_cast<NetworkRequest8059*>(message)->m_objectId);
        case SendGameMessageRequest::kId: {
            auto* send = static_cast<SendGameMessageRequest*>(message);
            if (send->m_message != nullptr) client_->SendGameMessage(*send->m_message, send->m_target);
            break;
        }
        case NetworkRequest8022::kId:
            client_->GameMessages().Deliver(static_cast<NetworkRequest8022*>(message)->m_objectId);
            break;
        case NetworkRequest8023::kId: {
            auto* drop = static_cast<NetworkRequest8023*>(message);
            client_->GameMessages().Drop(static_cast<std::uint64_t>(drop->m_word2) << 32 | drop->m_word1);
            break;
        }
        case NetworkMessage8060::kId: {
            auto* ready = static_cast<NetworkMessage8060*>(message);
            ZoneReadyCheck(ready->m_zone, ready->m_word);
            break;
        }
        case NetworkZoneFlagRequest::kId:
            static_cast<NetworkZoneFlagRequest*>(message)->m_flag = client_->ZoneFlag();
            break;
        case 8065:
        case 8066: {
            auto* stats = static_cast<NetworkPacketStatsRequest*>(message);
            const bool outgoing = message->m_id == 8065;
            stats->m_records = &client_->Statistics().Records(outgoing);
            stats->m_totals = &client_->Statistics().Totals(outgoing);
            break;
        }
        case NetworkPacketRecordingRequest::kId: {
            auto* recording = static_cast<NetworkPacketRecordingRequest*>(message);
            client_->Statistics().SetRecording(recording->m_record != 0, recording->m_namesOff != 0);
            break;
        }
        case NetworkQuitRequest::kId:
            win::PostQuitMessage(0);
            break;
        default:
            break;
    }
    return true;
}

ZatInterface* CreateZatNetworkInterface() { return new (std::nothrow) ZatNetworkInterface(); }

}  // namespace zatnet
