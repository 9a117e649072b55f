// The game-object interface's shared services: the spatial queries (5002,
// 5008), the timed-task queue (5024), a user-made model's asset paths (5034),
// the listener registry (5035, 5037), broadcasts (5036), the ready-for-
// updates count (5039), the update switch (5044) and the relation records
// between pairs of objects (5048-5051).
#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_9000.h"
#include "objects/gameobj_listener.h"
#include "objects/gameobj_spatial_query.h"
#include "objects/user_model_path.h"
#include "objects/zat_gameobj_interface.h"

namespace gameobj_service_requests_detail {

// Spatial queries reach this far at most.
constexpr float kSphereQueryRadiusLimit = 1000.0f;
constexpr std::uint32_t kMaskWithFlag = 0x87FFFF7F;
constexpr std::uint32_t kMaskWithoutFlag = 0xC7FFFF7F;

void AnswerSphereQuery(GameObjMessage5002& request) {
    if (!(request.m_radius < kSphereQueryRadiusLimit)) return;
    PhysicsMessage9000 world;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_PHYSICS, &world);
    SphereQueryFunction query = GetPhysicsSphereQuery();
    if (query == nullptr || world.m_world == nullptr) return;
    query(world.m_world, request.m_centre, request.m_radius, request.m_word1,
          request.m_flag ? kMaskWithFlag : kMaskWithoutFlag, request.m_word2, request.m_result);
}

}  // namespace gameobj_service_requests_detail

namespace {
// The process-wide count of objects that announced they are ready for
// updates (raised and lowered by the component kind that tracks it).
std::uint32_t g_readyForUpdatesCount = 0;
SphereQueryFunction g_physicsSphereQuery = nullptr;
}  // namespace

std::uint32_t& ReadyForUpdatesCount() { return g_readyForUpdatesCount; }
void SetPhysicsSphereQuery(SphereQueryFunction query) { g_physicsSphereQuery = query; }
SphereQueryFunction GetPhysicsSphereQuery() { return g_physicsSphereQuery; }

bool ZatGameObjInterface::HandleServiceRequest(InterfaceMessage* message, bool* handled) {
    switch (message->m_id) {
        case GameObjMessage5002::kId:
            gameobj_service_requests_detail::AnswerSphereQuery(*static_cast<GameObjMessage5002*>(message));
            *handled = true;
            return true;
        case GameObjMessage5008::kId:
            // The searches come with the target queries; until then none finds anything.
            *handled = true;
            return true;
        case GetTimedTaskSchedulerRequest::kId:
            static_cast<GetTimedTaskSchedulerRequest*>(message)->m_scheduler = &m_timedTasks;
            *handled = true;
            return true;
        case UserModelPathsRequest::kId: {
            auto* request = static_cast<UserModelPathsRequest*>(message);
            const std::string base = GetUserModelBasePath(request->m_modelId);
            request->m_scenePath = base + ".nif";
            request->m_physicsPath = base + ".hkx";
            request->m_brickModelPath = base + ".kbml";
            *handled = true;
            return true;
        }
        case SetListenerRequest::kId: {
            auto* request = static_cast<SetListenerRequest*>(message);
            if (request->m_add && request->m_listener != nullptr) {
                m_listeners[request->m_key] = request->m_listener;
            } else {
                m_listeners.erase(request->m_key);
            }
            *handled = true;
            return true;
        }
        case BroadcastMessageRequest::kId: {
            auto* request = static_cast<BroadcastMessageRequest*>(message);
            if (request->m_message != nullptr) BroadcastToObjects(*request->m_message, false);
            *handled = true;
            return true;
        }
        case NotifyListenersRequest::kId: {
            const std::uint32_t word = static_cast<NotifyListenersRequest*>(message)->m_word;
            if (word != 0) {
                // A listener may change the registry: call the ones of a copy
                // that are still registered.
                const auto listeners = m_listeners;
                for (const auto& [key, listener] : listeners) {
                    auto now = m_listeners.find(key);
                    if (now != m_listeners.end() && now->second == listener) listener->OnNotify(word);
                }
            }
            *handled = true;
            return true;
        }
        case GetReadyForUpdatesCountRequest::kId:
            static_cast<GetReadyForUpdatesCountRequest*>(message)->m_count = ReadyForUpdatesCount();
            *handled = true;
            return true;
        case SetUpdateObjectsRequest::kId:
            m_updateObjects = static_cast<SetUpdateObjectsRequest*>(message)->m_update;
            *handled = false;
            return true;
        case GameObjMessage5048::kId: {
            auto* request = static_cast<GameObjMessage5048*>(message);
            *handled = request->m_id1 != 0 && request->m_id3 != 0;
            if (*handled)
                m_relations[request->m_id1][request->m_id2] =
                    RelationRecord{request->m_word, request->m_id3, {}};
            return true;
        }
        case RemoveRelationRequest::kId:
        case GetRelationSetRequest::kId:
        case GetRelationIdRequest::kId: {
            auto* request = static_cast<RelationRequest*>(message);
            *handled = false;
            if (request->m_idA == 0 || request->m_idB == 0) return true;
            auto a = m_relations.find(request->m_idA);
            if (a == m_relations.end()) return true;
            auto b = a->second.find(request->m_idB);
            if (b == a->second.end()) return true;
            if (message->m_id == RemoveRelationRequest::kId) {
                a->second.erase(b);
                if (a->second.empty()) m_relations.erase(a);
            } else if (message->m_id == GetRelationSetRequest::kId) {
                static_cast<GetRelationSetRequest*>(message)->m_set = b->second.entries;
            } else {
                static_cast<GetRelationIdRequest*>(message)->m_idC = b->second.idC;
            }
            *handled = true;
            return true;
        }
        case 5058:
        case 5059:
        case 5060:
        case 5061:
        case 5062:
            *handled = true;
            return true;
        default:
            return false;
    }
}
