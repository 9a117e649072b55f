#include "engine/main/shader_declaration.h"

#include "engine/main/geometry.h"
#include "engine/main/geometry_data.h"
#include "engine/main/material.h"
#include "engine/main/renderer.h"
#include "engine/main/skin_instance.h"
#include "engine/main/skin_partition.h"

#include <new>

NiImplementRTTI(NiShaderDeclaration, NiObject);

namespace shader_declaration_detail {

const char* const g_apcUsageTexts[NiShaderDeclaration::USAGE_COUNT] = {
    "POSITION", "BLENDWEIGHT", "BLENDINDICES", "NORMAL", "PSIZE", "TEXCOORD", "TANGENT",
    "BINORMAL", "TESSFACTOR",  "POSITIONT",    "COLOR",  "FOG",   "DEPTH",    "SAMPLE",
};

NiSharedString g_akUsageNames[NiShaderDeclaration::USAGE_COUNT];
const NiSharedString g_kNoUsage;

// Usage code by engine input 0-14.
const std::uint32_t g_auiInputUsage[15] = {
    NiShaderDeclaration::USAGE_POSITION,     NiShaderDeclaration::USAGE_BLENDWEIGHT,
    NiShaderDeclaration::USAGE_BLENDINDICES, NiShaderDeclaration::USAGE_NORMAL,
    NiShaderDeclaration::USAGE_COLOR,        NiShaderDeclaration::USAGE_TEXCOORD,
    NiShaderDeclaration::USAGE_TEXCOORD,     NiShaderDeclaration::USAGE_TEXCOORD,
    NiShaderDeclaration::USAGE_TEXCOORD,     NiShaderDeclaration::USAGE_TEXCOORD,
    NiShaderDeclaration::USAGE_TEXCOORD,     NiShaderDeclaration::USAGE_TEXCOORD,
    NiShaderDeclaration::USAGE_TEXCOORD,     NiShaderDeclaration::USAGE_TANGENT,
    NiShaderDeclaration::USAGE_BINORMAL,
};

constexpr std::uint32_t NO_MATERIAL = 0xFFFFFFFFu;

void Append(NiShaderDeclarationEntry* pkList, std::uint32_t& uiCount, std::uint32_t uiInput,
            std::uint32_t uiType) {
    NiShaderDeclarationEntry& kEntry = pkList[uiCount++];
    kEntry = NiShaderDeclarationEntry();
    kEntry.m_uiInput = uiInput;
    kEntry.m_uiType = uiType;
    NiShaderDeclaration::GetInputUsage(uiInput, kEntry.m_kUsage, kEntry.m_uiUsageIndex);
}

// Collects one material instance's inputs; bWantDefaults when it asks for
// the geometry's own.
void CollectFrom(NiGeometry* pkGeometry, NiMaterialInstance* pkInstance,
                 NiShaderDeclarationEntry* pkCollected, std::uint32_t& uiCollected, bool& bWantDefaults) {
    NiMaterial* pkMaterial = pkInstance ? pkInstance->GetMaterial() : nullptr;
    if (!pkMaterial) {
        return;
    }
    NiShaderDeclarationEntry akList[NiShaderDeclaration::VERTEX_INPUT_LIST_SIZE];
    akList[0].m_uiUsageIndex = NiShaderDeclaration::END_OF_LIST;
    if (pkMaterial->GetVertexInputSemantics(pkGeometry, pkInstance->GetMaterialExtraData(), akList)) {
        NiShaderDeclaration::MergeVertexInputs(akList, pkCollected, uiCollected);
    } else if (akList[0].m_uiUsageIndex == NiShaderDeclaration::END_OF_LIST_WANT_DEFAULTS) {
        bWantDefaults = true;
    }
}

}  // namespace shader_declaration_detail

namespace sdd = shader_declaration_detail;

NiShaderDeclarationEntry::NiShaderDeclarationEntry()
    : m_uiInput(NiShaderDeclaration::INPUT_UNUSED),
      m_uiType(NiShaderDeclaration::TYPE_UNUSED),
      m_kUsage(NiShaderDeclaration::GetUsageName(NiShaderDeclaration::USAGE_POSITION)) {}

