#include "engine/materials/material_nodes.h"

NiImplementRootRTTI(NiMaterialNode);
NiImplementRTTI(NiMaterialResourceProducerNode, NiMaterialNode);
NiImplementRTTI(NiMaterialResourceConsumerNode, NiMaterialNode);
NiImplementRTTI(NiMaterialFragmentNode, NiMaterialNode);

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
}  // namespace ni_material_nodes

NiMaterialNode::NiMaterialNode() : m_kInputs(0, 1), m_kOutputs(0, 1) {}

NiMaterialNode::~NiMaterialNode() = default;

NiMaterialResource* NiMaterialNode::GetInputResourceByVariableName(const NiSharedString& kVariable) {
    return ni_material_nodes::FindByVariable(m_kInputs, kVariable);
}

NiMaterialResource* NiMaterialNode::GetOutputResourceByVariableName(const NiSharedString& kVariable) {
    return ni_material_nodes::FindByVariable(m_kOutputs, kVariable);
}

NiMaterialFragmentNode::NiMaterialFragmentNode() : m_kCodeBlocks(0, 1) {}

NiMaterialNodeLink::NiMaterialNodeLink(NiMaterialResource* pkSourceResource, NiMaterialNode* pkSourceNode,
                                       NiMaterialResource* pkDestResource, NiMaterialNode* pkDestNode)
    : m_spSourceResource(pkSourceResource),
      m_spDestResource(pkDestResource),
      m_spSourceNode(pkSourceNode),
      m_spDestNode(pkDestNode) {}

NiMaterialNodeLink::~NiMaterialNodeLink() = default;

NiMaterialShaderGraph::NiMaterialShaderGraph() : m_kNodes(10, 10), m_kLinks(10, 10) {}

NiMaterialShaderGraph::~NiMaterialShaderGraph() = default;

NiMaterialNodeLibrary::NiMaterialNodeLibrary() : m_kNodes(100, 1) {}

NiMaterialNode* NiMaterialNodeLibrary::GetNodeByName(const char* pcName) const {
    if (!pcName) {
        return nullptr;
    }
    for (std::uint16_t i = 0; i < m_kNodes.GetSize(); ++i) {
        NiMaterialNode* pkNode = m_kNodes.GetAt(i);
        if (pkNode && pkNode->GetName().Equals(pcName)) {
            return pkNode;
        }
    }
    return nullptr;
}
