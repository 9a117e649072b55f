// The parameters of a scene-file (NIF) asset: the base's asset name and the
// scene object loaded from the file.
#pragma once

#include "engine/entities/external_asset_params.h"
#include "engine/main/object.h"
#include "engine/main/ref_ptr.h"

class NiParamsNIF : public NiExternalAssetParams {
    NiDeclareRTTI;

public:
    NiParamsNIF() = default;
    // Releases the scene object; the base then releases the name.
    ~NiParamsNIF() override;

    NiObject* GetSceneObject() const { return m_spSceneObject; }
    // Takes a reference to the new object (null allowed) and releases the
    // old one; the same object again changes nothing.
    void SetSceneObject(NiObject* pkObject);

private:
    NiRefPtr<NiObject> m_spSceneObject;
};
