// What the scene classes hand to the renderer so that it can drop the data
// it keeps for them: on request (PurgeRendererData) and when they die.
#include "engine/main/av_object.h"
#include "engine/main/dynamic_effect.h"
#include "engine/main/lights.h"
#include "engine/main/material_property.h"
#include "engine/main/node.h"
#include "engine/main/renderer.h"
#include "engine/main/texture_effect.h"

void NiAVObject::PurgeRendererData(NiRenderer* pkRenderer) {
    if (!pkRenderer) {
        return;
    }
    if (NiProperty* pkMaterial = GetProperty(NiProperty::MATERIAL)) {
        pkRenderer->PurgeMaterial(static_cast<NiMaterialProperty*>(pkMaterial));
    }
}

void NiNode::PurgeRendererData(NiRenderer* pkRenderer) {
    if (!pkRenderer) {
        return;
    }
    NiAVObject::PurgeRendererData(pkRenderer);
    for (NiTListIterator kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos)) {
        if (NiDynamicEffect* pkEffect = m_kEffectList.Get(kPos)) {
            pkRenderer->PurgeEffect(pkEffect);
        }
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->PurgeRendererData(pkRenderer);
        }
    }
}

NiLight::~NiLight() {
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        pkRenderer->PurgeEffect(this);
    }
}

NiTextureEffect::~NiTextureEffect() {
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        pkRenderer->PurgeEffect(this);
    }
}

NiMaterialProperty::~NiMaterialProperty() {
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        pkRenderer->PurgeMaterial(this);
    }
}
