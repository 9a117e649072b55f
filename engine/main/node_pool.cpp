#include "engine/main/node_pool.h"

#include "engine/system/critical_section.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace ni_node_pool {
NiTrackedCriticalSection g_kLock;
NiPoolNode* g_pkFree = nullptr;
NiPoolNode* g_pkBlocks = nullptr;
std::uint32_t g_uiBlocks = 0;
std::uint32_t g_uiFree = 0;
}  // namespace ni_node_pool

using namespace ni_node_pool;

// Blocks come from the C runtime heap: the pool lives across engine start-ups
// of a process, and its blocks must not depend on which engine allocator was
// active when they were made.
NiPoolNode* NiNodePool::Allocate() {
    NiLockScope<NiTrackedCriticalSection> kScope(g_kLock);
    if (!g_pkFree) {
        auto* pkBlock = static_cast<NiPoolNode*>(std::malloc(sizeof(NiPoolNode) * BLOCK_NODES));
        if (!pkBlock) {
            throw std::bad_alloc();
        }
        pkBlock[0].m_apvWord[0] = g_pkBlocks;
        g_pkBlocks = pkBlock;
        ++g_uiBlocks;
        for (std::uint32_t i = 1; i < BLOCK_NODES; ++i) {
            pkBlock[i].m_apvWord[0] = (i + 1 < BLOCK_NODES) ? &pkBlock[i + 1] : nullptr;
        }
        g_pkFree = &pkBlock[1];
        g_uiFree += BLOCK_NODES - 1;
    }
    NiPoolNode* pkNode = g_pkFree;
    g_pkFree = static_cast<NiPoolNode*>(pkNode->m_apvWord[0]);
    --g_uiFree;
    std::memset(pkNode, 0, sizeof(*pkNode));
    return pkNode;
}

void NiNodePool::Free(NiPoolNode* pkNode) {
    if (!pkNode) {
        return;
    }
    NiLockScope<NiTrackedCriticalSection> kScope(g_kLock);
    pkNode->m_apvWord[1] = nullptr;
    pkNode->m_apvWord[0] = g_pkFree;
    g_pkFree = pkNode;
    ++g_uiFree;
}

void NiNodePool::Shutdown() {
    NiLockScope<NiTrackedCriticalSection> kScope(g_kLock);
    while (g_pkBlocks) {
        NiPoolNode* pkNext = static_cast<NiPoolNode*>(g_pkBlocks[0].m_apvWord[0]);
        std::free(g_pkBlocks);
        g_pkBlocks = pkNext;
    }
    g_pkFree = nullptr;
    g_uiBlocks = 0;
    g_uiFree = 0;
}

std::uint32_t NiNodePool::GetBlockCount() {
    NiLockScope<NiTrackedCriticalSection> kScope(g_kLock);
    return g_uiBlocks;
}

std::uint32_t NiNodePool::GetFreeCount() {
    NiLockScope<NiTrackedCriticalSection> kScope(g_kLock);
    return g_uiFree;
}
