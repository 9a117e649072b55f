#pragma once
// The planar point-kind tables: which kinds of two grid points meeting each
// other interact and how, which kinds link as partners, which are offered
// for picking. Constant data, shared read-only by every thread.
#include <cstdint>

namespace Orvo {

inline constexpr std::uint32_t kPlanarKindCount = 38;

// Point match values.
inline constexpr std::uint8_t kPlanarNoInteraction = 0;
inline constexpr std::uint8_t kPlanarConflict = 1;
inline constexpr std::uint8_t kPlanarRigidContact = 2;
inline constexpr std::uint8_t kPlanarWeakContact = 4;

extern const std::uint8_t kPlanarMatchTable[kPlanarKindCount][kPlanarKindCount];

// Kinds outside 0..37 match nothing (conflict), link not and are not pickable.
std::uint8_t PlanarKindMatch(std::uint32_t a, std::uint32_t b);
bool PlanarKindLinks(std::uint32_t kind);
bool PlanarKindPickable(std::uint32_t kind);

}  // namespace Orvo
