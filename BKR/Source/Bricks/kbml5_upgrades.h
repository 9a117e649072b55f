#pragma once
// Catalogue data the KBML 5 reader applies to models of older brick sets:
// design numbers that later sets renamed, and corrections of the first bone
// of some designs. The built-in catalogue is empty until content provides
// rows; a reader can be given another table.
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"

namespace Orvo {

struct KBML5Upgrades {
    struct Renaming {
        std::uint32_t from;
        std::uint32_t to;
    };
    // A correction applied before the first bone's placement: a turn about x
    // by `angleX` degrees, then the translation (0, y, z).
    struct Correction {
        std::uint32_t designID;
        float angleX;
        float y;
        float z;
    };

    BasicArray<Renaming> renamings;
    // Sets up to 68: these designs move their first bone by (0, 0, -0.4).
    BasicArray<std::uint32_t> lowered;
    // Sets up to 279.
    BasicArray<Correction> corrections;

    // The built-in table.
    static const KBML5Upgrades& Catalogue();
};

}  // namespace Orvo
