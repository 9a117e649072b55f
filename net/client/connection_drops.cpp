// Lost connections and the servers' disconnect notices: log lines, UI
// codes and texts, and the return to the front end.
#include <string>

#include <arpa/inet.h>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/util/text_convert.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_7000.h"
#include "net/client/network_notices.h"
#include "net/client/world_packets.h"
#include "net/client/zat_network_client.h"
#include "platform/net/net_log.h"

namespace zatnet {
namespace {

std::string DottedAddress(std::uint32_t address) {
    in_addr in{};
    in.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    return inet_ntop(AF_INET, &in, text, sizeof text) != nullptr ? std::string(text) : std::string();
}

bool LevelHandlesWorldChange() {
    LevelNoticeRequest change(7037);
    return DispatchTo(ZAT_MAIN_INTERFACE_LEVEL, change);
}

}  // namespace

std::string ZatNetworkClient::WorldAddressText() const {
    return worldLink_.address == 0xFFFFFFFF ? std::string() : DottedAddress(worldLink_.address);
}

void ZatNetworkClient::OnConnectionDropped(std::uint32_t address, std::uint16_t port, NetID netId,
                                           ConnectionDropReason reason) {
    const auto matches = [&](const ServerLink& link) {
        return (netId != kNoNetID && link.netId == netId) ||
               (link.address != 0xFFFFFFFF && link.address == address && link.port == port);
    };
    const std::string where = "(ID " + std::to_string(netId) + ", IP " + DottedAddress(address) + ", Port " +
                              std::to_string(port) + ", Reason: " + std::to_string(reason) + ")";
    if (matches(authLink_)) {
        OnAuthDropped(reason);
    } else if (matches(worldLink_)) {
        net::NetLog(2, "Connection to World Dropped. " + where);
        OnWorldDropped(reason);
    } else {
        net::NetLog(2, "Connection to 'Unknown Server' Dropped. " + where);
    }
}

void ZatNetworkClient::OnAuthDropped(ConnectionDropReason reason) {
    authLink_ = ServerLink{};
    int result = 0;
    switch (reason) {
        case 0:
            net::NetLog(3,
                        "Connection to Auth failed - quite possibly a different ultimate base network layer "
                        "version.");
            result = 1;
            break;
        case 1:
        case 4:
            net::NetLog(2, "Connection to Auth timed out.");
            break;
        case 2:
            net::NetLog(2, "Auth rejected/terminated connection.");
            return;
        case 7:
            net::NetLog(3, "Connection to Auth failed - different base network version.");
            result = 1;
            break;
        case 8:
            net::NetLog(2, "Connection to Auth failed - we had to close it ourselves.");
            break;
        case 9:
            net::NetLog(2,
                        "Connection to Auth failed - it connected to us twice and we dropped the first one.");
            break;
        default:
            net::NetLog(3, "Connection to Auth failed (" + std::to_string(reason) + ").");
            break;
    }
    PostNetworkResult(result);
    PostNetworkState(0);
}

void ZatNetworkClient::OnWorldDropped(ConnectionDropReason reason) {
    std::u16string text;
    switch (reason) {
        case 9:
            return;  // a second connection of the same server replaced this one
        case 0:
        case 3:
        case 5:
        case 6:
        case 7:
            text = LocalizedText(u"NET_CONNDROP_WORLD_REFUSED");
            break;
        case 4:
        case 8:
            text = LocalizedText(u"NET_CONNDROP_WORLD_LOST");
            if (!LevelHandlesWorldChange()) {
                CameraMessage camera3000(3000, 8);
                DispatchTo(ZAT_MAIN_INTERFACE_CAMERA, camera3000);
                CameraMessage camera3083(3083, 8);
                DispatchTo(ZAT_MAIN_INTERFACE_CAMERA, camera3083);
            }
            break;
        case 1: {
            UIRequest14070 timedOut;
            DispatchTo(ZAT_MAIN_INTERFACE_UI, timedOut);
            if (!timedOut.m_handled) {
                text = LocalizedText(u"NET_CONNDROP_WORLD_TIMEOUT");
            } else {
                PostNetworkResult(3);
            }
            break;
        }
        default:
            break;
    }
    worldLink_ = ServerLink{};
    const bool levelHandles = LevelHandlesWorldChange();
    if (levelHandles) {
        LevelNoticeRequest dropped(7275);
        DispatchTo(ZAT_MAIN_INTERFACE_LEVEL, dropped);
    }
    if (reason == kDropRemoteDisconnected) return;
    localCharacterId_ = 0;
    const bool authEmpty =
        authLink_.netId == kNoNetID && authLink_.address == 0xFFFFFFFF && authLink_.port == 0xFFFF;
    if (authEmpty && !levelHandles) ReturnToFrontEnd(text, true);
}

void ZatNetworkClient::HandleDisconnectNotify(const std::uint8_t* payload, std::uint32_t length,
                                              NetID sender) {
    const auto notice = ParseDisconnectNotify(payload, length);
    if (!notice) return;
    const std::uint32_t reason = notice->first;
    if (authLink_.IsSet() && sender == authLink_.netId) {
        const std::string id = std::to_string(sender);
        if (reason == 0 || reason == 3) {
            net::NetLog(3, "Received Unknown Disconnect From Auth: (NetID " + id + ")");
            PostNetworkResult(0);
        } else if (reason == 1) {
            net::NetLog(3, "Received Wrong Game Version Disconnect From Auth: (NetID " + id +
                               ", TheirVersion " + std::to_string(notice->second) + ", OurVersion 1)");
            PostNetworkResult(notice->second > kNetworkVersion ? 1 : 2);
        } else if (reason == 2) {
            net::NetLog(3, "Received Wrong Server Version Disconnect From Auth: (NetID " + id + ", Version " +
                               std::to_string(notice->second) + ")");
        }
        CloseConnectionByNetID(sender, true);
        return;
    }
    if (!worldLink_.IsSet() || sender != worldLink_.netId) {
        CloseConnectionByNetID(sender, true);
        return;
    }
    const bool levelHandles = LevelHandlesWorldChange();
    std::u16string text;
    switch (reason) {
        case 4:
            net::NetLog(3, "World Disconnect: Account signed in from another location: (Account: " +
                               WideToUtf8(userName_) + ")");
            text = FillPhrase(LocalizedText(u"NET_DISCONNECT_OTHER_ACCOUNT"), {userName_}, 511);
            break;
        case 5:
            net::NetLog(3, "World Disconnect: Server Shutdown");
            text = LocalizedText(u"NET_DISCONNECT_SERVER_SHUTDOWN");
            break;
        case 6:
            net::NetLog(3, "World Disconnect: Server unable to load map.");
            text = LocalizedText(u"NET_DISCONNECT_BAD_MAP");
            break;
        case 7:
            net::NetLog(3, "World Disconnect: Invalid Session Key.");
            text = LocalizedText(u"NET_DISCONNECT_INVALID_SESSION");
            break;
        case 8:
            net::NetLog(3, "World Disconnect: Account Was Not In Pending List.");
            text = LocalizedText(u"NET_DISCONNECT_NO_PENDING");
            break;
        case 9:
            net::NetLog(3, "World Disconnect: Character not found.");
            text = LocalizedText(u"NET_DISCONNECT_NO_CHARACTER");
            break;
        case 10:
            net::NetLog(3, "World Disconnect: Character corruption.");
            text = LocalizedText(u"NET_DISCONNECT_CORRUPT_CHARACTER");
            break;
        case 11:
            net::NetLog(3, "You've been kicked offline!");
            break;
        case 14:
            net::NetLog(3, "World Disconnect: Play schedule time done.");
            text = LocalizedText(u"NET_DISCONNECT_PLAY_SCHEDULE_TIME_UP");
            break;
        default:
            net::NetLog(3, "World Disconnect: Server had unknown error.");
            text = LocalizedText(u"NET_DISCONNECT_UNKNOWN_ERROR");
            break;
    }
    if (text.size() > 511) text.resize(511);
    if (levelHandles) {
        CloseConnectionByNetID(sender, true);
    } else {
        ReturnToFrontEnd(u"", true);
    }
    if (!text.empty()) PostUIPopup(text);
}

}  // namespace zatnet
