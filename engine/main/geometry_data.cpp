#include "engine/main/geometry_data.h"

#include "engine/main/additional_geometry_data.h"
#include "engine/main/engine_arrays.h"
#include "engine/main/renderer.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

NiImplementRTTI(NiGeometryData, NiObject);

namespace ni_geometry_data {

// Serial ids of geometry data: 16 bits, wrapping.
std::atomic<std::uint16_t> g_usNextID{0};

bool SameFloats(const void* pv0, const void* pv1, std::size_t stFloats) {
    if (!pv0 || !pv1) {
        return pv0 == pv1;
    }
    const auto* pf0 = static_cast<const float*>(pv0);
    const auto* pf1 = static_cast<const float*>(pv1);
    for (std::size_t i = 0; i < stFloats; ++i) {
        if (pf0[i] != pf1[i]) {
            return false;
        }
    }
    return true;
}

int CompareFloats(const float* pf0, const float* pf1, std::uint32_t uiCount) {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        if (pf0[i] < pf1[i]) {
            return -1;
        }
        if (pf0[i] > pf1[i]) {
            return 1;
        }
    }
    return 0;
}

}  // namespace ni_geometry_data

using ni_engine_arrays::CopyBlock;
using ni_geometry_data::SameFloats;

// ------------------------------------------------------------ construction

NiGeometryData::NiGeometryData() : m_usID(ni_geometry_data::g_usNextID.fetch_add(1)) {}

NiGeometryData::NiGeometryData(std::uint16_t usVertices, const NiPoint3* pkVertex) : NiGeometryData() {
    SetVertices(usVertices, pkVertex);
}

NiGeometryData::NiGeometryData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                               const NiColorA* pkColor, const NiPoint2* pkTexture,
                               std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod)
    : NiGeometryData() {
    m_usVertices = m_usActiveVertices = usVertices;
    std::size_t stVertices = usVertices;
    usNumTextureSets &= TEXTURE_SET_MASK;
    usNBTMethod &= 0xF;
    if (!pkNormal) {
        usNBTMethod = 0;
    }
    if (!pkTexture) {
        usNumTextureSets = 0;
    }
    m_pkVertex = static_cast<NiPoint3*>(CopyBlock(pkVertex, 12 * stVertices));
    m_pkNormal = static_cast<NiPoint3*>(CopyBlock(pkNormal, (usNBTMethod ? 36 : 12) * stVertices));
    m_pkColor = static_cast<NiColorA*>(CopyBlock(pkColor, 16 * stVertices));
    m_pkTexture = static_cast<NiPoint2*>(CopyBlock(pkTexture, 8 * stVertices * usNumTextureSets));
    m_usDataFlags = static_cast<std::uint16_t>(usNumTextureSets | (usNBTMethod << NBT_METHOD_SHIFT));
    if (m_pkVertex) {
        m_kBound.ComputeFromData(usVertices, m_pkVertex);
    }
}

NiGeometryData::~NiGeometryData() {
    // The renderer drops the buffers it made for this data.
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        pkRenderer->PurgeGeometryData(this);
    }
    delete m_pkBuffData;
    m_pkBuffData = nullptr;
    m_spAdditionalGeomData = nullptr;
    FreeVertexArrays();
}

void NiGeometryData::FreeVertexArrays() {
    FreeArray(m_pkVertex);
    FreeArray(m_pkNormal);
    FreeArray(m_pkColor);
    FreeArray(m_pkTexture);
    m_pkVertex = nullptr;
    m_pkNormal = nullptr;
    m_pkColor = nullptr;
    m_pkTexture = nullptr;
}

// ------------------------------------------------------------ arrays

