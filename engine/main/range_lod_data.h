// Level of detail by distance: each level is a range [near, far) of the
// camera's distance along its view axis, scaled by the LOD node's world scale
// and the camera's LOD adjust.
#pragma once

#include "engine/main/lod_data.h"

#include <cstdint>

class NiRangeLODData : public NiLODData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    struct Range {
        float m_fNear;
        float m_fFar;
        float m_fScaledNear;  // near and far times the node's world scale
        float m_fScaledFar;
    };

    NiRangeLODData() = default;
    ~NiRangeLODData() override;
    NiRangeLODData(const NiRangeLODData&) = delete;
    NiRangeLODData& operator=(const NiRangeLODData&) = delete;

    std::uint32_t GetRangeCount() const { return m_uiNumRanges; }
    // Keeps the first min(old, n) records (new ones are zero); 0 frees them.
    void SetRangeCount(std::uint32_t uiCount);
    // Null past the count.
    const Range* GetRange(std::uint32_t uiIndex) const {
        return uiIndex < m_uiNumRanges ? &m_pkRanges[uiIndex] : nullptr;
    }
    // Sets near and far (the scaled values follow at the next world update).
    void SetRange(std::uint32_t uiIndex, float fNear, float fFar);

    // The level for a distance already multiplied by the LOD adjust: the
    // first range holding it, else the range with the largest scaled near
    // when the unadjusted distance is still below its scaled far, else -1.
    std::int32_t GetLODLevelAt(float fAdjustedDistance, float fLODAdjust) const;

    std::int32_t GetLODLevel(const NiAVObject* pkCamera, NiLODNode* pkNode) override;
    void UpdateWorldData(NiLODNode* pkNode) override;
    NiLODData* Duplicate() override;
    std::int32_t GetLODIndex(std::int32_t iLevel) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiRangeLODData* MakeCopy() const;

    std::uint32_t m_uiNumRanges = 0;
    Range* m_pkRanges = nullptr;  // engine-allocated
};
