// Base of animation controllers, as far as the named-object base needs it: a
// controller sits in its target's singly linked chain.
#pragma once

#include "engine/main/object.h"

class NiObjectNET;

class NiTimeController : public NiObject {
    NiDeclareRTTI;

public:
    NiTimeController() = default;
    ~NiTimeController() override = default;

    NiTimeController* GetNext() const { return m_spNext; }
    void SetNext(NiTimeController* pkNext) { m_spNext = pkNext; }
    NiObjectNET* GetTarget() const { return m_pkTarget; }
    virtual void SetTarget(NiObjectNET* pkTarget) { m_pkTarget = pkTarget; }
    // Controllers that are not streamable are neither saved with their
    // target nor linked from it.
    virtual bool IsStreamable() const { return true; }

protected:
    NiRefPtr<NiTimeController> m_spNext;
    NiObjectNET* m_pkTarget = nullptr;
};

using NiTimeControllerPtr = NiRefPtr<NiTimeController>;
