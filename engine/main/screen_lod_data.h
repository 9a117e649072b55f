// Level of detail by screen size: the fraction of the screen that the LOD
// node's world bound covers, compared with proportions listed largest first.
#pragma once

#include "engine/main/lod_data.h"
#include "engine/main/ni_bound.h"

#include <cstdint>

class NiScreenLODData : public NiLODData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiScreenLODData() = default;
    ~NiScreenLODData() override;
    NiScreenLODData(const NiScreenLODData&) = delete;
    NiScreenLODData& operator=(const NiScreenLODData&) = delete;

    // The model-space bound of the node's content; radius 0 makes the next
    // world update compute it from the children.
    const NiBound& GetBound() const { return m_kBound; }
    void SetBound(const NiBound& kBound) { m_kBound = kBound; }
    const NiBound& GetWorldBound() const { return m_kWorldBound; }

    std::uint32_t GetProportionCount() const { return m_uiNumProportions; }
    // Keeps the first min(old, n) values (new ones are 0); 0 frees them.
    void SetProportionCount(std::uint32_t uiCount);
    float GetProportion(std::uint32_t uiIndex) const {
        return uiIndex < m_uiNumProportions ? m_pfProportions[uiIndex] : 0.0f;
    }
    void SetProportion(std::uint32_t uiIndex, float fProportion) {
        if (uiIndex < m_uiNumProportions) {
            m_pfProportions[uiIndex] = fProportion;
        }
    }

    // The index of the first proportion not above p, or the count.
    std::int32_t GetLODLevelForProportion(float fProportion) const;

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
    NiScreenLODData* MakeCopy() const;

    NiBound m_kBound;
    NiBound m_kWorldBound;
    std::uint32_t m_uiNumProportions = 0;
    float* m_pfProportions = nullptr;  // engine-allocated
};
