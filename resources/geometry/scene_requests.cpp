#include "resources/geometry/scene_requests.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_10000.h"
#include "engine/main/av_object.h"

namespace {
constexpr float kScenePriority = 1.0f;
}

void PostAddToScene(NiAVObject* node, std::uint32_t renderFlags, std::uint32_t renderMode, bool keepFlag) {
    RenderMessage10009* add = NewRenderMessage10009();
    if (!add) return;
    add->m_renderFlags = renderFlags;
    add->m_renderMode = renderMode;
    add->m_object = node;
    if (!keepFlag) add->m_flag2 = false;
    ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_RENDER, kScenePriority, add);
}

void PostAddToSceneKind(NiAVObject* node, std::uint32_t kind, std::uint8_t flag1, std::uint8_t flag2) {
    RenderMessage10011* add = NewRenderMessage10011();
    if (!add) return;
    add->m_kind = kind;
    add->m_object = node;
    add->m_flag1 = flag1;
    add->m_flag2 = flag2;
    ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_RENDER, kScenePriority, add);
}

void PostRemoveFromScene(NiAVObject* node) {
    RenderMessage10020* remove = NewRenderMessage10020();
    if (!remove) return;
    remove->m_object = node;
    ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_RENDER, kScenePriority, remove);
}
