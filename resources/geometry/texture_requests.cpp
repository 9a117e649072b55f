#include "resources/geometry/texture_requests.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_11000.h"
#include "engine/main/texturing_property.h"
#include "resources/front/resource_locator.h"

std::uint32_t RequestTextureLoad(const std::string& path, ResMgrCompletionCallback callback, void* context) {
    ResMgrMessage11000 load;
    load.m_resource = new FileResourceLocator(path);
    load.m_path = path;
    load.m_callback = callback;
    load.m_context = context;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &load);
    return load.m_requestId;
}

void CancelTextureLoad(std::uint32_t requestId) {
    ResMgrMessage11001 cancel;
    cancel.m_requestId = requestId;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &cancel);
}

NiTexturingProperty* LoadedTexturing(ResMgrMessage11000* request) {
    if (!request) return nullptr;
    return NiDynamicCast<NiTexturingProperty>(request->m_results[0].Get());
}
