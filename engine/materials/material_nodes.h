// The pieces of a generated program's shade tree: resources (the typed
// inputs and outputs of nodes), material nodes (producers of vertex inputs,
// uniforms and constants; fragments of HLSL code; consumers of the program's
// outputs), code blocks, links between resources, and the libraries of
// fragment nodes. The shade tree itself is in shade_tree.h.
#pragma once

#include "engine/main/ni_string.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"
#include "engine/main/shared_string.h"
#include "engine/main/tarray.h"

#include <cstdint>

// Ordered shared strings (targets, names).
using NiSharedStringArray = NiTArray<NiSharedString, std::uint32_t>;

// One typed variable of a node.
class NiMaterialResource : public NiRefObject {
public:
    // Where a uniform's value comes from.
    enum Source : std::uint32_t {
        SOURCE_NONE = 0,
        SOURCE_OBJECT = 1,
        SOURCE_PREDEFINED = 2,
        SOURCE_CONSTANT = 3,
        SOURCE_ATTRIBUTE = 4,
        SOURCE_GLOBAL = 5,
    };

    NiMaterialResource() = default;

    // A new resource with all nine fields copied.
    NiMaterialResource* Clone() const;

    // The object-type name used when uniforms are named (null for codes the
    // table does not list).
    static const char* GetObjectTypeName(std::uint32_t uiObjectType);

    const NiSharedString& GetType() const { return m_kType; }
    void SetType(const NiSharedString& kType) { m_kType = kType; }
    const NiSharedString& GetSemantic() const { return m_kSemantic; }
    void SetSemantic(const NiSharedString& kSemantic) { m_kSemantic = kSemantic; }
    const NiSharedString& GetLabel() const { return m_kLabel; }
    void SetLabel(const NiSharedString& kLabel) { m_kLabel = kLabel; }
    const NiSharedString& GetVariable() const { return m_kVariable; }
    void SetVariable(const NiSharedString& kVariable) { m_kVariable = kVariable; }
    const NiSharedString& GetDefaultValue() const { return m_kDefaultValue; }
    void SetDefaultValue(const NiSharedString& kValue) { m_kDefaultValue = kValue; }
    std::uint32_t GetCount() const { return m_uiCount; }
    void SetCount(std::uint32_t uiCount) { m_uiCount = uiCount; }
    std::uint32_t GetSource() const { return m_eSource; }
    void SetSource(std::uint32_t eSource) { m_eSource = eSource; }
    std::uint32_t GetExtraData() const { return m_uiExtraData; }
    void SetExtraData(std::uint32_t uiExtraData) { m_uiExtraData = uiExtraData; }
    std::uint32_t GetObjectType() const { return m_uiObjectType; }
    void SetObjectType(std::uint32_t uiObjectType) { m_uiObjectType = uiObjectType; }

    NiSharedString m_kType;
    NiSharedString m_kSemantic;
    NiSharedString m_kLabel;
    NiSharedString m_kVariable;
    NiSharedString m_kDefaultValue;
    std::uint32_t m_uiCount = 1;
    std::uint32_t m_eSource = SOURCE_NONE;
    std::uint32_t m_uiExtraData = 0;
    std::uint32_t m_uiObjectType = 0;
};

using NiMaterialResourcePtr = NiRefPtr<NiMaterialResource>;

