#include "platform/ui/kit_heap.h"

#include <atomic>
#include <cstdlib>

namespace ui {

namespace {
std::atomic<std::size_t> g_kitHeapLiveBlocks{0};
}  // namespace

void* KitHeapAlloc(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) g_kitHeapLiveBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void KitHeapFree(void* block) {
    if (block == nullptr) return;
    g_kitHeapLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

std::size_t KitHeapLiveBlocks() { return g_kitHeapLiveBlocks.load(std::memory_order_relaxed); }

}  // namespace ui
