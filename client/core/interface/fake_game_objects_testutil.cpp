#include "client/core/interface/fake_game_objects_testutil.h"

#include "client/core/requests/requests_5000.h"

FakeGameObjects::FakeGameObjects()
    : m_databaseInterface(ZatInterfaceManager::Get()->GetInterface(ZAT_MAIN_INTERFACE_GAMEOBJ)),
      m_interface(ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) { return Answer(message); }) {
}

bool FakeGameObjects::Answer(InterfaceMessage* message) {
    switch (message->m_id) {
        case GameObjLookupRequest::kId: {
            ++m_lookups;
            if (!m_answerLookups) return false;
            auto* lookup = static_cast<GameObjLookupRequest*>(message);
            const auto found = m_templates.find(lookup->m_template);
            if (found != m_templates.end()) lookup->m_components = found->second;
            return true;
        }
        case GetLocalCharacterIDRequest::kId:
            if (!m_answerLocalCharacter) return false;
            static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = m_localCharacter;
            return true;
        case DBTableQueryRequest::kId:
            return m_databaseInterface != nullptr && m_databaseInterface->HandleMessage(message);
        default:
            return m_otherHandler ? m_otherHandler(message) : false;
    }
}