class NiMaterialNode : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;

    NiMaterialNode();
    ~NiMaterialNode() override;

    // Slot 2.
    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    // Slots 3-5: whether the resource (by identity) is one of the node's
    // inputs or outputs, its outputs, its inputs.
    virtual bool ContainsResource(const NiMaterialResource* pkResource) const;
    virtual bool ContainsOutputResource(const NiMaterialResource* pkResource) const;
    virtual bool ContainsInputResource(const NiMaterialResource* pkResource) const;
    // Slots 6-7: a new node of the same kind; the copy shares no resource
    // with its source.
    virtual NiMaterialNode* Clone() const;
    virtual void CopyMembers(const NiMaterialNode& kSource);

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }
    const NiSharedString& GetType() const { return m_kType; }
    void SetType(const NiSharedString& kType) { m_kType = kType; }

    void AddInputResource(NiMaterialResource* pkResource) { m_kInputs.Add(pkResource); }
    void AddOutputResource(NiMaterialResource* pkResource) { m_kOutputs.Add(pkResource); }
    std::uint16_t GetInputResourceCount() const { return m_kInputs.GetSize(); }
    std::uint16_t GetOutputResourceCount() const { return m_kOutputs.GetSize(); }
    NiMaterialResource* GetInputResource(std::uint16_t usIndex) const { return m_kInputs.GetAt(usIndex); }
    NiMaterialResource* GetOutputResource(std::uint16_t usIndex) const { return m_kOutputs.GetAt(usIndex); }

    // The first non-null resource with that variable-name handle, else null.
    NiMaterialResource* FindInputByVariable(const NiSharedString& kVariable) const;
    NiMaterialResource* FindOutputByVariable(const NiSharedString& kVariable) const;

    // A new input with the four texts (count 1, the numbers 0).
    NiMaterialResource* AddInput(const NiSharedString& kType, const NiSharedString& kSemantic,
                                 const NiSharedString& kLabel, const NiSharedString& kVariable);
    // The existing output of that variable name, unchanged; else a new one
    // with all eight values.
    NiMaterialResource* AddOutput(const NiSharedString& kType, const NiSharedString& kSemantic,
                                  const NiSharedString& kLabel, const NiSharedString& kVariable,
                                  std::uint32_t uiCount = 1, std::uint32_t eSource = 0,
                                  std::uint32_t uiObjectType = 0, std::uint32_t uiExtraData = 0);
    // A new literal output (source constant) of the type and value text.
    NiMaterialResource* AddConstantOutput(const NiSharedString& kType, const NiSharedString& kDefaultValue);

protected:
    NiSharedString m_kType;
    NiSharedString m_kName;
    NiTObjectArray<NiMaterialResource> m_kInputs;
    NiTObjectArray<NiMaterialResource> m_kOutputs;
};

using NiMaterialNodePtr = NiRefPtr<NiMaterialNode>;

// Supplies values: the program's vertex inputs (role "Vertex"), its uniforms
// ("Uniform") or its literal constants ("Static").
class NiMaterialResourceProducerNode : public NiMaterialNode {
    NiDeclareRTTI;

public:
    NiMaterialResourceProducerNode() = default;
    NiMaterialResourceProducerNode(const NiSharedString& kName, const NiSharedString& kRole);

    NiMaterialNode* Clone() const override;
    void CopyMembers(const NiMaterialNode& kSource) override;

    const NiSharedString& GetRole() const { return m_kRole; }
    void SetRole(const NiSharedString& kRole) { m_kRole = kRole; }

private:
    NiSharedString m_kRole;
};

// Takes the program's outputs (its inputs are the outputs), e.g. a node
// ("VertexOut", "Vertex").
class NiMaterialResourceConsumerNode : public NiMaterialNode {
    NiDeclareRTTI;

public:
    NiMaterialResourceConsumerNode() = default;
    NiMaterialResourceConsumerNode(const NiSharedString& kName, const NiSharedString& kRole);

    NiMaterialNode* Clone() const override;
    void CopyMembers(const NiMaterialNode& kSource) override;

    const NiSharedString& GetRole() const { return m_kRole; }
    void SetRole(const NiSharedString& kRole) { m_kRole = kRole; }

private:
    NiSharedString m_kRole;
};

// The body of a fragment in one language, platform and target. One text may
// list several values, since blocks are matched by substring.
class NiFragmentCodeBlock : public NiRefObject {
public:
    NiFragmentCodeBlock();

    const NiSharedString& GetLanguage() const { return m_kLanguage; }
    void SetLanguage(const NiSharedString& kLanguage) { m_kLanguage = kLanguage; }
    const NiSharedString& GetPlatform() const { return m_kPlatform; }
    void SetPlatform(const NiSharedString& kPlatform) { m_kPlatform = kPlatform; }
    const NiSharedString& GetTarget() const { return m_kTarget; }
    void SetTarget(const NiSharedString& kTarget) { m_kTarget = kTarget; }
    const NiString& GetText() const { return m_kText; }
    void SetText(const char* pcText) { m_kText = pcText; }

private:
    NiSharedString m_kLanguage;
    NiSharedString m_kPlatform;
    NiSharedString m_kTarget;
    NiString m_kText;
};

