// The pieces of a generated material's shader graph: resources (the typed
// inputs and outputs of nodes), material nodes (fragments of shader code and
// resource producers and consumers), links between node resources, the graph
// itself and the libraries of fragment nodes.
#pragma once

#include "engine/main/ni_string.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"
#include "engine/main/shared_string.h"
#include "engine/main/tarray.h"

#include <cstdint>

// One input or output of a node. Links find a resource by its variable name.
class NiMaterialResource : public NiRefObject {
public:
    NiMaterialResource() = default;

    NiSharedString m_kType;
    NiSharedString m_kSemantic;
    NiSharedString m_kLabel;
    NiSharedString m_kVariable;
    NiSharedString m_kDefaultValue;
    std::uint32_t m_uiCount = 1;
    std::uint32_t m_uiSource = 0;
    std::uint32_t m_uiExtraData = 0;
    std::uint32_t m_uiFlags = 0;
};

using NiMaterialResourcePtr = NiRefPtr<NiMaterialResource>;

class NiMaterialNode : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;

    NiMaterialNode();
    ~NiMaterialNode() override;

    // Slot 2.
    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    // Slots 3-4: the input / output resource of a variable name (null when
    // there is none).
    virtual NiMaterialResource* GetInputResourceByVariableName(const NiSharedString& kVariable);
    virtual NiMaterialResource* GetOutputResourceByVariableName(const NiSharedString& kVariable);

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

protected:
    NiSharedString m_kName;
    NiSharedString m_kType;
    NiTObjectArray<NiMaterialResource> m_kInputs;
    NiTObjectArray<NiMaterialResource> m_kOutputs;
};

using NiMaterialNodePtr = NiRefPtr<NiMaterialNode>;

// A node that supplies a value (a vertex input, a constant, ...).
class NiMaterialResourceProducerNode : public NiMaterialNode {
    NiDeclareRTTI;

public:
    const NiSharedString& GetTarget() const { return m_kTarget; }
    void SetTarget(const NiSharedString& kTarget) { m_kTarget = kTarget; }

private:
    NiSharedString m_kTarget;
};

// A node that takes a value (a program output, ...).
class NiMaterialResourceConsumerNode : public NiMaterialNode {
    NiDeclareRTTI;

public:
    const NiSharedString& GetTarget() const { return m_kTarget; }
    void SetTarget(const NiSharedString& kTarget) { m_kTarget = kTarget; }

private:
    NiSharedString m_kTarget;
};

// A block of shader code for one target.
class NiMaterialFragmentCode : public NiRefObject {
public:
    NiMaterialFragmentCode() = default;

    NiSharedString m_kTarget;
    NiSharedString m_kPlatform;
    NiSharedString m_kEntryPoint;
    NiString m_kCode;
};

using NiMaterialFragmentCodePtr = NiRefPtr<NiMaterialFragmentCode>;

// A piece of shader code with its inputs and outputs.
class NiMaterialFragmentNode : public NiMaterialNode {
    NiDeclareRTTI;

public:
    NiMaterialFragmentNode();

    void AddCodeBlock(NiMaterialFragmentCode* pkCode) { m_kCodeBlocks.Add(pkCode); }
    std::uint16_t GetCodeBlockCount() const { return m_kCodeBlocks.GetSize(); }
    NiMaterialFragmentCode* GetCodeBlock(std::uint16_t usIndex) const { return m_kCodeBlocks.GetAt(usIndex); }
    const NiString& GetCode() const { return m_kCode; }
    void SetCode(const char* pcCode) { m_kCode = pcCode ? pcCode : ""; }

private:
    NiTObjectArray<NiMaterialFragmentCode> m_kCodeBlocks;
    NiString m_kCode;
};

// Joins an output resource of one node to an input resource of another.
class NiMaterialNodeLink : public NiRefObject {
public:
    NiMaterialNodeLink(NiMaterialResource* pkSourceResource, NiMaterialNode* pkSourceNode,
                       NiMaterialResource* pkDestResource, NiMaterialNode* pkDestNode);
    ~NiMaterialNodeLink() override;

    NiMaterialResource* GetSourceResource() const { return m_spSourceResource; }
    NiMaterialResource* GetDestResource() const { return m_spDestResource; }
    NiMaterialNode* GetSourceNode() const { return m_spSourceNode; }
    NiMaterialNode* GetDestNode() const { return m_spDestNode; }
    const NiSharedString* GetLabel() const { return &m_kLabel; }
    void SetLabel(const NiSharedString& kLabel) { m_kLabel = kLabel; }

private:
    NiMaterialResourcePtr m_spSourceResource;
    NiMaterialResourcePtr m_spDestResource;
    NiMaterialNodePtr m_spSourceNode;
    NiMaterialNodePtr m_spDestNode;
    NiSharedString m_kLabel;
};

using NiMaterialNodeLinkPtr = NiRefPtr<NiMaterialNodeLink>;

// The nodes and links of one program, turned into program text by the
// generator.
class NiMaterialShaderGraph : public NiRefObject {
public:
    NiMaterialShaderGraph();
    ~NiMaterialShaderGraph() override;

    void AddNode(NiMaterialNode* pkNode) { m_kNodes.Add(pkNode); }
    void AddLink(NiMaterialNodeLink* pkLink) { m_kLinks.Add(pkLink); }
    std::uint16_t GetNodeCount() const { return m_kNodes.GetSize(); }
    std::uint16_t GetLinkCount() const { return m_kLinks.GetSize(); }
    NiMaterialNode* GetNode(std::uint16_t usIndex) const { return m_kNodes.GetAt(usIndex); }
    NiMaterialNodeLink* GetLink(std::uint16_t usIndex) const { return m_kLinks.GetAt(usIndex); }

    const NiString& GetDescription() const { return m_kDescription; }
    void SetDescription(const char* pcText) { m_kDescription = pcText ? pcText : ""; }
    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }
    NiRefObject* GetTarget() const { return m_spTarget; }
    void SetTarget(NiRefObject* pkTarget) { m_spTarget = pkTarget; }

private:
    // Released in the opposite order: target, name, description, links, nodes.
    NiTObjectArray<NiMaterialNode> m_kNodes;
    NiTObjectArray<NiMaterialNodeLink> m_kLinks;
    NiString m_kDescription;
    NiSharedString m_kName;
    NiRefPtr<NiRefObject> m_spTarget;
};

using NiMaterialShaderGraphPtr = NiRefPtr<NiMaterialShaderGraph>;

// A library of fragment nodes that materials draw on.
class NiMaterialNodeLibrary : public NiRefObject {
public:
    NiMaterialNodeLibrary();

    void AddNode(NiMaterialNode* pkNode) { m_kNodes.Add(pkNode); }
    std::uint16_t GetNodeCount() const { return m_kNodes.GetSize(); }
    NiMaterialNode* GetNode(std::uint16_t usIndex) const { return m_kNodes.GetAt(usIndex); }
    // The first node of a name (by text), null when none.
    NiMaterialNode* GetNodeByName(const char* pcName) const;
    std::uint16_t GetVersion() const { return m_usVersion; }

private:
    NiTObjectArray<NiMaterialNode> m_kNodes;
    std::uint16_t m_usVersion = 1;
};

using NiMaterialNodeLibraryPtr = NiRefPtr<NiMaterialNodeLibrary>;
