#include "BKR/Source/Connectivity/connection_field_planar.h"
#include "BKR/Source/Connectivity/planar_kinds.h"

namespace Orvo {

bool ConnectionPoint::IsFree() const {
    for (const auto& pair : capacities) {
        if (pair[0] != pair[1]) return false;
    }
    return true;
}

bool ConnectionPoint::SetFromDescription(std::uint32_t newKind, std::uint32_t capacity,
                                         std::uint32_t newFlags, std::uint32_t newGroup) {
    if (newKind >= kPlanarKindCount || capacity > 0xFF || newGroup > 0xFF) return false;
    if (newKind >= 30 && field != nullptr) field->SetHasSpecialKinds(true);
    kind = static_cast<std::uint8_t>(newKind);
    group = static_cast<std::uint8_t>(newGroup);
    flags = newFlags;
    state = 0;
    partner = nullptr;
    shape = 0;
    switch (newKind) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 30:
        case 31:
        case 36:
            flags |= kPointKnobCentre;
            if (newKind == 30)
                shape = 5;
            else if (newKind == 31)
                shape = 6;
            else if (newKind == 36)
                shape = 7;
            else if ((newFlags & 0x4u) != 0)
                shape = 2;
            else if ((newFlags & 0x8u) != 0)
                shape = 3;
            else if ((newFlags & 0x10u) != 0)
                shape = 4;
            else
                shape = 1;
            break;
        case 9:
        case 11:
            flags |= kPointSecondaryLayer;
            break;
        default:
            break;
    }
    if ((flags & kPointSecondaryLayer) == 0 && newKind != 12) {
        if (newKind == 20 || newKind == 21) {
            layer = 1;
            SetCapacity(0, 0);
            SetCapacity(1, 0);
            SetCapacity(2, 4);
        } else {
            layer = 0;
            SetCapacity(0, static_cast<std::uint8_t>(capacity));
            SetCapacity(1, (newKind == 1 || newKind == 3) ? 4 : 0);
            SetCapacity(2, 0);
        }
    } else {
        layer = 1;
        SetCapacity(0, 0);
        SetCapacity(1, 4);
        SetCapacity(2, (newKind == 11 || newKind == 12) ? 4 : 0);
    }
    return true;
}

}  // namespace Orvo