using NiFragmentCodeBlockPtr = NiRefPtr<NiFragmentCodeBlock>;

// A small HLSL function: its parameters are the node's inputs, then its
// outputs.
class NiMaterialFragmentNode : public NiMaterialNode {
    NiDeclareRTTI;

public:
    NiMaterialFragmentNode();

    // The copy shares the code blocks and takes over the description.
    NiMaterialNode* Clone() const override;
    void CopyMembers(const NiMaterialNode& kSource) override;

    void AddCodeBlock(NiFragmentCodeBlock* pkBlock) { m_kCodeBlocks.Add(pkBlock); }
    std::uint16_t GetCodeBlockCount() const { return m_kCodeBlocks.GetSize(); }
    NiFragmentCodeBlock* GetCodeBlock(std::uint16_t usIndex) const { return m_kCodeBlocks.GetAt(usIndex); }
    const NiString& GetDescription() const { return m_kDescription; }
    void SetDescription(const char* pcText) { m_kDescription = pcText; }

    // For each target of the list in order (best first), the first block (in
    // block order) whose platform, language and target texts contain the
    // platform, the language and that target; null when none matches.
    static NiFragmentCodeBlock* FindCodeBlock(const NiMaterialFragmentNode* pkNode,
                                              const NiSharedString& kLanguage,
                                              const NiSharedString& kPlatform,
                                              const NiSharedStringArray& kTargets);

private:
    NiTObjectArray<NiFragmentCodeBlock> m_kCodeBlocks;
    NiString m_kDescription;
};

using NiMaterialFragmentNodePtr = NiRefPtr<NiMaterialFragmentNode>;

// One edge of a shade tree: an output resource of one node feeds an input
// resource of another. The variable is the name the program writer gives the
// value that flows along the link.
class NiMaterialResourceLink : public NiRefObject {
public:
    NiMaterialResourceLink() = default;
    NiMaterialResourceLink(NiMaterialResource* pkSource, NiMaterialNode* pkSourceNode,
                           NiMaterialResource* pkDestination, NiMaterialNode* pkDestinationNode);
    ~NiMaterialResourceLink() override;

    NiMaterialResource* GetSource() const { return m_spSource; }
    NiMaterialResource* GetDestination() const { return m_spDestination; }
    NiMaterialNode* GetSourceNode() const { return m_spSourceNode; }
    NiMaterialNode* GetDestinationNode() const { return m_spDestinationNode; }
    const NiSharedString& GetVariable() const { return m_kVariable; }
    void SetVariable(const NiSharedString& kVariable) { m_kVariable = kVariable; }

private:
    NiMaterialResourcePtr m_spSource;
    NiMaterialResourcePtr m_spDestination;
    NiMaterialNodePtr m_spSourceNode;
    NiMaterialNodePtr m_spDestinationNode;
    NiSharedString m_kVariable;
};

using NiMaterialResourceLinkPtr = NiRefPtr<NiMaterialResourceLink>;

// Fragment nodes by name, filled by the generated fragment libraries at
// start-up. The version enters the generator version of every program built
// from the library.
class NiMaterialFragmentLibrary : public NiRefObject {
public:
    NiMaterialFragmentLibrary();
    explicit NiMaterialFragmentLibrary(std::uint16_t usVersion);

    void AddNode(NiMaterialFragmentNode* pkNode) { m_kNodes.Add(pkNode); }
    std::uint16_t GetNodeCount() const { return m_kNodes.GetSize(); }
    NiMaterialFragmentNode* GetNode(std::uint16_t usIndex) const { return m_kNodes.GetAt(usIndex); }
    std::uint16_t GetVersion() const { return m_usVersion; }

    // A copy (Clone) of the first node whose name handle equals the name;
    // null when none.
    NiMaterialNode* GetFragment(const NiSharedString& kName) const;

private:
    NiTObjectArray<NiMaterialFragmentNode> m_kNodes;
    std::uint16_t m_usVersion = 1;
};

using NiMaterialFragmentLibraryPtr = NiRefPtr<NiMaterialFragmentLibrary>;
