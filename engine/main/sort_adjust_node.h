// A node that marks the objects found visible under it: mode 1 sets their
// no-sort bit (the alpha accumulator then draws them at once), any other
// mode clears it.
#pragma once

#include "engine/main/node.h"

class NiSortAdjustNode : public NiNode {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum SortingMode : std::int32_t {
        SORTING_INHERIT = 0,
        SORTING_OFF = 1,
    };

    NiSortAdjustNode() = default;

    std::int32_t GetSortingMode() const { return m_eSortingMode; }
    void SetSortingMode(std::int32_t eMode) { m_eSortingMode = eMode; }

    void OnVisible(NiCullingProcess& kCuller) override;
    void AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) override {}

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;

protected:
    std::int32_t m_eSortingMode = SORTING_INHERIT;
};
