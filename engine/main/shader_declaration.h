// The vertex layout that a geometry's shader wants: per vertex stream, an
// array of entries, each binding an engine vertex input with a data type to
// a usage name and usage index. The renderer makes the concrete kind. The
// materials describe the inputs they need as lists of the same entries; the
// geometry's declaration is built from those lists.
#pragma once

#include "engine/main/object.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class NiGeometry;

// One entry of a declaration or of a vertex-input list. A new entry is
// unused: {0, no input, type 17, "POSITION", 0, 0}.
struct NiShaderDeclarationEntry {
    NiShaderDeclarationEntry();

    std::uint32_t m_uiStream = 0;
    std::uint32_t m_uiInput;
    std::uint32_t m_uiType;
    NiSharedString m_kUsage;
    std::uint32_t m_uiUsageIndex = 0;
    std::uint32_t m_uiExtraData = 0;
};

class NiShaderDeclaration : public NiObject {
    NiDeclareRTTI;

public:
    using ShaderRegisterEntry = NiShaderDeclarationEntry;

    // Engine vertex inputs.
    enum VertexInput : std::uint32_t {
        INPUT_POSITION = 0,
        INPUT_BLENDWEIGHTS = 1,
        INPUT_BLENDINDICES = 2,
        INPUT_NORMAL = 3,
        INPUT_COLOR = 4,
        INPUT_TEXCOORD0 = 5,
        INPUT_TANGENT = 13,
        INPUT_BINORMAL = 14,
        INPUT_UNUSED = 0xFFFFFFFFu,
    };
    // Data types the builder uses.
    enum DataType : std::uint32_t {
        TYPE_FLOAT2 = 1,
        TYPE_FLOAT3 = 2,
        TYPE_COLOR = 4,
        TYPE_UBYTE4 = 5,
        TYPE_UNUSED = 17,
    };
    static constexpr std::uint32_t USAGE_COUNT = 14;
    // Usage codes by name table index.
    enum Usage : std::uint32_t {
        USAGE_POSITION = 0,
        USAGE_BLENDWEIGHT = 1,
        USAGE_BLENDINDICES = 2,
        USAGE_NORMAL = 3,
        USAGE_TEXCOORD = 5,
        USAGE_TANGENT = 6,
        USAGE_BINORMAL = 7,
        USAGE_COLOR = 10,
    };
    // A vertex-input list ends at an entry with one of these usage indices;
    // the second also asks for the geometry's default inputs.
    static constexpr std::uint32_t END_OF_LIST = 0xFFFFFFFFu;
    static constexpr std::uint32_t END_OF_LIST_WANT_DEFAULTS = 0xFFFFFFFEu;
    // Inputs a geometry's declaration collects at most; a vertex-input list
    // has room for one more (its end).
    static constexpr std::uint32_t MAX_VERTEX_INPUTS = 16;
    static constexpr std::uint32_t VERTEX_INPUT_LIST_SIZE = MAX_VERTEX_INPUTS + 1;

    // The entries of one stream.
    struct ShaderRegisterStream {
        // Highest entry index set plus one.
        std::uint32_t m_uiEntryCount = 0;
        ShaderRegisterEntry* m_pkEntries = nullptr;
        std::uint32_t m_uiStride = 0;
        std::uint32_t m_uiReserved = 0;
    };

    // Every stream gets room for uiMaxEntryCount entries.
    NiShaderDeclaration(std::uint32_t uiMaxEntryCount, std::uint32_t uiStreamCount);
    ~NiShaderDeclaration() override;

    // The input's usage (table below the input codes); false past input 14.
    virtual bool SetEntry(std::uint32_t uiEntry, std::uint32_t uiInput, std::uint32_t uiType,
                          std::uint32_t uiStream = 0);
    // False outside the bounds; an entry that already holds the five values
    // is not flagged as changed; blend weights are always of type 2.
    virtual bool SetEntry(std::uint32_t uiStream, std::uint32_t uiEntry, std::uint32_t uiInput,
                          std::uint32_t uiType, const NiSharedString& kUsage, std::uint32_t uiUsageIndex,
                          std::uint32_t uiExtraData);
    virtual bool RemoveEntry(std::uint32_t uiEntry, std::uint32_t uiStream = 0);
    virtual void FlagAsChanged() { m_bModified = true; }

    bool IsModified() const { return m_bModified; }
    void ClearModified() { m_bModified = false; }
    std::uint32_t GetStreamCount() const { return m_uiStreamCount; }
    std::uint32_t GetMaxEntryCount() const { return m_uiMaxEntryCount; }
    // Null past the stream count.
    ShaderRegisterStream* GetStream(std::uint32_t uiStream) const;

    // The usage names by code ("POSITION" ... "SAMPLE"); they live from the
    // engine library's start-up to its shut-down (null outside, and past
    // the table).
    static void CreateUsageNames();
    static void DestroyUsageNames();
    static const NiSharedString& GetUsageName(std::uint32_t uiUsage);
    // The usage and usage index of an engine input; false past input 14.
    static bool GetInputUsage(std::uint32_t uiInput, NiSharedString& kUsage, std::uint32_t& uiUsageIndex);

    // The geometry's own inputs: position, skin weights and indices, normal,
    // colour, texture sets, binormal and tangent; ended by END_OF_LIST.
    // pkList must hold VERTEX_INPUT_LIST_SIZE entries.
    static void GetDefaultVertexInputs(const NiGeometry* pkGeometry, ShaderRegisterEntry* pkList);
    // Appends the list's entries whose usage and usage index are not yet
    // collected. An empty list gives true; false when the collection is full
    // (MAX_VERTEX_INPUTS) before the list's end. At most
    // VERTEX_INPUT_LIST_SIZE entries of the list are read.
    static bool MergeVertexInputs(const ShaderRegisterEntry* pkList, ShaderRegisterEntry* pkCollected,
                                  std::uint32_t& uiCollected);
    // Builds the geometry's declaration from the inputs its materials ask
    // for (the renderer's default material when none asks) and makes it the
    // geometry's; false when there is no geometry, no renderer, nothing to
    // declare or the renderer makes no declaration.
    static bool CreateGeometryDeclaration(NiGeometry* pkGeometry);

protected:
    std::uint32_t m_uiMaxEntryCount = 0;
    std::uint32_t m_uiStreamCount = 0;
    ShaderRegisterStream* m_pkStreams = nullptr;
    bool m_bModified = false;
};

using NiShaderDeclarationPtr = NiRefPtr<NiShaderDeclaration>;
