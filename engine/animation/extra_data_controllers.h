// Controllers that animate values stored in named extra data of an object:
// one float, one element or three consecutive elements of a float array, or
// a colour.
#pragma once

#include "engine/animation/interp_controller.h"

#include <cstdint>
#include <string>

class NiFloatExtraDataController : public NiExtraDataController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiFloatExtraDataController() = default;

    void Update(float fTime) override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // Files before 10.1.0.104 link float key data.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float CurrentValue() const;
};

// The part the two array controllers share: the element index and the ID
// "<name>[<index>]". Not a class of its own for files or RTTI: both
// controllers name NiExtraDataController as their base.
class NiFloatsExtraDataIndexed : public NiExtraDataController {
public:
    std::int32_t GetFloatsExtraDataIndex() const { return m_iFloatsExtraDataIndex; }
    void SetFloatsExtraDataIndex(std::int32_t iIndex) { m_iFloatsExtraDataIndex = iIndex; }
    // Formatted on the first call and kept.
    const char* GetControllerID() const override;

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiFloatsExtraDataIndexed() = default;
    void CopyMembers(NiFloatsExtraDataIndexed* pkDest, NiCloningProcess& kCloning);
    // Element index + uiOffset of the array, or 0 past its end.
    float ElementAt(std::uint32_t uiOffset) const;
    // Writes the element when it lies in the array (no wrap past 2^32).
    void WriteElement(std::uint32_t uiOffset, float fValue) const;

    std::int32_t m_iFloatsExtraDataIndex = -1;
    mutable std::string m_kIDText;
    mutable bool m_bIDMade = false;
};

class NiFloatsExtraDataController : public NiFloatsExtraDataIndexed {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiFloatsExtraDataController() = default;

    void Update(float fTime) override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // Files before 10.1.0.104 link float key data after the index.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

class NiFloatsExtraDataPoint3Controller : public NiFloatsExtraDataIndexed {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiFloatsExtraDataPoint3Controller() = default;

    // x, y and z to elements index, index + 1 and index + 2, each only when
    // it lies in the array.
    void Update(float fTime) override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiPoint3 CurrentValue() const;
};

class NiColorExtraDataController : public NiExtraDataController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiColorExtraDataController() = default;

    void Update(float fTime) override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // Files before 10.1.0.104 link colour key data.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiColorA CurrentValue() const;
};