void* NiGeometryData::AllocateArray(NiStream* pkStream, std::uint64_t uiBytes) {
    if (uiBytes == 0) {
        return nullptr;
    }
    NiObjectGroup* pkGroup = m_pkGroup;
    if (!pkGroup) {
        void* pv = uiBytes <= 0xFFFFFFFFu ? NiMalloc(static_cast<std::size_t>(uiBytes)) : nullptr;
        if (!pv && pkStream) {
            pkStream->SetLoadFailed("no memory for %llu bytes of geometry data",
                                    static_cast<unsigned long long>(uiBytes));
        } else if (!pv) {
            throw std::bad_alloc();
        }
        return pv;
    }
    void* pvPiece =
        uiBytes <= 0xFFFFFFFFu ? NiObjectGroupTake(pkGroup, static_cast<std::uint32_t>(uiBytes)) : nullptr;
    if (!pvPiece) {
        if (pkStream) {
            pkStream->SetLoadFailed("a piece of %llu bytes does not fit its object group of %u bytes",
                                    static_cast<unsigned long long>(uiBytes), pkGroup->m_uiSize);
        }
        return nullptr;
    }
    ++m_uiGroupPieces;
    return pvPiece;
}

bool NiGeometryData::IsGroupPiece(const void* pvArray) const {
    if (!pvArray || !m_pkGroup || !m_pkGroup->m_pvBuffer) {
        return false;
    }
    const auto* pc = static_cast<const char*>(pvArray);
    const auto* pcBuffer = static_cast<const char*>(m_pkGroup->m_pvBuffer);
    return pc >= pcBuffer && pc < pcBuffer + m_pkGroup->m_uiSize;
}

std::uint64_t NiGeometryData::GetGroupRoom() const {
    if (!m_pkGroup || !m_pkGroup->m_pvBuffer) {
        return 0;
    }
    auto uiUsed = static_cast<std::uint64_t>(static_cast<const char*>(m_pkGroup->m_pvFree) -
                                             static_cast<const char*>(m_pkGroup->m_pvBuffer));
    return m_pkGroup->m_uiSize - uiUsed;
}

void NiGeometryData::FreeArray(void* pvArray) {
    if (!pvArray) {
        return;
    }
    if (IsGroupPiece(pvArray)) {
        NiObjectGroup* pkGroup = m_pkGroup;
        if (--m_uiGroupPieces == 0) {
            m_pkGroup = nullptr;
        }
        NiObjectGroupRelease(pkGroup);
        return;
    }
    NiFree(pvArray);
}

std::uint32_t NiGeometryData::GetVertexArrayBytes() const {
    std::uint32_t uiVertices = m_usVertices;
    std::uint32_t uiBytes = 0;
    if (m_pkVertex) {
        uiBytes += 12 * uiVertices;
    }
    if (m_pkNormal) {
        uiBytes += (GetNormalBinormalTangentMethod() ? 36 : 12) * uiVertices;
    }
    if (m_pkColor) {
        uiBytes += 16 * uiVertices;
    }
    if (m_pkTexture) {
        uiBytes += 8 * GetTextureSets() * uiVertices;
    }
    return uiBytes;
}

std::uint32_t NiGeometryData::GetGroupShareSize() const { return GetVertexArrayBytes(); }

NiPoint2* NiGeometryData::GetTextureSet(std::uint16_t usSet) const {
    if (!m_pkTexture || usSet >= GetTextureSets()) {
        return nullptr;
    }
    return m_pkTexture + static_cast<std::size_t>(usSet) * m_usVertices;
}

void NiGeometryData::SetVertices(std::uint16_t usVertices, const NiPoint3* pkVertex) {
    auto* pkCopy = static_cast<NiPoint3*>(CopyBlock(pkVertex, 12 * static_cast<std::size_t>(usVertices)));
    FreeArray(m_pkVertex);
    m_pkVertex = pkCopy;
    if (usVertices != m_usVertices) {
        // The other arrays no longer match the count.
        FreeArray(m_pkNormal);
        FreeArray(m_pkColor);
        FreeArray(m_pkTexture);
        m_pkNormal = nullptr;
        m_pkColor = nullptr;
        m_pkTexture = nullptr;
        m_usDataFlags = 0;
    }
    m_usVertices = usVertices;
    m_usActiveVertices = usVertices;
    MarkAsChanged(VERTEX_MASK);
}

