#include "engine/entities/external_asset_params.h"

#include "engine/animation/controller_sequence.h"
#include "engine/main/av_object.h"
#include "engine/system/path.h"

NiImplementRootRTTI(NiExternalAssetParams);
NiImplementRTTI(NiParamsNIF, NiExternalAssetParams);
NiImplementRTTI(NiParamsKF, NiExternalAssetParams);
NiImplementRTTI(NiParamsKFM, NiExternalAssetParams);

NiExternalAssetParams::~NiExternalAssetParams() = default;

bool NiExternalAssetParams::SetAssetName(const NiSharedString& kName) {
    if (!kName.Exists() || !NiIsCleanAbsolutePath(kName.c_str())) {
        return false;
    }
    m_kAssetName = kName;
    return true;
}

NiParamsNIF::NiParamsNIF() = default;

NiParamsNIF::~NiParamsNIF() { m_spSceneRoot = nullptr; }

void NiParamsNIF::SetSceneRoot(NiAVObject* pkRoot) {
    if (m_spSceneRoot != pkRoot) {
        m_spSceneRoot = pkRoot;
    }
}

NiParamsKF::NiParamsKF() = default;

NiParamsKF::~NiParamsKF() { m_spSequence = nullptr; }

bool NiParamsKF::GetSequence(NiControllerSequence*& pkSequence) const {
    pkSequence = m_spSequence;
    return true;
}

void NiParamsKF::SetSequence(NiControllerSequence* pkSequence) { m_spSequence = pkSequence; }
