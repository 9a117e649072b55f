#include "engine/dx9/dx9_material_record.h"

#include "engine/main/material_property.h"

void NiD3DMaterialRecord::Purge(NiMaterialProperty* pkMaterial) {
    if (!pkMaterial) return;
    delete static_cast<NiD3DMaterialRecord*>(pkMaterial->GetRendererData());
    pkMaterial->SetRendererData(nullptr);
}
