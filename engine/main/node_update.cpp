// The recursive update passes of a node and the accumulated property and
// effect state of its subtree.
#include "engine/main/node.h"

#include "engine/main/culling_process.h"
#include "engine/main/effect_state.h"
#include "engine/main/shadow_generator.h"

#include <vector>

void NiNode::MergeChildBound(const NiAVObject* pkChild) {
    const NiBound& kChildBound = pkChild->GetWorldBound();
    if (kChildBound.GetRadius() == 0.0f) {
        return;
    }
    if (m_kWorldBound.GetRadius() == 0.0f) {
        m_kWorldBound = kChildBound;
    } else {
        m_kWorldBound.Merge(kChildBound);
    }
}

void NiNode::UpdateDownwardPass(float fTime, bool bUpdateControllers) {
    if (bUpdateControllers) {
        UpdateObjectControllers(fTime, true);
    }
    UpdateWorldData();
    m_kWorldBound.SetRadius(0.0f);
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->UpdateDownwardPass(fTime, bUpdateControllers);
            MergeChildBound(pkChild);
        }
    }
}

void NiNode::UpdateSelectedDownwardPass(float fTime) {
    UpdateObjectControllers(fTime, GetSelectiveUpdatePropertyControllers());
    if (GetSelectiveUpdateTransforms()) {
        UpdateWorldData();
    }
    m_kWorldBound.SetRadius(0.0f);
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (!pkChild) {
            continue;
        }
        if (pkChild->GetSelectiveUpdate()) {
            if (pkChild->GetSelectiveUpdateRigid()) {
                pkChild->UpdateRigidDownwardPass(fTime);
            } else {
                pkChild->UpdateSelectedDownwardPass(fTime);
            }
        }
        MergeChildBound(pkChild);
    }
}

void NiNode::UpdateRigidDownwardPass(float fTime) {
    UpdateObjectControllers(fTime, GetSelectiveUpdatePropertyControllers());
    if (GetSelectiveUpdateTransforms()) {
        UpdateWorldData();
        m_kWorldBound.Update(m_kModelBound, m_kWorld);
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild && pkChild->GetSelectiveUpdate()) {
            pkChild->UpdateRigidDownwardPass(fTime);
        }
    }
}

void NiNode::UpdateWorldBound() {
    m_kWorldBound.SetRadius(0.0f);
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            MergeChildBound(pkChild);
        }
    }
}

void NiNode::UpdateUpwardPass() {
    UpdateWorldBound();
    if (m_pkParent) {
        m_pkParent->UpdateUpwardPass();
    }
}

void NiNode::UpdateModelBound() {
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->UpdateModelBound();
        }
    }
    m_kModelBound.Update(m_kWorldBound, m_kWorld.Invert());
}

void NiNode::UpdateControllers(float fTime) {
    UpdateObjectControllers(fTime, true);
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->UpdateControllers(fTime);
        }
    }
}

void NiNode::SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bSelectiveUpdateTransforms, bool& bRigid) {
    bool bAnimated = HasTransformControllers();
    bool bTransforms = bSelectiveUpdateTransforms || bAnimated || (m_usFlags & EXTERNAL_TRANSFORM_MASK) != 0;
    bSelectiveUpdate = bTransforms;
    bRigid = true;
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (!pkChild) {
            continue;
        }
        bool bChildSelective = false;
        bool bChildRigid = true;
        pkChild->SetSelectiveUpdateFlags(bChildSelective, bTransforms, bChildRigid);
        if (bChildSelective) {
            bSelectiveUpdate = true;
        }
        if (!bChildRigid) {
            bRigid = false;
        }
    }
    bool bProperties = HasPropertyControllers();
    if (bProperties || GetControllers()) {
        bSelectiveUpdate = true;
    }
    SetFlagBit(bSelectiveUpdate, SELECTIVE_UPDATE_MASK);
    SetFlagBit(bTransforms, SELECTIVE_XFORMS_MASK);
    SetFlagBit(bProperties, SELECTIVE_PROP_CONTROLLER_MASK);
    SetFlagBit(bRigid, SELECTIVE_RIGID_MASK);
    // An animated node whose children are rigid is rigid itself, but its
    // parent must not take its bound from a stored model bound.
    if (bAnimated) {
        bRigid = false;
    }
}

// ----------------------------------------------------- accumulated states

NiPropertyStatePtr NiNode::GetAccumulatedPropertyState() {
    NiPropertyStatePtr spState =
        m_pkParent ? m_pkParent->GetAccumulatedPropertyState() : NiPropertyStatePtr(new NiPropertyState);
    return PushLocalProperties(spState, false);
}

