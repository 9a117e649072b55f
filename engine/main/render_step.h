// One step of the game's frame: an active flag and two optional callbacks
// around the step's own drawing. Inactive steps are skipped by the frame; a
// pre-callback that answers false skips the step's drawing and its
// post-callback.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"
#include "engine/main/shared_string.h"

class NiRenderStep : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;

    using Callback = bool (*)(NiRenderStep* pkStep, void* pvData);

    ~NiRenderStep() override = default;

    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    // The pre-callback (when set; false stops here), the step's drawing,
    // then the post-callback (when set).
    void Draw();

    bool GetActive() const { return m_bActive; }
    void SetActive(bool bActive) { m_bActive = bActive; }
    void SetPreProcessingCallback(Callback pfnCallback, void* pvData) {
        m_pfnPreCallback = pfnCallback;
        m_pvPreCallbackData = pvData;
    }
    void SetPostProcessingCallback(Callback pfnCallback, void* pvData) {
        m_pfnPostCallback = pfnCallback;
        m_pvPostCallbackData = pvData;
    }
    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }

protected:
    NiRenderStep();
    // The step's own drawing.
    virtual void PerformRendering() = 0;

    NiSharedString m_kName;
    bool m_bActive = true;
    Callback m_pfnPreCallback = nullptr;
    void* m_pvPreCallbackData = nullptr;
    Callback m_pfnPostCallback = nullptr;
    void* m_pvPostCallbackData = nullptr;
};

using NiRenderStepPtr = NiRefPtr<NiRenderStep>;
