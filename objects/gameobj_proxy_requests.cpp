// The game-object interface's proxy registry: requests 5026 (register) and
// 5027 (unregister), which every ZatGameObjProxy sends from its constructor
// and destructor.
#include "client/core/log/logger.h"
#include "client/core/requests/requests_5000.h"
#include "objects/zat_gameobj_interface.h"
#include "objects/zat_gameobj_proxy.h"

bool ZatGameObjInterface::HandleProxyRequests(InterfaceMessage* message) {
    if (message->m_id != kRegisterProxyRequest && message->m_id != kUnregisterProxyRequest) return false;
    auto* proxy = static_cast<ZatGameObjProxy*>(static_cast<PointerPayloadMessage*>(message)->m_payload);
    if (proxy == nullptr) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral, u"ZatGameObjInterface: proxy request %u without a proxy",
                                  message->m_id);
        return true;
    }
    if (message->m_id == kRegisterProxyRequest) {
        RegisterProxy(proxy);
    } else {
        UnregisterProxy(proxy);
    }
    return true;
}

void ZatGameObjInterface::RegisterProxy(ZatGameObjProxy* proxy) {
    if (proxy->m_registeredId == 0 || m_objects.find(proxy->m_registeredId) == m_objects.end()) {
        proxy->m_registeredId = 0;
        return;
    }
    // A second entry for the same proxy would outlive it: its destructor
    // erases one entry only.
    auto [first, last] = m_proxies.equal_range(proxy->m_registeredId);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second == proxy) return;
    }
    m_proxies.emplace(proxy->m_registeredId, proxy);
}

void ZatGameObjInterface::UnregisterProxy(ZatGameObjProxy* proxy) {
    auto [first, last] = m_proxies.equal_range(proxy->m_registeredId);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second == proxy) {
            m_proxies.erase(entry);
            return;
        }
    }
}
