#include "engine/materials/params_nif.h"

NiImplementRTTI(NiParamsNIF, NiExternalAssetParams);

NiParamsNIF::~NiParamsNIF() { m_spSceneObject = nullptr; }

void NiParamsNIF::SetSceneObject(NiObject* pkObject) {
    if (m_spSceneObject != pkObject) {
        m_spSceneObject = pkObject;
    }
}
