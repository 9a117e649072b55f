// Turns the animated object so that one of its local axes points at another
// scene object. Optional sub-interpolators animate the translation, a roll
// about the local Z axis and the scale. The result depends on where both
// objects are in the world, so it is recomputed on every update.
#pragma once

#include "engine/animation/interpolator.h"
#include "engine/animation/quat_transform.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class NiAVObject;

class NiLookAtInterpolator : public NiInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum : std::uint16_t {
        FLIP_MASK = 0x0001,  // set: the axis points toward the target
        AXIS_MASK = 0x0006,
        AXIS_POS = 1,
    };
    enum Axis : std::uint16_t { X = 0, Y = 1, Z = 2 };
    enum Channel : std::uint32_t { TRANSLATE = 0, ROLL = 1, SCALE = 2 };

    NiLookAtInterpolator() = default;
    NiLookAtInterpolator(NiAVObject* pkLookAt, Axis eAxis, bool bTowardTarget);

    NiAVObject* GetLookAt() const { return m_pkLookAt; }
    void SetLookAt(NiAVObject* pkLookAt) { m_pkLookAt = pkLookAt; }
    const NiSharedString& GetLookAtName() const { return m_kTargetName; }
    void SetLookAtName(const NiSharedString& kName) { m_kTargetName = kName; }
    std::uint16_t GetLookAtFlags() const { return m_usLookAtFlags; }
    void SetLookAtFlags(std::uint16_t usFlags) { m_usLookAtFlags = usFlags; }
    NiInterpolator* GetChannelInterpolator(Channel eChannel) const { return m_aspChannelInterps[eChannel]; }
    void SetChannelInterpolator(Channel eChannel, NiInterpolator* pkInterp) {
        m_aspChannelInterps[eChannel] = pkInterp;
    }
    const NiQuatTransform& GetTransformValue() const { return m_kTransformValue; }

    bool Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    using NiInterpolator::Update;
    bool IsTransformValueSupported() const override { return true; }
    void Collapse() override;
    void GetActiveTimeRange(float& fBegin, float& fEnd) const override;
    void GuaranteeTimeRange(float fStart, float fEnd) override;
    NiInterpolator* GetSequenceInterpolator(float fStart, float fEnd) override;
    bool ResolveDependencies(NiAVObjectPalette* pkPalette) override;
    bool SetUpDependencies() override;
    bool AlwaysUpdate() const override { return true; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    bool FailUpdate();

    std::uint16_t m_usLookAtFlags = 0;
    NiAVObject* m_pkLookAt = nullptr;
    NiSharedString m_kTargetName;
    NiQuatTransform m_kTransformValue;
    NiInterpolatorPtr m_aspChannelInterps[3];
};

using NiLookAtInterpolatorPtr = NiRefPtr<NiLookAtInterpolator>;
