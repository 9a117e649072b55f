#pragma once
// The resource manager's load and cancel requests, as the textured geometry
// sends them (synchronously, interface 1).
#include <cstdint>
#include <string>

#include "client/core/requests/request_forward.h"

class NiTexturingProperty;

inline constexpr std::uint32_t kNoLoadRequest = 0xFFFFFFFF;

// Request 11000 for the file, calling back with context when it completes;
// the id the resource manager assigned (kNoLoadRequest when none did).
std::uint32_t RequestTextureLoad(const std::string& path, ResMgrCompletionCallback callback, void* context);
// Request 11001 for the id.
void CancelTextureLoad(std::uint32_t requestId);
// The texturing property a completed request carries, or null.
NiTexturingProperty* LoadedTexturing(ResMgrMessage11000* request);
