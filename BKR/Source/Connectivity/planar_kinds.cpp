#include "BKR/Source/Connectivity/planar_kinds.h"

namespace Orvo {

namespace {

// Bit k set: kind k links (0-8, 13-17, 19, 25-28, 30-34, 36, 37).
constexpr std::uint64_t kPlanarLinkMask = 0x1FFull | (0x1Full << 13) | (1ull << 19) | (0xFull << 25) |
                                          (0x1Full << 30) | (1ull << 36) | (1ull << 37);
// Bit k set: kind k is pickable (0-9, 11-15, 17-21, 25-28, 30-37).
constexpr std::uint64_t kPlanarPickableMask =
    0x3FFull | (0x1Full << 11) | (0x1Full << 17) | (0xFull << 25) | (0xFFull << 30);

}  // namespace

std::uint8_t PlanarKindMatch(std::uint32_t a, std::uint32_t b) {
    if (a >= kPlanarKindCount || b >= kPlanarKindCount) return kPlanarConflict;
    return kPlanarMatchTable[a][b];
}

bool PlanarKindLinks(std::uint32_t kind) {
    return kind < kPlanarKindCount && ((kPlanarLinkMask >> kind) & 1u) != 0;
}

bool PlanarKindPickable(std::uint32_t kind) {
    return kind < kPlanarKindCount && ((kPlanarPickableMask >> kind) & 1u) != 0;
}

}  // namespace Orvo
