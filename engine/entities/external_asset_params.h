// The parameter record that names an external asset (a scene file, an
// animation) for the asset loaders; each kind of asset derives its own.
#pragma once

#include "engine/main/rtti.h"
#include "engine/main/shared_string.h"
#include "engine/system/mem_object.h"

class NiExternalAssetParams : public NiMemObject {
public:
    static const NiRTTI ms_RTTI;

    NiExternalAssetParams() = default;
    virtual ~NiExternalAssetParams();
    NiExternalAssetParams(const NiExternalAssetParams&) = delete;
    NiExternalAssetParams& operator=(const NiExternalAssetParams&) = delete;

    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }

    const NiSharedString& GetAssetName() const { return m_kAssetName; }
    void SetAssetName(const NiSharedString& kName) { m_kAssetName = kName; }

protected:
    NiSharedString m_kAssetName;
};
