#include "BKR/Source/Bricks/pawnik_figure.h"

namespace Orvo {

// The figure designs of the brick data. The numbers come with the brick
// catalogue; until it supplies them every role is 0, which no element matches.
const PawnikFigureDesigns& PawnikFigureDesigns::Standard() {
    static const PawnikFigureDesigns designs{};
    return designs;
}

}  // namespace Orvo
