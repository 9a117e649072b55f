#include "engine/entities/time_sync_controller.h"

#include "engine/main/geometry.h"
#include "engine/main/object_net.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiTimeSyncController, NiShaderTimeController);

NiTimeSyncController::NiTimeSyncController() {
    m_fLoKeyTime = 0.0f;
    m_fHiKeyTime = 0.0f;
    // Without bit 6 the skip test never computes a scaled time.
    m_usFlags &= static_cast<std::uint16_t>(~BIT6_MASK);
}

NiTimeSyncController::~NiTimeSyncController() { m_spTimeExtraData = nullptr; }

NiObject* NiTimeSyncController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTimeSyncController;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

bool NiTimeSyncController::RegisterStreamables(NiStream& kStream) {
    if (NiTimeController* pkNext = GetNext()) {
        pkNext->RegisterStreamables(kStream);
    }
    return true;
}

void NiTimeSyncController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    if (pkStrings) {
        pkStrings->Add(NiGetViewerStringHeader("NiTimeSyncController"));
    }
}

bool NiTimeSyncController::IsTargetTypeSupported() const {
    return m_pkTarget && NiIsKindOf<NiGeometry>(m_pkTarget);
}

void NiTimeSyncController::SetTarget(NiObjectNET* pkTarget) {
    NiTimeController::SetTarget(pkTarget);
    if (!pkTarget) {
        return;
    }
    NiSharedString kName(GetExtraDataName());
    NiExtraData* pkExisting = pkTarget->GetExtraData(kName);
    if (auto* pkFloat = NiDynamicCast<NiFloatExtraData>(pkExisting)) {
        m_spTimeExtraData = pkFloat;
        return;
    }
    m_spTimeExtraData = new NiFloatExtraData(0.0f);
    m_spTimeExtraData->SetName(kName);
    // Refused when the name is taken by another kind of entry: the
    // controller then keeps its own unattached entry.
    pkTarget->AddExtraData(m_spTimeExtraData);
}

void NiTimeSyncController::Update(float fTime) {
    if (m_pkTarget && m_spTimeExtraData && !SkipUpdate(fTime)) {
        m_spTimeExtraData->SetValue(fTime);
    }
}