void NiGeometryData::ReplaceData(std::uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal,
                                 NiColorA* pkColor, NiPoint2* pkTexture, std::uint16_t usNumTextureSets,
                                 std::uint16_t usNBTMethodBits) {
    if (m_pkVertex != pkVertex) {
        FreeArray(m_pkVertex);
    }
    if (m_pkNormal != pkNormal) {
        FreeArray(m_pkNormal);
    }
    if (m_pkColor != pkColor) {
        FreeArray(m_pkColor);
    }
    if (m_pkTexture != pkTexture) {
        FreeArray(m_pkTexture);
    }
    SetVertexCount(usVertices);
    m_pkVertex = pkVertex;
    m_pkNormal = pkNormal;
    m_pkColor = pkColor;
    m_pkTexture = pkTexture;
    if (m_usActiveVertices != 0 && m_pkVertex) {
        m_kBound.ComputeFromData(m_usActiveVertices, m_pkVertex);
    }
    m_usDataFlags =
        static_cast<std::uint16_t>((m_usDataFlags & 0x0FC0) | (usNumTextureSets & TEXTURE_SET_MASK) |
                                   (usNBTMethodBits & NBT_METHOD_MASK));
}

void NiGeometryData::CreateNormals() {
    const std::uint32_t uiCount = (GetNormalBinormalTangentMethod() ? 3u : 1u) * m_usVertices;
    if (!m_pkNormal) {
        // A data without vertices still gets an array (of one vector).
        m_pkNormal = ni_engine_arrays::NewArray<NiPoint3>(std::max(uiCount, 1u));
    }
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        m_pkNormal[i] = NiPoint3(0.0f, 0.0f, 0.0f);
    }
}

