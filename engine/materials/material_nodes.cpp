#include "engine/materials/material_nodes.h"

NiImplementRootRTTI(NiMaterialNode);
NiImplementRTTI(NiMaterialResourceProducerNode, NiMaterialNode);
NiImplementRTTI(NiMaterialResourceConsumerNode, NiMaterialNode);
NiImplementRTTI(NiMaterialFragmentNode, NiMaterialNode);

// ---- resources ----

NiMaterialResource* NiMaterialResource::Clone() const {
    auto* pkCopy = new NiMaterialResource;
    pkCopy->m_kType = m_kType;
    pkCopy->m_kSemantic = m_kSemantic;
    pkCopy->m_kLabel = m_kLabel;
    pkCopy->m_kVariable = m_kVariable;
    pkCopy->m_kDefaultValue = m_kDefaultValue;
    pkCopy->m_uiCount = m_uiCount;
    pkCopy->m_eSource = m_eSource;
    pkCopy->m_uiExtraData = m_uiExtraData;
    pkCopy->m_uiObjectType = m_uiObjectType;
    return pkCopy;
}

const char* NiMaterialResource::GetObjectTypeName(std::uint32_t uiObjectType) {
    switch (uiObjectType) {
        case 1:
            return "GeneralLight";
        case 2:
            return "PointLight";
        case 3:
            return "DirectionalLight";
        case 4:
            return "SpotLight";
        case 8:
            return "EnvironmentMap";
        case 9:
            return "ProjectedShadowMap";
        case 10:
            return "ProjectedLightMap";
        case 11:
            return "FogMap";
        default:
            return nullptr;
    }
}

// ---- nodes ----

namespace ni_material_nodes {
NiMaterialResource* FindByVariable(const NiTObjectArray<NiMaterialResource>& kList,
                                   const NiSharedString& kVariable) {
    for (std::uint16_t i = 0; i < kList.GetSize(); ++i) {
        NiMaterialResource* pkResource = kList.GetAt(i);
        if (pkResource && pkResource->m_kVariable == kVariable) {
            return pkResource;
        }
    }
    return nullptr;
}

bool Holds(const NiTObjectArray<NiMaterialResource>& kList, const NiMaterialResource* pkResource) {
    for (std::uint16_t i = 0; i < kList.GetSize(); ++i) {
        if (kList.GetAt(i) == pkResource) {
            return true;
        }
    }
    return false;
}
}  // namespace ni_material_nodes

NiMaterialNode::NiMaterialNode() : m_kInputs(0, 1), m_kOutputs(0, 1) {}

NiMaterialNode::~NiMaterialNode() = default;

bool NiMaterialNode::ContainsResource(const NiMaterialResource* pkResource) const {
    return ContainsInputResource(pkResource) || ContainsOutputResource(pkResource);
}

bool NiMaterialNode::ContainsOutputResource(const NiMaterialResource* pkResource) const {
    return pkResource && ni_material_nodes::Holds(m_kOutputs, pkResource);
}

bool NiMaterialNode::ContainsInputResource(const NiMaterialResource* pkResource) const {
    return pkResource && ni_material_nodes::Holds(m_kInputs, pkResource);
}

NiMaterialNode* NiMaterialNode::Clone() const {
    auto* pkCopy = new NiMaterialNode;
    pkCopy->CopyMembers(*this);
    return pkCopy;
}

void NiMaterialNode::CopyMembers(const NiMaterialNode& kSource) {
    m_kType = kSource.m_kType;
    m_kName = kSource.m_kName;
    for (std::uint16_t i = 0; i < kSource.m_kInputs.GetSize(); ++i) {
        NiMaterialResource* pkResource = kSource.m_kInputs.GetAt(i);
        m_kInputs.Add(pkResource ? pkResource->Clone() : nullptr);
    }
    for (std::uint16_t i = 0; i < kSource.m_kOutputs.GetSize(); ++i) {
        NiMaterialResource* pkResource = kSource.m_kOutputs.GetAt(i);
        m_kOutputs.Add(pkResource ? pkResource->Clone() : nullptr);
    }
}

NiMaterialResource* NiMaterialNode::FindInputByVariable(const NiSharedString& kVariable) const {
    return ni_material_nodes::FindByVariable(m_kInputs, kVariable);
}

NiMaterialResource* NiMaterialNode::FindOutputByVariable(const NiSharedString& kVariable) const {
    return ni_material_nodes::FindByVariable(m_kOutputs, kVariable);
}

NiMaterialResource* NiMaterialNode::AddInput(const NiSharedString& kType, const NiSharedString& kSemantic,
                                             const NiSharedString& kLabel, const NiSharedString& kVariable) {
    NiMaterialResourcePtr spResource = new NiMaterialResource;
    spResource->m_kType = kType;
    spResource->m_kSemantic = kSemantic;
    spResource->m_kLabel = kLabel;
    spResource->m_kVariable = kVariable;
    m_kInputs.Add(spResource);
    return spResource;
}

NiMaterialResource* NiMaterialNode::AddOutput(const NiSharedString& kType, const NiSharedString& kSemantic,
                                              const NiSharedString& kLabel, const NiSharedString& kVariable,
                                              std::uint32_t uiCount, std::uint32_t eSource,
                                              std::uint32_t uiObjectType, std::uint32_t uiExtraData) {
    if (NiMaterialResource* pkExisting = FindOutputByVariable(kVariable)) {
        return pkExisting;
    }
    NiMaterialResourcePtr spResource = new NiMaterialResource;
    spResource->m_kType = kType;
    spResource->m_kSemantic = kSemantic;
    spResource->m_kLabel = kLabel;
    spResource->m_kVariable = kVariable;
    spResource->m_uiCount = uiCount;
    spResource->m_eSource = eSource;
    spResource->m_uiObjectType = uiObjectType;
    spResource->m_uiExtraData = uiExtraData;
    m_kOutputs.Add(spResource);
    return spResource;
}

