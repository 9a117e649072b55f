#include "BKR/Source/Bricks/kbml5_upgrades.h"

namespace Orvo {

const KBML5Upgrades& KBML5Upgrades::Catalogue() {
    static const KBML5Upgrades catalogue;
    return catalogue;
}

}  // namespace Orvo