NiShaderDeclaration::NiShaderDeclaration(std::uint32_t uiMaxEntryCount, std::uint32_t uiStreamCount)
    : m_uiMaxEntryCount(uiMaxEntryCount), m_uiStreamCount(uiStreamCount) {
    if (m_uiStreamCount) {
        m_pkStreams = new ShaderRegisterStream[m_uiStreamCount];
        for (std::uint32_t i = 0; i < m_uiStreamCount; ++i) {
            m_pkStreams[i].m_pkEntries =
                m_uiMaxEntryCount ? new ShaderRegisterEntry[m_uiMaxEntryCount] : nullptr;
        }
    }
}

NiShaderDeclaration::~NiShaderDeclaration() {
    for (std::uint32_t i = 0; i < m_uiStreamCount; ++i) {
        delete[] m_pkStreams[i].m_pkEntries;
    }
    delete[] m_pkStreams;
}

NiShaderDeclaration::ShaderRegisterStream* NiShaderDeclaration::GetStream(std::uint32_t uiStream) const {
    return uiStream < m_uiStreamCount ? &m_pkStreams[uiStream] : nullptr;
}

void NiShaderDeclaration::CreateUsageNames() {
    for (std::uint32_t i = 0; i < USAGE_COUNT; ++i) {
        sdd::g_akUsageNames[i] = sdd::g_apcUsageTexts[i];
    }
}

void NiShaderDeclaration::DestroyUsageNames() {
    for (NiSharedString& kName : sdd::g_akUsageNames) {
        kName = NiSharedString();
    }
}

const NiSharedString& NiShaderDeclaration::GetUsageName(std::uint32_t uiUsage) {
    return uiUsage < USAGE_COUNT ? sdd::g_akUsageNames[uiUsage] : sdd::g_kNoUsage;
}

bool NiShaderDeclaration::GetInputUsage(std::uint32_t uiInput, NiSharedString& kUsage,
                                        std::uint32_t& uiUsageIndex) {
    if (uiInput > INPUT_BINORMAL) {
        return false;
    }
    kUsage = GetUsageName(sdd::g_auiInputUsage[uiInput]);
    uiUsageIndex = (uiInput >= INPUT_TEXCOORD0 && uiInput < INPUT_TANGENT) ? uiInput - INPUT_TEXCOORD0 : 0;
    return true;
}

bool NiShaderDeclaration::SetEntry(std::uint32_t uiEntry, std::uint32_t uiInput, std::uint32_t uiType,
                                   std::uint32_t uiStream) {
    NiSharedString kUsage;
    std::uint32_t uiUsageIndex = 0;
    if (!GetInputUsage(uiInput, kUsage, uiUsageIndex)) {
        return false;
    }
    return SetEntry(uiStream, uiEntry, uiInput, uiType, kUsage, uiUsageIndex, 0);
}

bool NiShaderDeclaration::SetEntry(std::uint32_t uiStream, std::uint32_t uiEntry, std::uint32_t uiInput,
                                   std::uint32_t uiType, const NiSharedString& kUsage,
                                   std::uint32_t uiUsageIndex, std::uint32_t uiExtraData) {
    if (uiEntry >= m_uiMaxEntryCount || uiStream >= m_uiStreamCount) {
        return false;
    }
    ShaderRegisterStream& kStream = m_pkStreams[uiStream];
    ShaderRegisterEntry& kEntry = kStream.m_pkEntries[uiEntry];
    if (kEntry.m_uiInput == uiInput && kEntry.m_uiType == uiType && kEntry.m_kUsage == kUsage &&
        kEntry.m_uiUsageIndex == uiUsageIndex && kEntry.m_uiExtraData == uiExtraData) {
        return true;
    }
    kEntry.m_uiStream = uiStream;
    kEntry.m_uiInput = uiInput;
    kEntry.m_uiType = uiInput == INPUT_BLENDWEIGHTS ? static_cast<std::uint32_t>(TYPE_FLOAT3) : uiType;
    kEntry.m_kUsage = kUsage;
    kEntry.m_uiUsageIndex = uiUsageIndex;
    kEntry.m_uiExtraData = uiExtraData;
    if (kStream.m_uiEntryCount < uiEntry + 1) {
        kStream.m_uiEntryCount = uiEntry + 1;
    }
    FlagAsChanged();
    return true;
}

