// A bool interpolator that never misses a key: when an update steps over a
// short run of keys whose value differs from both the previous and the
// current value (a pulse), that update reports the pulse value.
#pragma once

#include "engine/animation/key_interpolators.h"

#include <cstdint>

class NiBoolTimelineInterpolator : public NiBoolInterpolator {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBoolTimelineInterpolator() = default;
    explicit NiBoolTimelineInterpolator(NiBoolData* pkData) : NiBoolInterpolator(pkData) {}

    // Updates must follow one timeline in order: the previous key position
    // and value are kept between them.
    bool Update(float fTime, NiObjectNET* pkTarget, bool& bValue) override;
    using NiInterpolator::Update;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint32_t m_uiPreviousIdx = 0;
    std::uint8_t m_ucPreviousValue = 0;
};
