// Test geometry for the drawing tests: every immediate render and every
// material update is recorded, and the world bound is set directly.
#pragma once

#include "engine/main/geometry.h"

#include <cstdint>
#include <vector>

class NiDrawnGeometry : public NiTriBasedGeom {
public:
    // Draws are appended to the log (which must outlive the geometry's
    // draws).
    explicit NiDrawnGeometry(std::vector<const NiDrawnGeometry*>* pkLog = nullptr, int iId = 0,
                             const NiBound& kBound = NiBound());

    void RenderImmediate(NiRenderer* pkRenderer) override;
    void SetMaterialNeedsUpdate(bool bNeedsUpdate) override;

    // Gives the geometry an alpha property with the flags.
    void SetAlphaFlags(std::uint16_t usFlags);

    std::vector<const NiDrawnGeometry*>* m_pkLog;
    int m_iId;
    std::uint32_t m_uiDraws = 0;
    std::uint32_t m_uiMaterialUpdates = 0;
};

using NiDrawnGeometryPtr = NiRefPtr<NiDrawnGeometry>;

// The ids of the logged geometry, in draw order.
std::vector<int> NiDrawnIds(const std::vector<const NiDrawnGeometry*>& kLog);
