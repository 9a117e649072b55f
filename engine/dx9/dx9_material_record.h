// The device material the Direct3D 9 renderer keeps for a material property
// (in the property's renderer data): diffuse, ambient, specular and emissive
// colours, each red, green, blue, alpha, and the specular power.
#pragma once

#include "engine/system/mem_object.h"

#include <cstdint>

class NiMaterialProperty;

struct NiD3DMaterialRecord : public NiMemObject {
    float m_afDiffuse[4] = {};
    float m_afAmbient[4] = {};
    float m_afSpecular[4] = {};
    float m_afEmissive[4] = {};
    float m_fPower = 0.0f;
    std::uint32_t m_uiRevision = 0;

    // Frees the property's record (null allowed) and clears its pointer.
    static void Purge(NiMaterialProperty* pkMaterial);
};
