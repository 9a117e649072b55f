#include "engine/materials/shade_tree.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace shade_tree_text {
const char* Text(const NiSharedString& kString) { return kString.Exists() ? kString.c_str() : ""; }

bool HasText(const NiSharedString& kString) { return kString.Exists() && *kString.c_str(); }

NiString Separator() { return NiString("//") + std::string(75, '-').c_str(); }

NiString Header(const char* pcTitle) {
    NiString kText = Separator();
    kText += "\n// ";
    kText += pcTitle;
    kText += "\n";
    kText += Separator();
    kText += "\n\n";
    return kText;
}

bool IsFragment(const NiMaterialNode* pkNode) {
    return pkNode && pkNode->GetRTTI()->IsKindOf(&NiMaterialFragmentNode::ms_RTTI);
}
bool IsProducer(const NiMaterialNode* pkNode) {
    return pkNode && pkNode->GetRTTI()->IsKindOf(&NiMaterialResourceProducerNode::ms_RTTI);
}
bool IsConsumer(const NiMaterialNode* pkNode) {
    return pkNode && pkNode->GetRTTI()->IsKindOf(&NiMaterialResourceConsumerNode::ms_RTTI);
}

template <class TArray, class T>
bool Holds(const TArray& kArray, const T* pkElement) {
    for (std::uint32_t i = 0; i < kArray.GetSize(); ++i) {
        if (kArray.GetAt(i) == pkElement) {
            return true;
        }
    }
    return false;
}
}  // namespace shade_tree_text

NiShadeTree::NiShadeTree(NiGPUProgramCache* pkProgramCache)
    : m_kNodes(10, 10), m_kLinks(10, 10), m_spProgramCache(pkProgramCache) {
    m_kDescription.reserve(256);
    if (pkProgramCache) {
        m_kPlatform = pkProgramCache->GetPlatformName();
    }
}

NiShadeTree::~NiShadeTree() = default;

void NiShadeTree::Reset() {
    m_kLinks.RemoveAll();
    m_kNodes.RemoveAll();
}

// ---- graph ----

bool NiShadeTree::CanConvert(const NiSharedString& kSourceType,
                             const NiSharedString& kDestinationType) const {
    if (kSourceType == kDestinationType) {
        return true;
    }
    if (!kSourceType.Exists() || !kDestinationType.Exists()) {
        return false;
    }
    // Float vectors by width: a wider one may feed a narrower input.
    static const char* const apcWidths[] = {"float", "float2", "float3", "float4"};
    int iSource = -1;
    int iDestination = -1;
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(kSourceType.c_str(), apcWidths[i]) == 0) iSource = i;
        if (std::strcmp(kDestinationType.c_str(), apcWidths[i]) == 0) iDestination = i;
    }
    return iSource >= 0 && iDestination >= 0 && iSource > iDestination;
}

bool NiShadeTree::CanLink(const NiMaterialResourceLink* pkLink) const {
    if (!pkLink || !pkLink->GetSource() || !pkLink->GetDestination()) {
        return false;
    }
    return CanConvert(pkLink->GetSource()->m_kType, pkLink->GetDestination()->m_kType);
}

bool NiShadeTree::AddLink(NiMaterialResourceLink* pkLink) {
    NiMaterialResourceLinkPtr spLink = pkLink;
    if (!CanLink(pkLink)) {
        return false;
    }
    m_kLinks.Add(pkLink);
    return true;
}

NiMaterialNode* NiShadeTree::FindNodeByName(const NiSharedString& kName) const {
    for (std::uint16_t i = 0; i < m_kNodes.GetSize(); ++i) {
        NiMaterialNode* pkNode = m_kNodes.GetAt(i);
        if (pkNode && pkNode->GetName() == kName) {
            return pkNode;
        }
    }
    return nullptr;
}

NiMaterialNode* NiShadeTree::FindNodeOwning(const NiMaterialResource* pkResource) const {
    for (std::uint16_t i = 0; i < m_kNodes.GetSize(); ++i) {
        NiMaterialNode* pkNode = m_kNodes.GetAt(i);
        if (pkNode && pkNode->ContainsResource(pkResource)) {
            return pkNode;
        }
    }
    return nullptr;
}

NiMaterialResourceLink* NiShadeTree::FindLink(const NiMaterialResource* pkResource, std::uint32_t uiN,
                                              bool bFromSource) const {
    for (std::uint16_t i = 0; i < m_kLinks.GetSize(); ++i) {
        NiMaterialResourceLink* pkLink = m_kLinks.GetAt(i);
        if (pkLink && (bFromSource ? pkLink->GetSource() : pkLink->GetDestination()) == pkResource &&
            uiN-- == 0) {
            return pkLink;
        }
    }
    return nullptr;
}

