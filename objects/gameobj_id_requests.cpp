// The game-object interface's object-id requests: replace the generator
// (5009), observe a level's highest id (5010), read a key's counter (5011)
// and make a new id (5020).
#include <memory>

#include "client/core/log/logger.h"
#include "client/core/requests/requests_5000.h"
#include "objects/object_id_generator.h"
#include "objects/zat_gameobj_interface.h"

bool ZatGameObjInterface::HandleObjectIdRequest(InterfaceMessage* message, bool* handled) {
    switch (message->m_id) {
        case SetIdGeneratorRequest::kId: {
            auto* request = static_cast<SetIdGeneratorRequest*>(message);
            if (!request->m_generator) {
                Logger::Get()->Log(3, u"SetIdGeneratorRequest without a generator; the generator stays");
                *handled = false;
                return true;
            }
            // The generator it already holds stays (resetting would delete it).
            if (request->m_generator != m_idGenerator.get()) m_idGenerator.reset(request->m_generator);
            request->m_generator = nullptr;
            *handled = true;
            return true;
        }
        case GameObjMessage5010::kId: {
            auto* request = static_cast<GameObjMessage5010*>(message);
            if (m_idGenerator) {
                m_idGenerator->ObserveId(static_cast<std::uint32_t>(request->m_scene.m_sceneIndex),
                                         request->m_scene.m_layer, request->m_objectId + 1,
                                         request->m_onlyIfHigher);
            }
            *handled = true;
            return true;
        }
        case IdGeneratorQueryRequest::kId: {
            auto* request = static_cast<IdGeneratorQueryRequest*>(message);
            request->m_counter =
                m_idGenerator ? m_idGenerator->GetCounter(request->m_high, request->m_low) : 0;
            *handled = true;
            return true;
        }
        case GameObjMessage5020::kId: {
            auto* request = static_cast<GameObjMessage5020*>(message);
            request->m_objectId =
                m_idGenerator ? m_idGenerator->GenerateId(request->m_kind, request->m_parameter) : 0;
            *handled = true;
            return true;
        }
        default:
            return false;
    }
}
