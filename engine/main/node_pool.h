// Process-wide pool of three-word nodes for the engine's lists and hash maps.
// Grows by blocks of 2048 nodes (the first node of each block links the
// blocks) and never shrinks until the main library shuts down.
#pragma once

#include <cstdint>

struct NiPoolNode {
    void* m_apvWord[3];
};

class NiNodePool {
public:
    static constexpr std::uint32_t BLOCK_NODES = 2048;

    // A zeroed node; throws std::bad_alloc when no block can be had.
    static NiPoolNode* Allocate();
    static void Free(NiPoolNode* pkNode);
    // Frees every block; nodes still in use become invalid.
    static void Shutdown();

    static std::uint32_t GetBlockCount();
    static std::uint32_t GetFreeCount();
};