void NiShadeTree::SetLinkVariableFromSource(const NiMaterialResource* pkResource, const NiSharedString& kName,
                                            bool bForce) {
    for (std::uint16_t i = 0; i < m_kLinks.GetSize(); ++i) {
        NiMaterialResourceLink* pkLink = m_kLinks.GetAt(i);
        if (pkLink && pkLink->GetSource() == pkResource &&
            (bForce || !shade_tree_text::HasText(pkLink->GetVariable()))) {
            pkLink->SetVariable(kName);
        }
    }
}

void NiShadeTree::SetLinkVariableToDestination(const NiMaterialResource* pkResource,
                                               const NiSharedString& kName) {
    for (std::uint16_t i = 0; i < m_kLinks.GetSize(); ++i) {
        NiMaterialResourceLink* pkLink = m_kLinks.GetAt(i);
        if (pkLink && pkLink->GetDestination() == pkResource) {
            pkLink->SetVariable(kName);
        }
    }
}

bool NiShadeTree::LinkResources(NiMaterialResource* pkSource, NiMaterialNode* pkSourceNode,
                                NiMaterialResource* pkDestination, NiMaterialNode* pkDestinationNode) {
    if (!pkSource || !pkDestination || !pkSourceNode || !pkDestinationNode) {
        return false;
    }
    return AddLink(new NiMaterialResourceLink(pkSource, pkSourceNode, pkDestination, pkDestinationNode));
}

bool NiShadeTree::Connect(NiMaterialResource* pkSource, NiMaterialResource* pkDestination) {
    if (!pkSource || !pkDestination) {
        return false;
    }
    return LinkResources(pkSource, FindNodeOwning(pkSource), pkDestination, FindNodeOwning(pkDestination));
}

bool NiShadeTree::ConnectOutputByName(NiMaterialNode* pkSourceNode, const NiSharedString& kSourceVariable,
                                      NiMaterialResource* pkDestination) {
    if (!pkSourceNode || !pkDestination) {
        return false;
    }
    return LinkResources(pkSourceNode->FindOutputByVariable(kSourceVariable), pkSourceNode, pkDestination,
                         FindNodeOwning(pkDestination));
}

bool NiShadeTree::ConnectToInputByName(NiMaterialResource* pkSource, NiMaterialNode* pkDestinationNode,
                                       const NiSharedString& kDestinationVariable) {
    if (!pkSource || !pkDestinationNode) {
        return false;
    }
    return LinkResources(pkSource, FindNodeOwning(pkSource),
                         pkDestinationNode->FindInputByVariable(kDestinationVariable), pkDestinationNode);
}

bool NiShadeTree::ConnectByNames(NiMaterialNode* pkSourceNode, const NiSharedString& kSourceVariable,
                                 NiMaterialNode* pkDestinationNode,
                                 const NiSharedString& kDestinationVariable) {
    if (!pkSourceNode || !pkDestinationNode) {
        return false;
    }
    return LinkResources(pkSourceNode->FindOutputByVariable(kSourceVariable), pkSourceNode,
                         pkDestinationNode->FindInputByVariable(kDestinationVariable), pkDestinationNode);
}

// ---- program text ----

NiString NiShadeTree::WriteDeclaration(const NiMaterialResource* pkResource) {
    NiString kText = shade_tree_text::Text(pkResource->m_kType);
    kText += " ";
    kText += shade_tree_text::Text(pkResource->m_kVariable);
    if (pkResource->m_uiCount != 1) {
        kText += "[";
        kText += NiString::FromInt(static_cast<std::int32_t>(pkResource->m_uiCount));
        kText += "]";
    }
    return kText;
}

NiString NiShadeTree::WriteStructMembers(const NiMaterialResourceArray& kResources) const {
    std::vector<NiMaterialResource*> kOrdered;
    for (std::uint32_t i = 0; i < kResources.GetSize(); ++i) {
        if (NiMaterialResource* pkResource = kResources.GetAt(i)) {
            kOrdered.push_back(pkResource);
        }
    }
    std::stable_sort(kOrdered.begin(), kOrdered.end(),
                     [this](NiMaterialResource* pkA, NiMaterialResource* pkB) {
                         return m_spProgramCache->GetSemanticIndex(pkA->m_kSemantic) <
                                m_spProgramCache->GetSemanticIndex(pkB->m_kSemantic);
                     });
    NiString kText;
    NiString kPrevious;
    std::int32_t iCounter = 0;
    for (NiMaterialResource* pkResource : kOrdered) {
        const NiString kKeyword = m_spProgramCache->GetSemanticName(pkResource->m_kSemantic);
        if (kKeyword == kPrevious) {
            ++iCounter;
        } else {
            iCounter = 0;
            kPrevious = kKeyword;
        }
        kText += "    ";
        kText += shade_tree_text::Text(pkResource->m_kType);
        kText += " ";
        kText += shade_tree_text::Text(pkResource->m_kVariable);
        kText += " : ";
        kText += kKeyword;
        kText += NiString::FromInt(iCounter);
        kText += ";\n";
    }
    return kText;
}

