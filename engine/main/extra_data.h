// Named records attached to named engine objects; the base class carries only
// the name and is itself streamable.
#pragma once

#include "engine/main/object.h"
#include "engine/main/shared_string.h"

class NiExtraData : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiExtraData() = default;
    ~NiExtraData() override = default;

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }

    virtual bool IsStreamable() const { return true; }
    virtual bool IsCloneable() const { return true; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiExtraData* pkDest, NiCloningProcess& kCloning);

    NiSharedString m_kName;
};

using NiExtraDataPtr = NiRefPtr<NiExtraData>;

// Marks vertex weights for tools; its record holds no bytes at all, and named
// objects drop it after linking.
class NiVertWeightsExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override {}
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override {}
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};