void NiGeometryData::CreateColors(bool bInitialize) {
    if (!m_pkColor) {
        m_pkColor = ni_engine_arrays::NewArray<NiColorA>(std::max<std::uint32_t>(m_usVertices, 1u));
        for (std::uint32_t i = 0; i < std::max<std::uint32_t>(m_usVertices, 1u); ++i) {
            m_pkColor[i] = NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
    if (bInitialize) {
        for (std::uint16_t i = 0; i < m_usVertices; ++i) {
            m_pkColor[i] = NiColorA(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
}

void NiGeometryData::SetVertexCount(std::uint16_t usVertices) {
    m_usVertices = m_usActiveVertices = usVertices;
}

NiAdditionalGeometryData* NiGeometryData::GetAdditionalGeometryData() const { return m_spAdditionalGeomData; }

void NiGeometryData::SetAdditionalGeometryData(NiAdditionalGeometryData* pkData) {
    m_spAdditionalGeomData = pkData;
}

void NiGeometryData::SetRendererData(RendererData* pkData) {
    if (pkData != m_pkBuffData) {
        delete m_pkBuffData;
        m_pkBuffData = pkData;
    }
}

bool NiGeometryData::HasVertexData(std::uint32_t uiInput) const {
    if (m_pkBuffData && m_pkBuffData->HasVertexData(uiInput)) {
        return true;
    }
    switch (uiInput) {
        case INPUT_POSITION:
            return m_pkVertex != nullptr;
        case INPUT_NORMAL:
            return m_pkNormal != nullptr;
        case INPUT_COLOR:
            return m_pkColor != nullptr;
        case INPUT_BINORMAL:
        case INPUT_TANGENT:
            return m_pkNormal != nullptr && GetNormalBinormalTangentMethod() != 0;
        default:
            break;
    }
    if (uiInput >= INPUT_TEXCOORD0 && uiInput < INPUT_TEXCOORD0 + 8) {
        return m_pkTexture != nullptr && GetTextureSets() >= uiInput - INPUT_TEXCOORD0 + 1;
    }
    return false;
}

// ------------------------------------------------------------ vertex order

int NiGeometryData::CompareVertices(std::uint16_t usVertex0, std::uint16_t usVertex1,
                                    std::uint32_t uiMask) const {
    using ni_geometry_data::CompareFloats;
    int iResult = 0;
    if ((uiMask & COMPARE_POSITION) && m_pkVertex) {
        iResult = CompareFloats(&m_pkVertex[usVertex0].x, &m_pkVertex[usVertex1].x, 3);
        if (iResult != 0) {
            return iResult;
        }
    }
    if ((uiMask & COMPARE_NORMAL) && m_pkNormal) {
        iResult = CompareFloats(&m_pkNormal[usVertex0].x, &m_pkNormal[usVertex1].x, 3);
        if (iResult != 0) {
            return iResult;
        }
    }
    if ((uiMask & COMPARE_COLOR) && m_pkColor) {
        iResult = CompareFloats(&m_pkColor[usVertex0].r, &m_pkColor[usVertex1].r, 4);
        if (iResult != 0) {
            return iResult;
        }
    }
    if ((uiMask & COMPARE_TEXTURE) && m_pkTexture) {
        for (std::uint16_t usSet = 0; usSet < GetTextureSets(); ++usSet) {
            const NiPoint2* pkSet = GetTextureSet(usSet);
            iResult = CompareFloats(&pkSet[usVertex0].x, &pkSet[usVertex1].x, 2);
            if (iResult != 0) {
                return iResult;
            }
        }
    }
    return 0;
}

namespace ni_geometry_data {

// Quicksort of the index range [iLow, iHigh] by position, pivot the median of
// three; the smaller side recurses so the depth stays logarithmic.
void SortByPosition(const NiGeometryData& kData, std::uint16_t* pusOrder, int iLow, int iHigh) {
    auto Less = [&kData](std::uint16_t us0, std::uint16_t us1) {
        return kData.CompareVertices(us0, us1, NiGeometryData::COMPARE_POSITION) < 0;
    };
    while (iHigh - iLow > 0) {
        int iMid = iLow + (iHigh - iLow) / 2;
        if (Less(pusOrder[iMid], pusOrder[iLow])) {
            std::swap(pusOrder[iMid], pusOrder[iLow]);
        }
        if (Less(pusOrder[iHigh], pusOrder[iLow])) {
            std::swap(pusOrder[iHigh], pusOrder[iLow]);
        }
        if (Less(pusOrder[iHigh], pusOrder[iMid])) {
            std::swap(pusOrder[iHigh], pusOrder[iMid]);
        }
        std::uint16_t usPivot = pusOrder[iMid];
        int i = iLow;
        int j = iHigh;
        while (i <= j) {
            while (Less(pusOrder[i], usPivot)) {
                ++i;
            }
            while (Less(usPivot, pusOrder[j])) {
                --j;
            }
            if (i <= j) {
                std::swap(pusOrder[i], pusOrder[j]);
                ++i;
                --j;
            }
        }
        if (j - iLow < iHigh - i) {
            SortByPosition(kData, pusOrder, iLow, j);
            iLow = i;
        } else {
            SortByPosition(kData, pusOrder, i, iHigh);
            iHigh = j;
        }
    }
}

}  // namespace ni_geometry_data

void NiGeometryData::SortVerticesByPosition(std::uint16_t*& pusOrder, std::uint16_t*& pusRank) const {
    pusOrder = nullptr;
    pusRank = nullptr;
    if (m_usVertices == 0) {
        return;
    }
    std::size_t stBytes = 2 * static_cast<std::size_t>(m_usVertices);
    pusOrder = static_cast<std::uint16_t*>(NiMalloc(stBytes));
    pusRank = static_cast<std::uint16_t*>(NiMalloc(stBytes));
    if (!pusOrder || !pusRank) {
        NiFree(pusOrder);
        NiFree(pusRank);
        pusOrder = pusRank = nullptr;
        throw std::bad_alloc();
    }
    for (std::uint16_t i = 0; i < m_usVertices; ++i) {
        pusOrder[i] = i;
    }
    if (m_pkVertex) {
        ni_geometry_data::SortByPosition(*this, pusOrder, 0, m_usVertices - 1);
    }
    for (std::uint16_t i = 0; i < m_usVertices; ++i) {
        pusRank[pusOrder[i]] = i;
    }
}

// ------------------------------------------------------------ streaming

void NiGeometryData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 1, 0, 114)) {
        std::uint32_t uiGroup = 0;
        NiStreamLoadBinary(kStream, uiGroup);
        SetLoadGroup(kStream.GetGroupFromID(uiGroup));
    }
    NiStreamLoadBinary(kStream, m_usVertices);
    m_usActiveVertices = m_usVertices;
    NiStreamLoadBinary(kStream, m_ucKeepFlags);
    NiStreamLoadBinary(kStream, m_ucCompressFlags);
    const std::uint64_t uiVertices = m_usVertices;

    // Each array: its bytes are checked against the file before they are
    // allocated.
    auto LoadFloats = [&](std::uint64_t uiFloats) -> float* {
        if (uiFloats == 0 || kStream.HasLoadFailed() || !kStream.CheckBytesLeft(4 * uiFloats)) {
            return nullptr;
        }
        auto* pf = static_cast<float*>(AllocateArray(&kStream, 4 * uiFloats));
        if (pf) {
            NiStreamLoadBinary(kStream, pf, static_cast<std::uint32_t>(uiFloats));
        }
        return pf;
    };

    bool bHas = false;
    NiStreamLoadBinary(kStream, bHas);
    if (bHas) {
        m_pkVertex = reinterpret_cast<NiPoint3*>(LoadFloats(3 * uiVertices));
    }
    NiStreamLoadBinary(kStream, m_usDataFlags);
    NiStreamLoadBinary(kStream, bHas);
    if (bHas) {
        m_pkNormal =
            reinterpret_cast<NiPoint3*>(LoadFloats((GetNormalBinormalTangentMethod() ? 9 : 3) * uiVertices));
    }
    m_kBound.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, bHas);
    if (bHas) {
        m_pkColor = reinterpret_cast<NiColorA*>(LoadFloats(4 * uiVertices));
    }
    m_pkTexture = reinterpret_cast<NiPoint2*>(LoadFloats(2 * uiVertices * GetTextureSets()));
    NiStreamLoadBinary(kStream, m_usDirtyFlags);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 3, 0, 7)) {
        kStream.ReadLinkID();
    }
    if (m_uiGroupPieces == 0) {
        // Nothing was taken from the group: do not keep a pointer the stream
        // frees.
        m_pkGroup = nullptr;
    }
}

