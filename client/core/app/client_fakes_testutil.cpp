#include "client/core/app/client_fakes_testutil.h"

#include "client/core/app/zat_client.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/ui/ui_requests.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"

std::vector<std::string>& ClientTestLog::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

std::uint64_t LoggingInterface::s_localCharacter = 0;
std::uint8_t LoggingInterface::s_gmLevel = 0;
float LoggingInterface::s_downloadProgress = 0.0f;
std::vector<float> LoggingInterface::s_deltas;
std::vector<std::uint32_t> LoggingInterface::s_afkLevels;
std::vector<std::u16string> LoggingInterface::s_chatLines;
std::vector<std::u16string> LoggingInterface::s_networkTexts;

void LoggingInterface::Note(const std::string& what) {
    ClientTestLog::Lines().push_back(what + " " + std::to_string(m_index));
}

void LoggingInterface::Run(std::uint32_t, float timeDelta) {
    if (m_index == 0) s_deltas.push_back(timeDelta);
}

bool LoggingInterface::HandleMessage(InterfaceMessage* message) {
    Note("Message " + std::to_string(message->m_id));
    switch (message->m_id) {
        case GetLocalCharacterIDRequest::kId:
            static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = s_localCharacter;
            return true;
        case MessageEventBase::kId: {
            GameMessage& game = static_cast<MessageEventBase*>(message)->GetGameMessage();
            if (game.messageID == MsgGetGMLevel::kId) static_cast<MsgGetGMLevel&>(game).ucGMLevel = s_gmLevel;
            if (game.messageID == MsgInformAFK::kId) {
                s_afkLevels.push_back(static_cast<std::uint32_t>(static_cast<MsgInformAFK&>(game).afkLevel));
            }
            return true;
        }
        case DownloadProgressRequest::kId:
            static_cast<DownloadProgressRequest*>(message)->m_progress = s_downloadProgress;
            return true;
        case NetworkRequest8006::kId:
            s_networkTexts.push_back(static_cast<NetworkRequest8006*>(message)->m_text);
            return true;
        case UISendMessageRequest::kId: {
            auto* send = static_cast<UISendMessageRequest*>(message);
            ui::KitValue line;
            if (send->m_function == "SendChat" && send->m_argument.Kit().GetMember("chatVal", &line)) {
                s_chatLines.push_back(line.GetWString());
            }
            return true;
        }
        default:
            return false;
    }
}

namespace {

InterfaceCreation g_savedCreation[kInterfaceCreationCount];
bool g_saved = false;

template <std::uint32_t Index>
ZatInterface* CreateLogging() {
    ClientTestLog::Lines().push_back("Create " + std::to_string(Index));
    return new LoggingInterface(Index);
}

ZatInterface* (*FactoryFor(std::uint32_t index))() {
    static ZatInterface* (*const factories[16])() = {
        CreateLogging<0>,  CreateLogging<1>,  CreateLogging<2>,  CreateLogging<3>,
        CreateLogging<4>,  CreateLogging<5>,  CreateLogging<6>,  CreateLogging<7>,
        CreateLogging<8>,  CreateLogging<9>,  CreateLogging<10>, CreateLogging<11>,
        CreateLogging<12>, CreateLogging<13>, CreateLogging<14>, CreateLogging<15>,
    };
    return factories[index];
}

}  // namespace

void UseLoggingInterfaces() {
    if (!g_saved) {
        for (int i = 0; i < kInterfaceCreationCount; ++i) g_savedCreation[i] = g_interfaceCreation[i];
        g_saved = true;
    }
    for (auto& entry : g_interfaceCreation) entry.create = FactoryFor(entry.index);
}

void RestoreInterfaceCreation() {
    if (!g_saved) return;
    for (int i = 0; i < kInterfaceCreationCount; ++i) g_interfaceCreation[i] = g_savedCreation[i];
}
