#pragma once
// The UI kit's heap: blocks that the game hands to the kit (texts it keeps
// alive for a value) come from here and go back here.
#include <cstddef>

namespace ui {

// A block of at least `size` bytes, or null when no memory is left.
void* KitHeapAlloc(std::size_t size);
// Returns a block of KitHeapAlloc; null does nothing.
void KitHeapFree(void* block);
// Blocks handed out and not yet returned (for leak checks).
std::size_t KitHeapLiveBlocks();

}  // namespace ui
