#pragma once
// The opaque handle of the Windows calls of this layer.
#include <cstdint>

namespace win {

using HANDLE = void*;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

}  // namespace win