void NiGeometryData::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 3, 0, 7)) {
        m_spAdditionalGeomData = kStream.GetLinkedObject<NiAdditionalGeometryData>();
    }
}

bool NiGeometryData::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spAdditionalGeomData) {
        m_spAdditionalGeomData->RegisterStreamables(kStream);
    }
    return true;
}

void NiGeometryData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    // Saved data is never put in an object group.
    NiStreamSaveBinary(kStream, std::uint32_t{0});
    NiStreamSaveBinary(kStream, m_usVertices);
    NiStreamSaveBinary(kStream, m_ucKeepFlags);
    NiStreamSaveBinary(kStream, m_ucCompressFlags);
    const std::uint32_t uiVertices = m_usVertices;
    NiStreamSaveBinary(kStream, m_pkVertex != nullptr);
    if (m_pkVertex) {
        NiStreamSaveBinary(kStream, &m_pkVertex->x, 3 * uiVertices);
    }
    std::uint16_t usDataFlags = m_pkTexture ? m_usDataFlags : (m_usDataFlags & ~TEXTURE_SET_MASK);
    NiStreamSaveBinary(kStream, usDataFlags);
    NiStreamSaveBinary(kStream, m_pkNormal != nullptr);
    if (m_pkNormal) {
        NiStreamSaveBinary(kStream, &m_pkNormal->x, (GetNormalBinormalTangentMethod() ? 9 : 3) * uiVertices);
    }
    m_kBound.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_pkColor != nullptr);
    if (m_pkColor) {
        NiStreamSaveBinary(kStream, &m_pkColor->r, 4 * uiVertices);
    }
    if (m_pkTexture) {
        NiStreamSaveBinary(kStream, &m_pkTexture->x, 2 * uiVertices * GetTextureSets());
    }
    NiStreamSaveBinary(kStream, m_usDirtyFlags);
    kStream.SaveLinkID(m_spAdditionalGeomData);
}

