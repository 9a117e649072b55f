#include "platform/d3d9/unknown.h"

namespace d3d9 {

namespace {
std::atomic<std::uint32_t> g_uiD3D9LiveObjects{0};
}

Unknown::Unknown() { g_uiD3D9LiveObjects.fetch_add(1); }

Unknown::~Unknown() { g_uiD3D9LiveObjects.fetch_sub(1); }

ULONG Unknown::AddRef() { return m_uiRefCount.fetch_add(1) + 1; }

ULONG Unknown::Release() {
    ULONG uiLeft = m_uiRefCount.fetch_sub(1) - 1;
    if (uiLeft == 0) delete this;
    return uiLeft;
}

std::uint32_t Unknown::GetLiveObjectCount() { return g_uiD3D9LiveObjects.load(); }

}  // namespace d3d9
