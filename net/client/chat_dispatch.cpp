// Which handler takes a chat, notice, social, mail or moderator packet, and the length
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
        {CLIENT, 27, 74, &ZatNetworkClient::OnFriendRequest},
        {CLIENT, 28, 93, &ZatNetworkClient::OnAddFriendResponse},
        {CLIENT, 29, 74, &ZatNetworkClient::OnRemoveFriendResponse},
        {CLIENT, 31, 84, &ZatNetworkClient::OnUpdateFriendNotify},
        {CLIENT, 32, 82, &ZatNetworkClient::OnAddIgnoreResponse},
        {CLIENT, 33, 74, &ZatNetworkClient::OnRemoveIgnoreResponse},
        {CLIENT, 35, 81, &ZatNetworkClient::OnTeamInvite},
        {CLIENT, 36, 74, &ZatNetworkClient::OnTeamInviteInitialResponse},
        {CLIENT, 37, 16, &ZatNetworkClient::OnGuildCreateResponse},
        {CLIENT, 39, 73, &ZatNetworkClient::OnGuildInvite},
        {CLIENT, 40, 74, &ZatNetworkClient::OnGuildInviteInitialResponse},
        {CLIENT, 41, 74, &ZatNetworkClient::OnGuildInviteFinalResponse},
        {CLIENT, 42, 8, &ZatNetworkClient::OnGuildInviteConfirm},
        {CLIENT, 43, 91, &ZatNetworkClient::OnGuildAddPlayer},
        {CLIENT, 44, 90, &ZatNetworkClient::OnGuildRemovePlayer},
        {CLIENT, 45, 91, &ZatNetworkClient::OnGuildLoginLogout},
        {CLIENT, 47, 130, &ZatNetworkClient::OnGuildData},
        {CLIENT, 49, 7, &ZatNetworkClient::OnMailPacket},
        {CLIENT, 54, 150, &ZatNetworkClient::OnCharacterNameUpdate},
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
