// Extra data through which the shader system attaches shader-constant maps
// to an object at run time. It is neither saved with its owner nor copied to
// its owner's clones; the maps themselves belong to the shader classes.
#pragma once

#include "engine/main/extra_data.h"

class NiSCMExtraData : public NiExtraData {
    NiDeclareRTTI;

public:
    NiSCMExtraData() = default;

    bool IsStreamable() const override { return false; }
    bool IsCloneable() const override { return false; }
};
