// Carries the application time to effect shaders: attached to a geometry
// object, it keeps a float extra data named "ZUV_UpdateTime" on it and
// writes the update time (unscaled) into it every update. It exists at run
// time only: saving a scene leaves it out of its controller chain, and a
// clone starts without extra data until it gets a target.
#pragma once

#include "engine/main/extra_data_values.h"
#include "engine/main/time_controller.h"

class NiTimeSyncController : public NiShaderTimeController {
    NiDeclareRTTI;

public:
    NiTimeSyncController();
    ~NiTimeSyncController() override;

    static const char* GetExtraDataName() { return "ZUV_UpdateTime"; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream&) override {}
    void LinkObject(NiStream&) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream&) override {}
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

    void Update(float fTime) override;
    // Joins the target's chain, then holds the target's float entry of the
    // name, or a new one (added to the target when the name is free).
    void SetTarget(NiObjectNET* pkTarget) override;
    bool IsStreamable() const override { return false; }
    bool IsTargetTypeSupported() const override;

    NiFloatExtraData* GetTimeExtraData() const { return m_spTimeExtraData; }

private:
    NiRefPtr<NiFloatExtraData> m_spTimeExtraData;
};