NiString NiShadeTree::WriteFunction(const NiMaterialFragmentNode* pkNode,
                                    const NiFragmentCodeBlock* pkBlock) const {
    NiString kText;
    if (!pkNode->GetDescription().empty()) {
        kText += "/*\n";
        kText += pkNode->GetDescription();
        kText += "\n*/\n";
    }
    kText += "\nvoid ";
    kText += shade_tree_text::Text(pkNode->GetName());
    kText += "(";
    bool bFirst = true;
    for (std::uint16_t i = 0; i < pkNode->GetInputResourceCount(); ++i) {
        if (const NiMaterialResource* pkResource = pkNode->GetInputResource(i)) {
            kText += bFirst ? "" : ",\n    ";
            kText += WriteDeclaration(pkResource);
            bFirst = false;
        }
    }
    for (std::uint16_t i = 0; i < pkNode->GetOutputResourceCount(); ++i) {
        if (const NiMaterialResource* pkResource = pkNode->GetOutputResource(i)) {
            kText += bFirst ? "out " : ",\n    out ";
            kText += WriteDeclaration(pkResource);
            bFirst = false;
        }
    }
    kText += ")\n{\n";
    kText += pkBlock->GetText();
    kText += "\n}\n";
    kText += shade_tree_text::Separator();
    kText += "\n";
    return kText;
}

NiString NiShadeTree::GetVariableFor(const NiMaterialResource* pkResource, const NiMaterialNode* pkNode,
                                     bool bInput) const {
    if (bInput) {
        const NiMaterialResourceLink* pkLink = FindLinkToDestination(pkResource, 0);
        if (!pkLink) {
            return NiString();
        }
        if (shade_tree_text::HasText(pkLink->GetVariable())) {
            return NiString(pkLink->GetVariable().c_str());
        }
        const NiMaterialResource* pkSource = pkLink->GetSource();
        if (shade_tree_text::HasText(pkSource->m_kDefaultValue)) {
            return NiString(shade_tree_text::Text(pkSource->m_kType)) + pkSource->m_kDefaultValue.c_str();
        }
        return GetVariableFor(pkSource, pkLink->GetSourceNode(), false);
    }
    for (std::uint32_t n = 0;; ++n) {
        const NiMaterialResourceLink* pkLink = FindLinkFromSource(pkResource, n);
        if (!pkLink) {
            return NiString();
        }
        if (shade_tree_text::HasText(pkLink->GetVariable())) {
            return NiString(pkLink->GetVariable().c_str());
        }
    }
}

NiString NiShadeTree::WriteCall(const NiMaterialFragmentNode* pkNode, std::uint32_t uiCallIndex) {
    constexpr std::size_t WRAP_COLUMN = 79;
    NiString kDeclarations;
    NiString kCall = "    ";
    kCall += shade_tree_text::Text(pkNode->GetName());
    kCall += "(";
    std::size_t stColumn = kCall.size();
    std::uint32_t uiArguments = 0;
    auto Append = [&](const NiString& kValue) {
        if (uiArguments++ > 0) {
            kCall += ", ";
            stColumn += 2;
        }
        if (stColumn + kValue.size() > WRAP_COLUMN) {
            kCall += "\n        ";
            stColumn = kValue.size() + 8;
        } else {
            stColumn += kValue.size();
        }
        kCall += kValue;
    };
    for (std::uint16_t i = 0; i < pkNode->GetInputResourceCount(); ++i) {
        const NiMaterialResource* pkResource = pkNode->GetInputResource(i);
        if (!pkResource) {
            continue;
        }
        NiString kValue = GetVariableFor(pkResource, pkNode, true);
        if (kValue.empty() && shade_tree_text::HasText(pkResource->m_kDefaultValue)) {
            kValue =
                NiString(shade_tree_text::Text(pkResource->m_kType)) + pkResource->m_kDefaultValue.c_str();
        }
        Append(kValue);
    }
    for (std::uint16_t i = 0; i < pkNode->GetOutputResourceCount(); ++i) {
        const NiMaterialResource* pkResource = pkNode->GetOutputResource(i);
        if (!pkResource) {
            continue;
        }
        NiString kValue = GetVariableFor(pkResource, pkNode, false);
        if (kValue.empty()) {
            char acName[256];
            std::snprintf(acName, sizeof(acName), "%s_CallOut%d",
                          shade_tree_text::Text(pkResource->m_kVariable), static_cast<int>(uiCallIndex));
            kValue = acName;
            kDeclarations += "    ";
            kDeclarations += shade_tree_text::Text(pkResource->m_kType);
            kDeclarations += " ";
            kDeclarations += kValue;
            kDeclarations += ";\n";
            SetLinkVariableFromSource(pkResource, NiSharedString(acName), true);
        }
        Append(kValue);
    }
    kCall += ");";
    char acComment[48];
    std::snprintf(acComment, sizeof(acComment), "\t// Function call #%d\n", static_cast<int>(uiCallIndex));
    NiString kText = acComment;
    kText += kDeclarations;
    kText += kCall;
    kText += "\n";
    return kText;
}

