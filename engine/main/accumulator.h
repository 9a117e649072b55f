// Accumulators collect the geometry that render views found visible and
// decide in which order it is drawn. The base only remembers the camera of
// the current pass; the back-to-front accumulator sorts everything it is
// given by depth along the view direction and draws the farthest first; the
// alpha accumulator draws opaque geometry at once and sorts only blended
// geometry. A pass is opened with the camera, fed with visible arrays and
// closed, which draws.
#pragma once

#include "engine/main/object.h"
#include "engine/main/tpointer_list.h"

#include <cstdint>

class NiCamera;
class NiPoint3;
class NiGeometry;
class NiVisibleArray;

using NiGeometryList = NiTPointerList<NiGeometry*>;

class NiAccumulator : public NiObject {
    NiDeclareRTTI;

public:
    ~NiAccumulator() override = default;

    // Stores the camera (not counted).
    virtual void BeginPass(const NiCamera* pkCamera) { m_pkCamera = pkCamera; }
    // Clears the camera.
    virtual void EndPass() { m_pkCamera = nullptr; }
    virtual void AddVisibleArray(NiVisibleArray& kArray) = 0;

    const NiCamera* GetCamera() const { return m_pkCamera; }

protected:
    NiAccumulator() = default;

    const NiCamera* m_pkCamera = nullptr;
};

using NiAccumulatorPtr = NiRefPtr<NiAccumulator>;

class NiBackToFrontAccumulator : public NiAccumulator {
    NiDeclareRTTI;

public:
    NiBackToFrontAccumulator() = default;
    ~NiBackToFrontAccumulator() override;

    // Appends every element, in array order, to the item list.
    void AddVisibleArray(NiVisibleArray& kArray) override;
    // Without a current renderer nothing happens (the items and the camera
    // stay for the next pass). Otherwise sorts, draws from the farthest to
    // the nearest, empties the list and clears the camera.
    void EndPass() override;
    // Fills the sort arrays from the item list (depth along the camera's
    // view direction) and sorts them by ascending depth.
    virtual void Sort();

    std::uint32_t GetItemCount() const { return m_kItems.GetSize(); }
    std::int32_t GetSortCount() const { return m_iNumItems; }
    std::int32_t GetSortCapacity() const { return m_iMaxItems; }

protected:
    // The depth of one item along the view direction.
    virtual float GetItemDepth(const NiGeometry* pkGeometry, const NiPoint3& kViewDir) const;
    // Quicksort of slots l..r by depth, item and depth moving together.
    void SortObjectsByDepth(std::int32_t l, std::int32_t r);
    float ChoosePivot(std::int32_t l, std::int32_t r) const;
    // Frees both sort arrays and leaves no capacity.
    void FreeSortArrays();

    NiGeometryList m_kItems;
    std::int32_t m_iNumItems = 0;
    std::int32_t m_iMaxItems = 0;
    NiGeometry** m_ppkItems = nullptr;
    float* m_pfDepths = nullptr;
    std::uint32_t m_uiCurrItem = 0;
};

class NiAlphaAccumulator : public NiBackToFrontAccumulator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiAlphaAccumulator() = default;

    // Queues blended geometry for sorting and draws everything else at once.
    void AddVisibleArray(NiVisibleArray& kArray) override;

    // Whether an alpha property's no-sorter bit keeps blended geometry out
    // of the sort.
    bool GetObserveNoSortHint() const { return m_bObserveNoSortHint; }
    void SetObserveNoSortHint(bool b) { m_bObserveNoSortHint = b; }
    // Whether the depth is that of the bound's nearest point (centre depth
    // minus radius) instead of its centre.
    bool GetSortByClosestPoint() const { return m_bSortByClosestPoint; }
    void SetSortByClosestPoint(bool b) { m_bSortByClosestPoint = b; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;

protected:
    float GetItemDepth(const NiGeometry* pkGeometry, const NiPoint3& kViewDir) const override;
    void CopyMembers(NiAlphaAccumulator* pkDest, NiCloningProcess& kCloning);

    bool m_bObserveNoSortHint = true;
    bool m_bSortByClosestPoint = false;
};

using NiAlphaAccumulatorPtr = NiRefPtr<NiAlphaAccumulator>;
