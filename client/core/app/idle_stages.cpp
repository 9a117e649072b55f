#include "client/core/app/idle_stages.h"

#include <cstdint>

#include "client/core/app/zat_client.h"
#include "client/core/client_globals.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/util/small_requests.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "platform/win/clipboard.h"

namespace {

struct IdleStage {
    const char16_t* phraseKey;
    bool toChat;  // else to the network
};

constexpr IdleStage kIdleStages[3] = {
    {u"FIVE_MINUTES_AFK", true},
    {u"TEN_MINUTES_AFK", true},
    {u"FIFTEEN_MINUTES_AFK", false},
};

std::uint8_t GameMasterLevel(std::uint64_t character) {
    MessageEvent<MsgGetGMLevel> event(character);
    (void)SendToGameObject(event);
    return event.m_message.ucGMLevel;
}

float DownloadProgress() {
    DownloadProgressRequest request;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &request);
    return request.m_progress;
}

void SendChatLine(const char16_t* text) {
    UISendMessageRequest request("SendChat");
    UIValue channel(request.m_movie);
    channel = 0.0;
    UIValue line(request.m_movie);
    line.SetWString(text);
    request.m_argument.SetMember("chatChannel", channel);
    request.m_argument.SetMember("chatVal", line);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
}

void FireStage(ZatClient& client, int stage, std::uint64_t character) {
    client.m_afkArmed[stage] = 0;
    MessageEvent<MsgInformAFK> inform(character);
    inform.m_message.afkDuration = static_cast<std::uint32_t>(client.m_idleTimer.ElapsedMilliseconds());
    inform.m_message.afkLevel = stage;
    (void)SendToGameObject(inform);

    const char16_t* text = Localizer::Get()->GetText(kIdleStages[stage].phraseKey, nullptr, nullptr);
    if (kIdleStages[stage].toChat) {
        SendChatLine(text);
    } else {
        NetworkRequest8006 request(true, text);
        ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &request);
    }
}

}  // namespace

void RunIdleStages(ZatClient& client) {
    const std::uint64_t idle = client.m_idleTimer.ElapsedMilliseconds();
    int stage = -1;
    for (int i = 0; i < 3; ++i) {
        if (idle > kIdleStageMs[i] && client.m_afkArmed[i] != 0) {
            stage = i;
            break;
        }
    }
    if (stage < 0) return;

    const std::uint64_t character = LocalCharacterId();
    const std::uint8_t level = character != 0 ? GameMasterLevel(character) : 0;
    if (stage < 2) {
        if (character != 0 && level < 1) FireStage(client, stage, character);
        return;
    }
    // The last stage also waits for a running download: the player is busy.
    const float progress = DownloadProgress();
    if (character != 0 && level < 1 && (progress < 1.0f || progress > 99.0f)) {
        FireStage(client, stage, character);
        return;
    }
    if ((progress > 1.0f && progress < 99.0f) || level >= 1) g_userActivity = true;
}

void PasteClipboardToUI() {
    if (!g_clipboardChanged) return;
    g_clipboardChanged = false;
    if (!win::IsClipboardFormatAvailable(win::CF_UNICODETEXT) || !win::OpenClipboard(g_hWnd)) return;
    if (const char16_t* text = win::GetClipboardText()) {
        UIPasteRequest request;
        request.m_text = text;
        ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
    }
    win::CloseClipboard();
}