NiMaterialResource* NiMaterialNode::AddConstantOutput(const NiSharedString& kType,
                                                      const NiSharedString& kDefaultValue) {
    NiMaterialResourcePtr spResource = new NiMaterialResource;
    spResource->m_kType = kType;
    spResource->m_kDefaultValue = kDefaultValue;
    spResource->m_eSource = NiMaterialResource::SOURCE_CONSTANT;
    m_kOutputs.Add(spResource);
    return spResource;
}

NiMaterialResourceProducerNode::NiMaterialResourceProducerNode(const NiSharedString& kName,
                                                               const NiSharedString& kRole)
    : m_kRole(kRole) {
    m_kName = kName;
}

NiMaterialNode* NiMaterialResourceProducerNode::Clone() const {
    auto* pkCopy = new NiMaterialResourceProducerNode;
    pkCopy->CopyMembers(*this);
    return pkCopy;
}

void NiMaterialResourceProducerNode::CopyMembers(const NiMaterialNode& kSource) {
    NiMaterialNode::CopyMembers(kSource);
    if (kSource.GetRTTI()->IsKindOf(&ms_RTTI)) {
        m_kRole = static_cast<const NiMaterialResourceProducerNode&>(kSource).m_kRole;
    }
}

NiMaterialResourceConsumerNode::NiMaterialResourceConsumerNode(const NiSharedString& kName,
                                                               const NiSharedString& kRole)
    : m_kRole(kRole) {
    m_kName = kName;
}

NiMaterialNode* NiMaterialResourceConsumerNode::Clone() const {
    auto* pkCopy = new NiMaterialResourceConsumerNode;
    pkCopy->CopyMembers(*this);
    return pkCopy;
}

void NiMaterialResourceConsumerNode::CopyMembers(const NiMaterialNode& kSource) {
    NiMaterialNode::CopyMembers(kSource);
    if (kSource.GetRTTI()->IsKindOf(&ms_RTTI)) {
        m_kRole = static_cast<const NiMaterialResourceConsumerNode&>(kSource).m_kRole;
    }
}

// ---- fragments ----

NiFragmentCodeBlock::NiFragmentCodeBlock() { m_kText.reserve(256); }

NiMaterialFragmentNode::NiMaterialFragmentNode() : m_kCodeBlocks(0, 1) { m_kDescription.reserve(256); }

NiMaterialNode* NiMaterialFragmentNode::Clone() const {
    auto* pkCopy = new NiMaterialFragmentNode;
    pkCopy->CopyMembers(*this);
    return pkCopy;
}

void NiMaterialFragmentNode::CopyMembers(const NiMaterialNode& kSource) {
    NiMaterialNode::CopyMembers(kSource);
    if (!kSource.GetRTTI()->IsKindOf(&ms_RTTI)) {
        return;
    }
    const auto& kFragment = static_cast<const NiMaterialFragmentNode&>(kSource);
    for (std::uint16_t i = 0; i < kFragment.m_kCodeBlocks.GetSize(); ++i) {
        m_kCodeBlocks.Add(kFragment.m_kCodeBlocks.GetAt(i));
    }
    m_kDescription = kFragment.m_kDescription;
}

NiFragmentCodeBlock* NiMaterialFragmentNode::FindCodeBlock(const NiMaterialFragmentNode* pkNode,
                                                           const NiSharedString& kLanguage,
                                                           const NiSharedString& kPlatform,
                                                           const NiSharedStringArray& kTargets) {
    if (!pkNode) {
        return nullptr;
    }
    for (std::uint32_t t = 0; t < kTargets.GetSize(); ++t) {
        const NiSharedString& kTarget = kTargets.GetAt(t);
        for (std::uint16_t i = 0; i < pkNode->m_kCodeBlocks.GetSize(); ++i) {
            NiFragmentCodeBlock* pkBlock = pkNode->m_kCodeBlocks.GetAt(i);
            if (pkBlock && pkBlock->GetPlatform().Contains(kPlatform) &&
                pkBlock->GetLanguage().Contains(kLanguage) && pkBlock->GetTarget().Contains(kTarget)) {
                return pkBlock;
            }
        }
    }
    return nullptr;
}

// ---- links ----

NiMaterialResourceLink::NiMaterialResourceLink(NiMaterialResource* pkSource, NiMaterialNode* pkSourceNode,
                                               NiMaterialResource* pkDestination,
                                               NiMaterialNode* pkDestinationNode)
    : m_spSource(pkSource),
      m_spDestination(pkDestination),
      m_spSourceNode(pkSourceNode),
      m_spDestinationNode(pkDestinationNode) {}

NiMaterialResourceLink::~NiMaterialResourceLink() = default;

// ---- fragment library ----

NiMaterialFragmentLibrary::NiMaterialFragmentLibrary() : m_kNodes(100, 1) {}

NiMaterialFragmentLibrary::NiMaterialFragmentLibrary(std::uint16_t usVersion)
    : m_kNodes(100, 1), m_usVersion(usVersion) {}

NiMaterialNode* NiMaterialFragmentLibrary::GetFragment(const NiSharedString& kName) const {
    for (std::uint16_t i = 0; i < m_kNodes.GetSize(); ++i) {
        NiMaterialFragmentNode* pkNode = m_kNodes.GetAt(i);
        if (pkNode && pkNode->GetName() == kName) {
            return pkNode->Clone();
        }
    }
    return nullptr;
}
