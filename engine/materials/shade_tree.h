// The shade tree of one generated program: its nodes (producers of vertex
// inputs, uniforms and constants; fragment calls; the consumer of the
// outputs) and the links between their resources. Evaluate writes the
// program's HLSL text and hands it to the program cache, which compiles it.
#pragma once

#include "engine/main/ni_string.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"
#include "engine/main/tarray.h"
#include "engine/materials/gpu_program_cache.h"
#include "engine/materials/material_nodes.h"

#include <cstdint>

class NiShadeTree : public NiRefObject {
public:
    // Holds the cache and takes its platform name.
    explicit NiShadeTree(NiGPUProgramCache* pkProgramCache);
    ~NiShadeTree() override;

    // Slot 2: the program's text compiled by the cache (null for a tree
    // without links, a cycle, a fragment without a matching code block or a
    // failed compile). kUniforms receives the uniforms the program uses.
    virtual NiGPUProgram* Evaluate(const char* pcProgramName, const void* pvUnused,
                                   NiMaterialResourceArray& kUniforms);
    // Slot 3: removes every node and link.
    virtual void Reset();
    // Slot 4: the same handle, or a wider float vector feeding a narrower one.
    virtual bool CanConvert(const NiSharedString& kSourceType, const NiSharedString& kDestinationType) const;
    // Slot 5: both resources present and their types convertible.
    virtual bool CanLink(const NiMaterialResourceLink* pkLink) const;

    // The program text and the uniforms it declares, without compiling; false
    // where Evaluate gives null before compiling.
    bool WriteProgramText(NiMaterialResourceArray& kUniforms, NiString& kText);

    void AddNode(NiMaterialNode* pkNode) { m_kNodes.Add(pkNode); }
    // False (nothing added) when CanLink refuses the link.
    bool AddLink(NiMaterialResourceLink* pkLink);
    void SetDescription(const NiString& kDescription) { m_kDescription = kDescription; }
    const NiString& GetDescription() const { return m_kDescription; }
    std::uint16_t GetNodeCount() const { return m_kNodes.GetSize(); }
    std::uint16_t GetLinkCount() const { return m_kLinks.GetSize(); }
    NiMaterialNode* GetNode(std::uint16_t usIndex) const { return m_kNodes.GetAt(usIndex); }
    NiMaterialResourceLink* GetLink(std::uint16_t usIndex) const { return m_kLinks.GetAt(usIndex); }
    NiGPUProgramCache* GetProgramCache() const { return m_spProgramCache; }
    const NiSharedString& GetPlatform() const { return m_kPlatform; }

    NiMaterialNode* FindNodeByName(const NiSharedString& kName) const;
    // The first node whose ContainsResource is true.
    NiMaterialNode* FindNodeOwning(const NiMaterialResource* pkResource) const;
    // The n-th link (from 0, in link order) from / to the resource.
    NiMaterialResourceLink* FindLinkFromSource(const NiMaterialResource* pkResource,
                                               std::uint32_t uiN) const {
        return FindLink(pkResource, uiN, true);
    }
    NiMaterialResourceLink* FindLinkToDestination(const NiMaterialResource* pkResource,
                                                  std::uint32_t uiN) const {
        return FindLink(pkResource, uiN, false);
    }
    // Names the links from the resource (without bForce only those without a
    // name yet) / to the resource (always).
    void SetLinkVariableFromSource(const NiMaterialResource* pkResource, const NiSharedString& kName,
                                   bool bForce);
    void SetLinkVariableToDestination(const NiMaterialResource* pkResource, const NiSharedString& kName);

    bool Connect(NiMaterialResource* pkSource, NiMaterialResource* pkDestination);
    bool ConnectOutputByName(NiMaterialNode* pkSourceNode, const NiSharedString& kSourceVariable,
                             NiMaterialResource* pkDestination);
    bool ConnectToInputByName(NiMaterialResource* pkSource, NiMaterialNode* pkDestinationNode,
                              const NiSharedString& kDestinationVariable);
    bool ConnectByNames(NiMaterialNode* pkSourceNode, const NiSharedString& kSourceVariable,
                        NiMaterialNode* pkDestinationNode, const NiSharedString& kDestinationVariable);

    // Pieces of the program text.
    static NiString WriteDeclaration(const NiMaterialResource* pkResource);
    NiString WriteStructMembers(const NiMaterialResourceArray& kResources) const;
    NiString WriteFunction(const NiMaterialFragmentNode* pkNode, const NiFragmentCodeBlock* pkBlock) const;
    NiString WriteCall(const NiMaterialFragmentNode* pkNode, std::uint32_t uiCallIndex);
    NiString WriteOutputAssignments(const NiMaterialResourceConsumerNode* pkNode) const;
    NiString GetVariableFor(const NiMaterialResource* pkResource, const NiMaterialNode* pkNode,
                            bool bInput) const;

private:
    NiMaterialResourceLink* FindLink(const NiMaterialResource* pkResource, std::uint32_t uiN,
                                     bool bFromSource) const;
    bool LinkResources(NiMaterialResource* pkSource, NiMaterialNode* pkSourceNode,
                       NiMaterialResource* pkDestination, NiMaterialNode* pkDestinationNode);
    // The nodes in link order; false when a cycle keeps nodes pending.
    bool OrderNodes(NiTObjectArray<NiMaterialNode>& kOrdered) const;

    NiTObjectArray<NiMaterialNode> m_kNodes;
    NiTObjectArray<NiMaterialResourceLink> m_kLinks;
    NiString m_kDescription;
    NiSharedString m_kPlatform;
    NiGPUProgramCachePtr m_spProgramCache;
};

using NiShadeTreePtr = NiRefPtr<NiShadeTree>;