NiString NiShadeTree::WriteOutputAssignments(const NiMaterialResourceConsumerNode* pkNode) const {
    NiString kText;
    for (std::uint16_t i = 0; i < pkNode->GetInputResourceCount(); ++i) {
        const NiMaterialResource* pkResource = pkNode->GetInputResource(i);
        if (!pkResource) {
            continue;
        }
        for (std::uint16_t l = 0; l < m_kLinks.GetSize(); ++l) {
            const NiMaterialResourceLink* pkLink = m_kLinks.GetAt(l);
            if (!pkLink || pkLink->GetDestination() != pkResource ||
                !shade_tree_text::IsProducer(pkLink->GetSourceNode())) {
                continue;
            }
            const auto* pkProducer =
                static_cast<const NiMaterialResourceProducerNode*>(pkLink->GetSourceNode());
            const NiMaterialResource* pkSource = pkLink->GetSource();
            kText += "    Out.";
            kText += shade_tree_text::Text(pkResource->m_kVariable);
            kText += " = ";
            if (pkProducer->GetRole().Equals("Static")) {
                kText += shade_tree_text::Text(pkSource->m_kType);
                kText += shade_tree_text::Text(pkSource->m_kDefaultValue);
            } else if (pkProducer->GetRole().Equals("Uniform")) {
                kText += shade_tree_text::Text(pkSource->m_kVariable);
            } else {
                kText += "In.";
                kText += shade_tree_text::Text(pkSource->m_kVariable);
            }
            kText += ";\n";
        }
    }
    return kText;
}

