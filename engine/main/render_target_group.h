// The set of buffers the renderer draws into. The renderer-independent code
// asks for the size of a buffer (the first one gives the size of the target)
// and for the buffers themselves; the concrete renderer makes the groups and
// attaches their buffers.
#pragma once

#include "engine/main/ni_2d_buffer.h"
#include "engine/main/object.h"

#include <cstdint>

class NiRenderTargetGroup : public NiObject {
    NiDeclareRTTI;

public:
    ~NiRenderTargetGroup() override = default;

    // Size in pixels of the buffer at the index; 0 when there is none.
    virtual std::uint32_t GetWidth(std::uint32_t uiIndex) const = 0;
    virtual std::uint32_t GetHeight(std::uint32_t uiIndex) const = 0;

    // At most this many colour buffers draw at once.
    static constexpr std::uint32_t MAX_BUFFERS = 4;

    // The buffer at the index, or null (also for an index past the last).
    Ni2DBuffer* GetBuffer(std::uint32_t uiIndex) const;
    // The renderer data of the buffer at the index, or null.
    Ni2DBuffer::RendererData* GetBufferRendererData(std::uint32_t uiIndex) const;
    // Holds the buffer (counted) at the index, replacing the one there;
    // false for an index of MAX_BUFFERS or more.
    bool AttachBuffer(Ni2DBuffer* pkBuffer, std::uint32_t uiIndex);

protected:
    NiRenderTargetGroup() = default;

private:
    Ni2DBufferPtr m_aspBuffers[MAX_BUFFERS];
};

using NiRenderTargetGroupPtr = NiRefPtr<NiRenderTargetGroup>;