bool NiGeometryData::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiGeometryData>(pkObject);
    if (!pkOther || m_usVertices != pkOther->m_usVertices ||
        m_usActiveVertices != pkOther->m_usActiveVertices || m_ucKeepFlags != pkOther->m_ucKeepFlags ||
        m_ucCompressFlags != pkOther->m_ucCompressFlags) {
        return false;
    }
    std::size_t stVertices = m_usVertices;
    if (!SameFloats(m_pkVertex, pkOther->m_pkVertex, 3 * stVertices)) {
        return false;
    }
    if (GetNormalBinormalTangentMethod() != pkOther->GetNormalBinormalTangentMethod() ||
        !SameFloats(m_pkNormal, pkOther->m_pkNormal,
                    (GetNormalBinormalTangentMethod() ? 9 : 3) * stVertices)) {
        return false;
    }
    if (!SameFloats(m_pkColor, pkOther->m_pkColor, 4 * stVertices)) {
        return false;
    }
    if ((m_pkTexture != nullptr) != (pkOther->m_pkTexture != nullptr) ||
        (m_pkTexture &&
         (GetTextureSets() != pkOther->GetTextureSets() ||
          !SameFloats(m_pkTexture, pkOther->m_pkTexture, 2 * stVertices * GetTextureSets())))) {
        return false;
    }
    if (m_kBound != pkOther->m_kBound) {
        return false;
    }
    if ((m_spAdditionalGeomData == nullptr) != (pkOther->m_spAdditionalGeomData == nullptr)) {
        return false;
    }
    return !m_spAdditionalGeomData || m_spAdditionalGeomData->IsEqual(pkOther->m_spAdditionalGeomData);
}

void NiGeometryData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiGeometryData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usVertices", m_usVertices));
    pkStrings->Add(m_kBound.GetViewerString("m_kBound"));
    pkStrings->Add(NiGetViewerStringPointer("m_pkVertex", m_pkVertex));
    pkStrings->Add(NiGetViewerStringPointer("m_pkNormal", m_pkNormal));
    pkStrings->Add(NiGetViewerStringPointer("m_pkColor", m_pkColor));
    pkStrings->Add(NiGetViewerStringPointer("m_pkTexture", m_pkTexture));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usActiveVertices", m_usActiveVertices));
    pkStrings->Add(NiGetViewerStringUnsigned("Num Texture Sets", GetTextureSets()));
    pkStrings->Add(NiGetViewerStringUnsigned("NormalBinormalTangent", GetNormalBinormalTangentMethod()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usDirtyFlags", m_usDirtyFlags));
    pkStrings->Add(NiGetViewerStringUnsigned("m_ucKeepFlags", m_ucKeepFlags));
    pkStrings->Add(NiGetViewerStringUnsigned("m_ucCompressFlags", m_ucCompressFlags));
    pkStrings->Add(NiGetViewerStringPointer("m_spAdditionalGeomData", m_spAdditionalGeomData.Get()));
}
