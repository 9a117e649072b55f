// Stands between the visible set of a render view and the draw calls: it may
// reorder, filter or replace the list. The base draws every input geometry
// at once and asks for nothing more to be drawn. One base instance, made at
// library start-up, is the default processor of clicks that name none.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"

class NiAVObject;
class NiRenderer;
class NiVisibleArray;

class NiRenderListProcessor : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;

    NiRenderListProcessor() = default;
    ~NiRenderListProcessor() override = default;

    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    // Fills the output with what the click is to draw. The base draws every
    // geometry of the input on the current renderer and leaves the output
    // as it is.
    virtual void ProcessBeforeDraw(NiVisibleArray& kInput, NiVisibleArray& kOutput, void* pvData);
    // Runs after the output was drawn; the base does nothing.
    virtual void ProcessAfterDraw(NiVisibleArray& kOutput, void* pvData) {}

    // The process-wide default processor (null outside the library's life).
    static NiRenderListProcessor* GetDefault();
    static void CreateDefault();
    static void ReleaseDefault();
};

using NiRenderListProcessorPtr = NiRefPtr<NiRenderListProcessor>;

// Draws one visible-array element on the renderer when it is geometry;
// anything else is passed over.
void NiRenderVisibleObject(NiAVObject& kObject, NiRenderer* pkRenderer);
