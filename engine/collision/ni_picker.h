// Picking: which triangles of a scene graph a world-space ray hits. The
// picker walks its target, skips subtrees whose world bound the ray misses,
// tests the triangles of every triangle geometry it reaches and fills
// reusable result records.
#pragma once

#include "engine/main/av_object.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "engine/system/mem_object.h"

#include <cstdint>
#include <vector>

class NiNode;
class NiTriBasedGeom;

class NiPickResult : public NiMemObject {
public:
    NiAVObjectPtr m_spObject;
    // A related object; picking itself never sets it.
    NiObjectPtr m_spSecond;
    NiPoint3 m_kIntersect = NiPoint3(0.0f, 0.0f, 0.0f);
    // Ray parameter in lengths of the world ray's direction.
    float m_fDistance = 0.0f;
    std::uint16_t m_usTriangle = 0;
    std::uint16_t m_ausVertexIndex[3] = {0, 0, 0};
    NiPoint2 m_kTexture = NiPoint2(0.0f, 0.0f);
    NiPoint3 m_kNormal = NiPoint3(0.0f, 0.0f, 0.0f);
    NiColorA m_kColor = NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
};

// The records of a picker. Records past the used count stay allocated for
// the next pick; the array owns them all. Counts are 16-bit.
class NiPickResultArray {
public:
    NiPickResultArray(std::uint16_t usInitialSize, std::uint16_t usGrowBy);
    ~NiPickResultArray();
    NiPickResultArray(const NiPickResultArray&) = delete;
    NiPickResultArray& operator=(const NiPickResultArray&) = delete;

    static constexpr std::uint32_t MAX_RECORDS = 0xFFFF;

    // The record at the used count (reused, or new and appended) with its
    // object replaced and its second reference released; null when the
    // array holds MAX_RECORDS already.
    NiPickResult* AddRecord(NiAVObject* pkObject);
    std::uint32_t GetUsed() const { return m_uiUsed; }
    void SetUsed(std::uint32_t uiUsed) { m_uiUsed = uiUsed; }
    // Records allocated so far (used or kept for reuse).
    std::uint32_t GetAllocated() const { return static_cast<std::uint32_t>(m_kRecords.size()); }
    NiPickResult* GetAt(std::uint32_t uiIndex) const {
        return uiIndex < m_kRecords.size() ? m_kRecords[uiIndex] : nullptr;
    }
    void Swap(std::uint32_t uiA, std::uint32_t uiB) { std::swap(m_kRecords[uiA], m_kRecords[uiB]); }

private:
    std::vector<NiPickResult*> m_kRecords;
    std::uint16_t m_usGrowBy;
    std::uint32_t m_uiUsed = 0;
};

class NiPicker : public NiMemObject {
public:
    enum PickMode : std::uint32_t { FIND_ALL = 0, FIND_FIRST = 1 };
    enum SortMode : std::uint32_t { SORT = 0, NO_SORT = 1 };
    enum CoordinateType : std::uint32_t { MODEL_COORDINATES = 0, WORLD_COORDINATES = 1 };

    NiPicker(std::uint16_t usInitialSize, std::uint16_t usGrowBy);
    ~NiPicker() = default;
    NiPicker(const NiPicker&) = delete;
    NiPicker& operator=(const NiPicker&) = delete;

    // Picks along origin + t dir (t >= 0) in the target. Without bAppend the
    // earlier results are dropped first (their records are reused). True
    // when at least one record is valid afterwards.
    bool PickObjects(const NiPoint3& kOrigin, const NiPoint3& kDir, bool bAppend = false);

    std::uint32_t GetSize() const { return m_kResults.GetUsed(); }
    // A valid record of the latest pick, or null.
    const NiPickResult* GetAt(std::uint32_t uiIndex) const {
        return uiIndex < m_kResults.GetUsed() ? m_kResults.GetAt(uiIndex) : nullptr;
    }
    const NiPickResultArray& GetResults() const { return m_kResults; }

    PickMode m_ePickMode = FIND_ALL;
    SortMode m_eSortMode = SORT;
    CoordinateType m_eCoordinateType = WORLD_COORDINATES;
    bool m_bFrontOnly = true;
    bool m_bObserveAppCullFlag = false;
    NiAVObjectPtr m_spTarget;
    bool m_bReturnTexture = false;
    bool m_bReturnNormal = false;
    bool m_bReturnSmoothNormal = false;
    bool m_bReturnColor = false;

private:
    bool StopEarly() const;
    bool PickObject(NiAVObject* pkObject, const NiPoint3& kOrigin, const NiPoint3& kDir);
    bool PickNode(NiNode* pkNode, const NiPoint3& kOrigin, const NiPoint3& kDir);
    bool PickGeometry(NiTriBasedGeom* pkGeometry, const NiPoint3& kOrigin, const NiPoint3& kDir);
    // False when no record could be taken.
    bool FillResult(const NiPoint3& kModelPoint, NiTriBasedGeom* pkGeometry, float fT, float fU, float fV,
                    std::uint16_t usTriangle, std::uint16_t usI0, std::uint16_t usI1, std::uint16_t usI2);

    NiPickResultArray m_kResults;
};
