#include "engine/main/accumulator_testutil.h"

#include "engine/main/alpha_property.h"

NiDrawnGeometry::NiDrawnGeometry(std::vector<const NiDrawnGeometry*>* pkLog, int iId, const NiBound& kBound)
    : m_pkLog(pkLog), m_iId(iId) {
    SetWorldBound(kBound);
}

void NiDrawnGeometry::RenderImmediate(NiRenderer*) {
    ++m_uiDraws;
    if (m_pkLog) {
        m_pkLog->push_back(this);
    }
}

void NiDrawnGeometry::SetMaterialNeedsUpdate(bool bNeedsUpdate) {
    if (bNeedsUpdate) {
        ++m_uiMaterialUpdates;
    }
}

void NiDrawnGeometry::SetAlphaFlags(std::uint16_t usFlags) {
    NiRefPtr<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spAlpha->SetFlags(usFlags);
    NiPropertyStatePtr spState = new NiPropertyState;
    spState->SetProperty(spAlpha);
    SetPropertyState(spState);
}

std::vector<int> NiDrawnIds(const std::vector<const NiDrawnGeometry*>& kLog) {
    std::vector<int> kIds;
    for (const NiDrawnGeometry* pkGeometry : kLog) {
        kIds.push_back(pkGeometry->m_iId);
    }
    return kIds;
}
