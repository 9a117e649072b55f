// The update passes of a leaf scene object.
#include "engine/main/av_object.h"

#include "engine/main/effect_state.h"
#include "engine/main/node.h"

void NiAVObject::Update(float fTime, bool bUpdateControllers) {
    UpdateDownwardPass(fTime, bUpdateControllers);
    if (m_pkParent) {
        m_pkParent->UpdateUpwardPass();
    }
}

void NiAVObject::UpdateSelected(float fTime) {
    if (!GetSelectiveUpdate()) {
        return;
    }
    if (GetSelectiveUpdateRigid()) {
        UpdateRigidDownwardPass(fTime);
    } else {
        UpdateSelectedDownwardPass(fTime);
    }
}

void NiAVObject::UpdateObjectControllers(float fTime, bool bIncludeProperties) {
    if (bIncludeProperties) {
        for (NiTListIterator kPos = m_kPropertyList.GetHeadPos(); kPos;
             kPos = m_kPropertyList.GetNextPos(kPos)) {
            NiProperty* pkProperty = m_kPropertyList.Get(kPos);
            if (pkProperty && pkProperty->GetControllers()) {
                pkProperty->Update(fTime);
            }
        }
    }
    for (NiTimeController* pk = GetControllers(); pk; pk = pk->GetNext()) {
        pk->Update(fTime);
    }
}

void NiAVObject::UpdateProperties() {
    NiPropertyStatePtr spState =
        m_pkParent ? m_pkParent->GetAccumulatedPropertyState() : NiPropertyStatePtr(new NiPropertyState);
    UpdatePropertiesDownward(spState);
}

void NiAVObject::UpdateEffects() {
    NiEffectStatePtr spState = m_pkParent ? m_pkParent->GetAccumulatedEffectState() : nullptr;
    UpdateEffectsDownward(spState);
}

void NiAVObject::UpdateParentBound() { m_pkParent->UpdateUpwardPass(); }

void NiAVObject::UpdateControllers(float fTime) { UpdateObjectControllers(fTime, true); }

void NiAVObject::UpdateDownwardPass(float fTime, bool bUpdateControllers) {
    if (bUpdateControllers) {
        UpdateObjectControllers(fTime, true);
    }
    UpdateWorldData();
    UpdateWorldBound();
}

void NiAVObject::UpdateSelectedDownwardPass(float fTime) {
    UpdateObjectControllers(fTime, GetSelectiveUpdatePropertyControllers());
    if (GetSelectiveUpdateTransforms()) {
        UpdateWorldData();
        UpdateWorldBound();
    }
}

void NiAVObject::UpdateRigidDownwardPass(float fTime) { NiAVObject::UpdateSelectedDownwardPass(fTime); }

void NiAVObject::UpdateWorldData() {
    if (m_pkParent) {
        m_kWorld = m_pkParent->GetWorldTransform() * m_kLocal;
    } else {
        m_kWorld = m_kLocal;
    }
    if (m_spCollisionObject) {
        m_spCollisionObject->UpdateWorldData();
    }
}

void NiAVObject::SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bSelectiveUpdateTransforms,
                                         bool& bRigid) {
    bool bAnimated = HasTransformControllers();
    bRigid = !bAnimated && (m_usFlags & EXTERNAL_TRANSFORM_MASK) == 0;
    bool bTransforms = bSelectiveUpdateTransforms || !bRigid;
    bool bProperties = HasPropertyControllers();
    if (!bProperties && !bTransforms && !GetControllers()) {
        bSelectiveUpdate = false;
        m_usFlags &= static_cast<std::uint16_t>(
            ~(SELECTIVE_UPDATE_MASK | SELECTIVE_XFORMS_MASK | SELECTIVE_PROP_CONTROLLER_MASK));
        m_usFlags |= SELECTIVE_RIGID_MASK;
        return;
    }
    bSelectiveUpdate = true;
    m_usFlags |= SELECTIVE_UPDATE_MASK | SELECTIVE_RIGID_MASK;
    SetFlagBit(bTransforms, SELECTIVE_XFORMS_MASK);
    SetFlagBit(bProperties, SELECTIVE_PROP_CONTROLLER_MASK);
}
