// Controllers driven by interpolators. A single-interpolator controller
// plays one interpolator (counted) into its target.
#pragma once

#include "engine/animation/interpolators.h"
#include "engine/main/time_controller.h"

class NiInterpController : public NiTimeController {
    NiDeclareRTTI;

protected:
    NiInterpController() = default;
};

class NiSingleInterpController : public NiInterpController {
    NiDeclareRTTI;

public:
    NiInterpolator* GetInterpolator() const { return m_spInterpolator; }
    void SetInterpolator(NiInterpolator* pkInterpolator) { m_spInterpolator = pkInterpolator; }

protected:
    NiSingleInterpController() = default;

    NiInterpolatorPtr m_spInterpolator;
};
