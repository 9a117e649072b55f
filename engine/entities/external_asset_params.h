// The parameter records that name an external asset (a scene file, a
// sequence file, an animation model) for the asset handlers: the asset's
// path plus what each kind hands back.
#pragma once

#include "engine/main/rtti.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiAnimationActor;
class NiAVObject;
class NiControllerSequence;

class NiExternalAssetParams : public NiMemObject {
public:
    static const NiRTTI ms_RTTI;

    NiExternalAssetParams() = default;
    virtual ~NiExternalAssetParams();
    NiExternalAssetParams(const NiExternalAssetParams&) = delete;
    NiExternalAssetParams& operator=(const NiExternalAssetParams&) = delete;

    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    bool IsKindOf(const NiRTTI& kRTTI) const { return GetRTTI()->IsKindOf(&kRTTI); }

    const NiSharedString& GetAssetName() const { return m_kAssetName; }
    // Only an absolute path already in standard form (backslashes, no "..")
    // is taken; otherwise false and the old name stays.
    bool SetAssetName(const NiSharedString& kName);

protected:
    NiSharedString m_kAssetName;
};

// A scene file: the asset is the file's root scene object.
class NiParamsNIF : public NiExternalAssetParams {
    NiDeclareRTTI;

public:
    NiParamsNIF();
    ~NiParamsNIF() override;

    NiAVObject* GetSceneRoot() const { return m_spSceneRoot; }
    // Holds the new root counted and releases the old one; the same root
    // again changes nothing.
    void SetSceneRoot(NiAVObject* pkRoot);

private:
    NiRefPtr<NiAVObject> m_spSceneRoot;
};

// A sequence file: the asset is one sequence of the file, chosen by index.
class NiParamsKF : public NiExternalAssetParams {
    NiDeclareRTTI;

public:
    NiParamsKF();
    ~NiParamsKF() override;

    std::uint32_t GetSequenceIndex() const { return m_uiSequenceIndex; }
    void SetSequenceIndex(std::uint32_t uiIndex) { m_uiSequenceIndex = uiIndex; }
    bool GetSequence(NiControllerSequence*& pkSequence) const;
    void SetSequence(NiControllerSequence* pkSequence);

private:
    std::uint32_t m_uiSequenceIndex = 0;
    NiRefPtr<NiControllerSequence> m_spSequence;
};

// An animation model: the asset is an animation actor, kept alive by the
// handler that handed it out (the params only name it).
class NiParamsKFM : public NiExternalAssetParams {
    NiDeclareRTTI;

public:
    NiParamsKFM() = default;

    bool GetCumulative() const { return m_bCumulative; }
    void SetCumulative(bool bCumulative) { m_bCumulative = bCumulative; }
    NiAnimationActor* GetActor() const { return m_pkActor; }
    void SetActor(NiAnimationActor* pkActor) { m_pkActor = pkActor; }

private:
    bool m_bCumulative = false;
    NiAnimationActor* m_pkActor = nullptr;
};
