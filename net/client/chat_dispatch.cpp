// Which handler takes a chat, notice or moderator packet, and the length
// each needs before its handler reads fixed offsets.
#include <string>

#include "net/client/zat_network_client.h"
#include "platform/net/net_log.h"

namespace zatnet {

bool ZatNetworkClient::HandleChatAndNoticePacket(std::uint16_t type, std::uint32_t id,
                                                 const std::uint8_t* payload, std::uint32_t length,
                                                 NetID sender) {
    using Handler = void (ZatNetworkClient::*)(const std::uint8_t*, std::uint32_t, NetID);
    struct Route {
        std::uint16_t type;
        std::uint32_t id;
        std::uint32_t minimum;
        Handler handler;
    };
    static constexpr Route kRoutes[] = {
        {CHAT, 1, 97, &ZatNetworkClient::OnGeneralChatMessage},
        {CHAT, 2, 165, &ZatNetworkClient::OnPrivateChatMessage},
        {CHAT, 59, 179, &ZatNetworkClient::OnAchievementNotify},
        {CLIENT, 14, 43, &ZatNetworkClient::OnTransferToWorld},
        {CLIENT, 15, 7, &ZatNetworkClient::OnImpendingReloadNotify},
        {CLIENT, 16, 14, &ZatNetworkClient::OnMakeGMResponse},
        {CLIENT, 17, 14, &ZatNetworkClient::OnHttpMonitorInfoResponse},
        {CLIENT, 18, 13, &ZatNetworkClient::OnPushMapResponse},
        {CLIENT, 19, 12, &ZatNetworkClient::OnPullMapResponse},
        {CLIENT, 20, 75, &ZatNetworkClient::OnLockMapResponse},
        {CLIENT, 51, 18, &ZatNetworkClient::OnShowAllResponse},
        {CLIENT, 52, 82, &ZatNetworkClient::OnWhoResponse},
        {CLIENT, 9, 11, &ZatNetworkClient::OnChatConnectResponse},
        {CLIENT, 26, 11, &ZatNetworkClient::OnDebugOutput},
        {CLIENT, 53, 10, &ZatNetworkClient::OnSendCannedText},
        {CLIENT, 56, 9, &ZatNetworkClient::OnInvalidChatMessage},
        {CLIENT, 57, 9, &ZatNetworkClient::OnMinimumChatModeResponse},
        {CLIENT, 58, 76, &ZatNetworkClient::OnMinimumChatModeResponsePrivate},
        {CLIENT, 59, 224, &ZatNetworkClient::OnChatModerationString},
        {CLIENT, 62, 8, &ZatNetworkClient::OnServerStates},
        {CLIENT, 63, 7, &ZatNetworkClient::OnGMCloseTargetChatWindow},
        {CLIENT, 64, 16, &ZatNetworkClient::OnGeneralTextForLocalization},
    };
    for (const Route& route : kRoutes) {
        if (route.type == type && route.id == id) {
            if (length < route.minimum) {
                net::NetLog(3, "Dropped a short packet (type " + std::to_string(type) + ", id " +
                                   std::to_string(id) + ", " + std::to_string(length) + " bytes)");
                return true;
            }
            (this->*route.handler)(payload, length, sender);
            return true;
        }
    }
    return false;
}

}  // namespace zatnet