bool NiShaderDeclaration::RemoveEntry(std::uint32_t uiEntry, std::uint32_t uiStream) {
    if (uiEntry >= m_uiMaxEntryCount || uiStream >= m_uiStreamCount) {
        return false;
    }
    ShaderRegisterEntry& kEntry = m_pkStreams[uiStream].m_pkEntries[uiEntry];
    kEntry.m_uiInput = INPUT_UNUSED;
    kEntry.m_uiType = TYPE_UNUSED;
    FlagAsChanged();
    return true;
}

void NiShaderDeclaration::GetDefaultVertexInputs(const NiGeometry* pkGeometry, ShaderRegisterEntry* pkList) {
    std::uint32_t uiCount = 0;
    sdd::Append(pkList, uiCount, INPUT_POSITION, TYPE_FLOAT3);
    const NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    const NiSkinInstance* pkSkin = pkGeometry ? pkGeometry->GetSkinInstance() : nullptr;
    const NiSkinPartition* pkPartition = pkSkin ? pkSkin->GetSkinPartition() : nullptr;
    if (pkPartition) {
        sdd::Append(pkList, uiCount, INPUT_BLENDWEIGHTS, TYPE_FLOAT3);
        if (pkPartition->GetPartitionCount() > 0 && pkPartition->GetPartitions() &&
            pkPartition->GetPartitions()[0].m_pucBonePalette) {
            sdd::Append(pkList, uiCount, INPUT_BLENDINDICES, TYPE_UBYTE4);
        }
    }
    if (pkData && pkData->GetNormals()) {
        sdd::Append(pkList, uiCount, INPUT_NORMAL, TYPE_FLOAT3);
    }
    if (pkData && pkData->GetColors()) {
        sdd::Append(pkList, uiCount, INPUT_COLOR, TYPE_COLOR);
    }
    if (pkData && pkData->GetTextures()) {
        const std::uint16_t usSets = pkData->GetTextureSets() < 8 ? pkData->GetTextureSets() : 8;
        for (std::uint16_t usSet = 0; usSet < usSets; ++usSet) {
            sdd::Append(pkList, uiCount, INPUT_TEXCOORD0 + usSet, TYPE_FLOAT2);
        }
    }
    // Binormals and tangents follow the normals in the normal array.
    if (pkData && pkData->GetNormals() && pkData->GetNormalBinormalTangentMethod() != 0) {
        sdd::Append(pkList, uiCount, INPUT_BINORMAL, TYPE_FLOAT3);
        sdd::Append(pkList, uiCount, INPUT_TANGENT, TYPE_FLOAT3);
    }
    pkList[uiCount] = ShaderRegisterEntry();
    pkList[uiCount].m_uiUsageIndex = END_OF_LIST;
}

bool NiShaderDeclaration::MergeVertexInputs(const ShaderRegisterEntry* pkList,
                                            ShaderRegisterEntry* pkCollected, std::uint32_t& uiCollected) {
    if (!pkList || pkList[0].m_uiUsageIndex == END_OF_LIST) {
        return true;
    }
    for (std::uint32_t i = 0; i < VERTEX_INPUT_LIST_SIZE; ++i) {
        const ShaderRegisterEntry& kEntry = pkList[i];
        if (kEntry.m_uiUsageIndex == END_OF_LIST || kEntry.m_uiUsageIndex == END_OF_LIST_WANT_DEFAULTS) {
            return true;
        }
        bool bKnown = false;
        for (std::uint32_t j = 0; j < uiCollected && !bKnown; ++j) {
            bKnown = pkCollected[j].m_kUsage == kEntry.m_kUsage &&
                     pkCollected[j].m_uiUsageIndex == kEntry.m_uiUsageIndex;
        }
        if (bKnown) {
            continue;
        }
        if (uiCollected >= MAX_VERTEX_INPUTS) {
            return false;
        }
        pkCollected[uiCollected++] = kEntry;
    }
    // A list without its end: what fits was taken.
    return true;
}

