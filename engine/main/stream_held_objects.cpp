// The check that an uncounted link of a loaded record names an object the
// caller ends up holding.
#include "engine/main/av_object.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"

bool NiStream::IsHeldByTopObject(const NiAVObject* pkObject) const {
    if (!pkObject) {
        return false;
    }
    const NiAVObject* pkRoot = pkObject;
    // Parent links come from the file: a loop must not hang the walk.
    std::uint32_t uiSteps = 0;
    const std::uint32_t uiMaxSteps = 1u << 16;
    while (pkRoot->GetParent()) {
        pkRoot = pkRoot->GetParent();
        if (++uiSteps > uiMaxSteps) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < GetObjectCount(); ++i) {
        if (GetObjectAt(i) == pkRoot) {
            return true;
        }
    }
    return false;
}
