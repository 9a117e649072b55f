// The set of buffers the renderer draws into. The renderer-independent code
// only asks for the size of a buffer (the first one gives the size of the
// target); the concrete renderer makes the groups and their buffers.
#pragma once

#include "engine/main/object.h"

#include <cstdint>

class NiRenderTargetGroup : public NiObject {
    NiDeclareRTTI;

public:
    ~NiRenderTargetGroup() override = default;

    // Size in pixels of the buffer at the index; 0 when there is none.
    virtual std::uint32_t GetWidth(std::uint32_t uiIndex) const = 0;
    virtual std::uint32_t GetHeight(std::uint32_t uiIndex) const = 0;

protected:
    NiRenderTargetGroup() = default;
};

using NiRenderTargetGroupPtr = NiRefPtr<NiRenderTargetGroup>;