bool NiShaderDeclaration::CreateGeometryDeclaration(NiGeometry* pkGeometry) {
    if (!pkGeometry) {
        return false;
    }
    ShaderRegisterEntry akCollected[MAX_VERTEX_INPUTS];
    std::uint32_t uiCollected = 0;
    bool bWantDefaults = false;

    const std::uint32_t uiActive = pkGeometry->GetActiveMaterialIndex();
    const std::uint32_t uiMaterials = pkGeometry->GetMaterialCount();
    if (uiActive < uiMaterials) {
        sdd::CollectFrom(pkGeometry, pkGeometry->GetMaterialInstance(uiActive), akCollected, uiCollected,
                         bWantDefaults);
    }
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer) {
        return false;
    }
    NiMaterial* pkDefault = pkRenderer->GetDefaultMaterial();
    std::uint32_t uiDefault = sdd::NO_MATERIAL;
    for (std::uint32_t i = 0; i < uiMaterials; ++i) {
        NiMaterialInstance* pkInstance = pkGeometry->GetMaterialInstance(i);
        if (pkDefault && pkInstance->GetMaterial() == pkDefault) {
            uiDefault = i;
        } else if (i != uiActive) {
            sdd::CollectFrom(pkGeometry, pkInstance, akCollected, uiCollected, bWantDefaults);
        }
    }
    if (uiCollected == 0) {
        if (uiDefault == sdd::NO_MATERIAL && pkGeometry->ApplyMaterial(pkDefault)) {
            uiDefault = pkGeometry->GetMaterialCount() - 1;
        }
        if (uiDefault != sdd::NO_MATERIAL && uiDefault < pkGeometry->GetMaterialCount()) {
            sdd::CollectFrom(pkGeometry, pkGeometry->GetMaterialInstance(uiDefault), akCollected, uiCollected,
                             bWantDefaults);
        }
    }
    if (bWantDefaults) {
        ShaderRegisterEntry akDefaults[VERTEX_INPUT_LIST_SIZE];
        GetDefaultVertexInputs(pkGeometry, akDefaults);
        MergeVertexInputs(akDefaults, akCollected, uiCollected);
    }
    if (uiCollected == 0) {
        return false;
    }

    std::uint32_t uiStreams = 0;
    for (std::uint32_t i = 0; i < uiCollected; ++i) {
        if (akCollected[i].m_uiStream + 1 > uiStreams) {
            uiStreams = akCollected[i].m_uiStream + 1;
        }
    }
    // Entries name their stream: a stream number past the collected entries
    // cannot be a real one.
    if (uiStreams > MAX_VERTEX_INPUTS) {
        return false;
    }
    std::uint32_t auiPerStream[MAX_VERTEX_INPUTS] = {};
    std::uint32_t uiMaxEntries = 0;
    for (std::uint32_t i = 0; i < uiCollected; ++i) {
        const std::uint32_t uiCount = ++auiPerStream[akCollected[i].m_uiStream];
        uiMaxEntries = uiCount > uiMaxEntries ? uiCount : uiMaxEntries;
    }
    NiShaderDeclarationPtr spDeclaration = pkRenderer->CreateShaderDeclaration(uiMaxEntries, uiStreams);
    if (!spDeclaration) {
        return false;
    }
    for (std::uint32_t uiStream = 0; uiStream < uiStreams; ++uiStream) {
        std::uint32_t uiEntry = 0;
        for (std::uint32_t i = 0; i < uiCollected; ++i) {
            const ShaderRegisterEntry& kEntry = akCollected[i];
            if (kEntry.m_uiStream == uiStream) {
                spDeclaration->SetEntry(uiStream, uiEntry++, kEntry.m_uiInput, kEntry.m_uiType,
                                        kEntry.m_kUsage, kEntry.m_uiUsageIndex, kEntry.m_uiExtraData);
            }
        }
    }
    pkGeometry->SetShaderDecl(spDeclaration);
    return true;
}