NiEffectStatePtr NiNode::GetAccumulatedEffectState() {
    NiEffectStatePtr spState = m_pkParent ? m_pkParent->GetAccumulatedEffectState() : nullptr;
    return PushLocalEffects(spState, false);
}

NiEffectStatePtr NiNode::PushLocalEffects(NiEffectState* pkParentState, bool bCopy) {
    NiEffectStatePtr spState = pkParentState;
    bool bCopied = false;
    if (spState) {
        std::vector<NiDynamicEffect*> kUnaffected;
        for (const NiDynamicEffectList* pkList :
             {&spState->GetLights(), &spState->GetProjectedLights(), &spState->GetProjectedShadows()}) {
            for (NiTListIterator kPos = pkList->GetHeadPos(); kPos; kPos = pkList->GetNextPos(kPos)) {
                NiDynamicEffect* pkEffect = pkList->Get(kPos);
                if (pkEffect->IsUnaffectedNode(this)) {
                    kUnaffected.push_back(pkEffect);
                }
            }
        }
        for (NiDynamicEffect* pkEffect : {spState->GetEnvironmentMap(), spState->GetFogMap()}) {
            if (pkEffect && pkEffect->IsUnaffectedNode(this)) {
                kUnaffected.push_back(pkEffect);
            }
        }
        for (NiDynamicEffect* pkEffect : kUnaffected) {
            if (!bCopied) {
                spState = spState->Copy();
                bCopied = true;
            }
            spState->RemoveEffect(pkEffect);
        }
        // The lights reaching this node redraw their shadow maps.
        const NiDynamicEffectList& kLights = spState->GetLights();
        for (NiTListIterator kPos = kLights.GetHeadPos(); kPos; kPos = kLights.GetNextPos(kPos)) {
            if (NiShadowGenerator* pkGenerator = kLights.Get(kPos)->GetShadowGenerator()) {
                pkGenerator->MarkReleased();
            }
        }
    }
    if (m_kEffectList.IsEmpty()) {
        return spState;
    }
    if (!spState) {
        spState = new NiEffectState;
    } else if (bCopy && !bCopied) {
        spState = spState->Copy();
    }
    for (NiTListIterator kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos)) {
        spState->AddEffect(m_kEffectList.Get(kPos));
    }
    return spState;
}

void NiNode::UpdatePropertiesDownward(NiPropertyState* pkParentState) {
    NiPropertyStatePtr spState = PushLocalProperties(pkParentState, true);
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->UpdatePropertiesDownward(spState);
        }
    }
}

void NiNode::UpdateEffectsDownward(NiEffectState* pkParentState) {
    NiEffectStatePtr spState = PushLocalEffects(pkParentState, true);
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->UpdateEffectsDownward(spState);
        }
    }
}

// ----------------------------------------------------- transforms, visits

void NiNode::ToLocalSpace(const NiMatrix3& kRotate, const NiPoint3& kTranslate, NiMatrix3& kLocalRotate,
                          NiPoint3& kLocalTranslate) const {
    const NiMatrix3& kL = m_kLocal.m_Rotate;
    const NiPoint3& kT = m_kLocal.m_Translate;
    kLocalRotate = (kRotate * kL).TransposeProduct(kL);
    kLocalTranslate = kL.TransposeTimes(kRotate * kT + kTranslate - kT) / m_kLocal.m_fScale;
}

void NiNode::ApplyTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, bool bIsChild) {
    NiMatrix3 kChildRotate = kRotate;
    NiPoint3 kChildTranslate = kTranslate;
    if (bIsChild) {
        ToLocalSpace(kRotate, kTranslate, kChildRotate, kChildTranslate);
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->ApplyTransform(kChildRotate, kChildTranslate, true);
        }
    }
}

void NiNode::NotifyVisualDescendants() {
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild && pkChild->GetWorldBound().GetRadius() != 0.0f) {
            pkChild->NotifyVisualDescendants();
        }
    }
}

void NiNode::OnVisible(NiCullingProcess& kCuller) {
    if (m_kWorldBound.GetRadius() == 0.0f) {
        return;
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild && !pkChild->GetAppCulled()) {
            kCuller.Process(pkChild);
        }
    }
}

void NiNode::AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) {
    if (m_kWorldBound.GetRadius() == 0.0f) {
        return;
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild && !pkChild->GetAppCulled()) {
            pkChild->AppendToList(pkCamera, kList);
        }
    }
}

void NiNode::SetMaterialNeedsUpdate(bool bNeedsUpdate) {
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->SetMaterialNeedsUpdate(bNeedsUpdate);
        }
    }
}

void NiNode::SetRecheckShaders(bool bRecheck) {
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->SetRecheckShaders(bRecheck);
        }
    }
}
