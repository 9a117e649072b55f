// Raw engine allocation entry points for buffers. All return null on failure
// (no exception) and ignore a null pointer on free.
#pragma once

#include <cstddef>

void* NiMalloc(std::size_t stSize);
void NiFree(void* pvMemory);
// Size 0 frees the block and returns null; a null pointer allocates (a
// one-byte block for size 0).
void* NiRealloc(void* pvMemory, std::size_t stSize);
void* NiAlignedMalloc(std::size_t stSize, std::size_t stAlignment);
void NiAlignedFree(void* pvMemory);

// Engine-allocated zero-terminated copy of a text (null for null); free with
// NiFree.
char* NiStrDup(const char* pcText);