bool NiShadeTree::OrderNodes(NiTObjectArray<NiMaterialNode>& kOrdered) const {
    std::vector<NiMaterialNodePtr> kPending;
    for (std::uint16_t i = 0; i < m_kNodes.GetSize(); ++i) {
        if (NiMaterialNode* pkNode = m_kNodes.GetAt(i)) {
            kPending.emplace_back(pkNode);
        }
    }
    while (!kPending.empty()) {
        const std::size_t stBefore = kPending.size();
        for (std::size_t i = 0; i < kPending.size(); ++i) {
            NiMaterialNode* pkNode = kPending[i];
            bool bReady = true;
            for (std::uint16_t r = 0; bReady && r < pkNode->GetInputResourceCount(); ++r) {
                const NiMaterialResourceLink* pkLink = FindLinkToDestination(pkNode->GetInputResource(r), 0);
                bReady = !pkLink || shade_tree_text::Holds(kOrdered, pkLink->GetSourceNode());
            }
            if (bReady) {
                kOrdered.Add(pkNode);
                // The next node moves into this place and is passed over.
                kPending.erase(kPending.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (kPending.size() == stBefore) {
            return false;  // a cycle: nothing can go first
        }
    }
    return true;
}

bool NiShadeTree::WriteProgramText(NiMaterialResourceArray& kUniforms, NiString& kText) {
    kText.clear();
    if (m_kLinks.GetSize() == 0 || !m_spProgramCache) {
        return false;
    }
    kUniforms.RemoveAll();
    NiTObjectArray<NiMaterialNode> kOrdered(m_kNodes.GetSize(), 1);
    if (!OrderNodes(kOrdered)) {
        return false;
    }
    const NiSharedString kLanguage = m_spProgramCache->GetShaderLanguage();
    const NiSharedStringArray& kTargets = m_spProgramCache->GetValidTargets();
    NiMaterialResourceArray kInputs(0, 1);
    NiMaterialResourceArray kOutputs(0, 1);
    NiTObjectArray32<NiFragmentCodeBlock> kWritten(0, 1);
    NiString kFunctions = shade_tree_text::Header("Functions:");
    for (std::uint16_t n = 0; n < kOrdered.GetSize(); ++n) {
        NiMaterialNode* pkNode = kOrdered.GetAt(n);
        if (shade_tree_text::IsConsumer(pkNode)) {
            for (std::uint16_t i = 0; i < pkNode->GetInputResourceCount(); ++i) {
                NiMaterialResource* pkResource = pkNode->GetInputResource(i);
                if (!pkResource) continue;
                const NiSharedString kName(
                    (NiString("Out.") + shade_tree_text::Text(pkResource->m_kVariable)).c_str());
                SetLinkVariableToDestination(pkResource, kName);
                SetLinkVariableFromSource(pkResource, kName, false);
                kOutputs.Add(pkResource);
            }
        } else if (shade_tree_text::IsProducer(pkNode)) {
            const NiSharedString& kRole = static_cast<NiMaterialResourceProducerNode*>(pkNode)->GetRole();
            for (std::uint16_t i = 0; i < pkNode->GetOutputResourceCount(); ++i) {
                NiMaterialResource* pkResource = pkNode->GetOutputResource(i);
                if (!pkResource) continue;
                NiSharedString kName;
                if (kRole.Equals("Uniform")) {
                    kUniforms.Add(pkResource);
                    kName = pkResource->m_kVariable;
                } else if (kRole.Equals("Static")) {
                    kName = shade_tree_text::Text(pkResource->m_kVariable);
                } else {
                    kInputs.Add(pkResource);
                    kName = (NiString("In.") + shade_tree_text::Text(pkResource->m_kVariable)).c_str();
                }
                SetLinkVariableFromSource(pkResource, kName, true);
            }
        } else if (shade_tree_text::IsFragment(pkNode)) {
            auto* pkFragment = static_cast<NiMaterialFragmentNode*>(pkNode);
            NiFragmentCodeBlock* pkBlock =
                NiMaterialFragmentNode::FindCodeBlock(pkFragment, kLanguage, m_kPlatform, kTargets);
            if (!pkBlock) {
                kUniforms.RemoveAll();
                return false;  // no body to write
            }
            if (!shade_tree_text::Holds(kWritten, pkBlock)) {
                kFunctions += WriteFunction(pkFragment, pkBlock);
                kWritten.Add(pkBlock);
            }
        }
    }

    NiString kHead = "/*\nShader description:\n";
    kHead += m_kDescription;
    kHead += "\n*/\n\n";
    kHead += shade_tree_text::Header("Constant variables:");
    for (std::uint32_t i = 0; i < kUniforms.GetSize(); ++i) {
        kHead += WriteDeclaration(kUniforms.GetAt(i));
        kHead += ";\n";
    }
    NiString kInput = shade_tree_text::Header("Input:");
    kInput += "struct Input\n{\n";
    kInput += WriteStructMembers(kInputs);
    kInput += "\n};\n\n";
    NiString kOutput = shade_tree_text::Header("Output:");
    kOutput += "struct Output\n{\n";
    kOutput += WriteStructMembers(kOutputs);
    kOutput += "\n};\n\n";
    NiString kMain = shade_tree_text::Header("Main():");
    kMain += "Output Main(Input In)\n{\n    Output Out;\n";
    std::uint32_t uiCall = 0;
    for (std::uint16_t n = 0; n < kOrdered.GetSize(); ++n) {
        NiMaterialNode* pkNode = kOrdered.GetAt(n);
        if (shade_tree_text::IsFragment(pkNode)) {
            kMain += WriteCall(static_cast<NiMaterialFragmentNode*>(pkNode), uiCall++);
            kMain += "\n";
        } else if (shade_tree_text::IsConsumer(pkNode)) {
            kMain += WriteOutputAssignments(static_cast<NiMaterialResourceConsumerNode*>(pkNode));
        }
    }
    kMain += "    return Out;\n}\n\n";

    kText.reserve(kHead.size() + kFunctions.size() + kInput.size() + kOutput.size() + kMain.size());
    kText += kHead;
    kText += kFunctions;
    kText += kInput;
    kText += kOutput;
    kText += kMain;
    return true;
}

NiGPUProgram* NiShadeTree::Evaluate(const char* pcProgramName, const void*,
                                    NiMaterialResourceArray& kUniforms) {
    NiString kText;
    if (!WriteProgramText(kUniforms, kText)) {
        return nullptr;
    }
    return m_spProgramCache->GenerateProgram(pcProgramName, kText.c_str(), kUniforms);
}
