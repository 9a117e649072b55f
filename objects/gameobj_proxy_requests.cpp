// The game-object interface's proxy registry: requests 5026 (register) and
// 5027 (unregister), which every ZatGameObjProxy sends from its constructor
// and destructor.
#include <algorithm>

#include "client/core/log/logger.h"
#include "client/core/requests/requests_5000.h"
#include "objects/zat_gameobj_interface.h"
#include "objects/zat_gameobj_proxy.h"

namespace gameobj_proxy_requests_detail {

// The registry entry of the proxy under its registered id; end() when none.
ZatGameObjInterface::ProxyRegistry::iterator FindProxyEntry(ZatGameObjInterface::ProxyRegistry& proxies,
                                                            const ZatGameObjProxy* proxy) {
    const auto [first, last] = proxies.equal_range(proxy->m_registeredId);
    const auto found =
        std::find_if(first, last, [proxy](const auto& entry) { return entry.second == proxy; });
    return found == last ? proxies.end() : found;
}

}  // namespace gameobj_proxy_requests_detail

bool ZatGameObjInterface::HandleProxyRequests(InterfaceMessage* message) {
    if (message->m_id != kRegisterProxyRequest && message->m_id != kUnregisterProxyRequest) return false;
    auto* proxy = static_cast<ZatGameObjProxy*>(static_cast<PointerPayloadMessage*>(message)->m_payload);
    if (proxy == nullptr) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral,
                                  u"ZatGameObjInterface: proxy request %u without a proxy", message->m_id);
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
    if (gameobj_proxy_requests_detail::FindProxyEntry(m_proxies, proxy) != m_proxies.end()) return;
    m_proxies.emplace(proxy->m_registeredId, proxy);
}

void ZatGameObjInterface::UnregisterProxy(ZatGameObjProxy* proxy) {
    const auto entry = gameobj_proxy_requests_detail::FindProxyEntry(m_proxies, proxy);
    if (entry != m_proxies.end()) m_proxies.erase(entry);
}
