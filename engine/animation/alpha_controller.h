// Animates the alpha of a material property from a float interpolator.
#pragma once

#include "engine/animation/interp_controller.h"

class NiAlphaController : public NiFloatInterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiAlphaController() = default;

    void Update(float fTime) override;
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override;
    void GetTargetFloatValue(float& fValue) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // Files before 10.1.0.104 link float data, which the link step turns
    // into a float interpolator.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};
