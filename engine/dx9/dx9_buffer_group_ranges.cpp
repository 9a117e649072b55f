// Where each kind of buffer group places a stream: a vertex buffer of its
// own, a range cut from a shared slab, or a range in a ring buffer.
#include "engine/dx9/dx9_buffer_group.h"
#include "engine/dx9/dx9_geometry_renderer_data.h"
#include "platform/d3d9/device.h"

namespace ni_dx9_buffer_group_ranges {

// The stream's byte count, after the stream's old range went back; 0 when
// the stream does not exist or holds nothing.
std::uint32_t DX9PrepareStream(NiDX9BufferGroup& kGroup, NiDX9GeometryRendererData& kRecord,
                               std::uint32_t uiStream) {
    if (uiStream >= kRecord.GetStreamCount()) return 0;
    NiDX9BufferRange*& pkOld = kRecord.GetRanges()[uiStream];
    if (pkOld) {
        kGroup.ReleaseRange(pkOld);
        pkOld = nullptr;
    }
    const std::uint64_t uiBytes = std::uint64_t{kRecord.m_uiVertexCount} * kRecord.GetStrides()[uiStream];
    return uiBytes > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(uiBytes);
}

// The FVF code a keyed buffer is made with: none for a stride key.
std::uint32_t DX9FVFOfKey(std::uint32_t uiKey) {
    return (uiKey & NiDX9BufferBin::KEY_STRIDE) ? 0 : (uiKey & ~NiDX9BufferBin::KEY_SOFTWARE);
}

}  // namespace ni_dx9_buffer_group_ranges

bool NiDX9SeparateBufferGroup::AllocateRange(NiDX9GeometryRendererData* pkRecord, std::uint32_t uiStream) {
    if (!pkRecord) return false;
    const std::uint32_t uiBytes = ni_dx9_buffer_group_ranges::DX9PrepareStream(*this, *pkRecord, uiStream);
    if (uiBytes == 0 || !m_pkDevice) return false;
    std::uint32_t uiUsage = d3d9::D3DUSAGE_WRITEONLY;
    if (pkRecord->m_ucSoftwareProcessing) uiUsage |= d3d9::D3DUSAGE_SOFTWAREPROCESSING;
    d3d9::IDirect3DVertexBuffer9* pkVB = nullptr;
    if (d3d9::FAILED(m_pkDevice->CreateVertexBuffer(uiBytes, uiUsage, pkRecord->m_uiFVF,
                                                    d3d9::D3DPOOL_MANAGED, &pkVB, nullptr))) {
        return false;
    }
    pkRecord->GetRanges()[uiStream] = NiDX9BufferRange::Create(pkVB, 0, uiBytes);
    return true;
}

bool NiDX9PackedBufferGroup::AllocateRange(NiDX9GeometryRendererData* pkRecord, std::uint32_t uiStream) {
    if (!pkRecord) return false;
    const std::uint32_t uiBytes = ni_dx9_buffer_group_ranges::DX9PrepareStream(*this, *pkRecord, uiStream);
    if (uiBytes == 0) return false;
    const std::uint32_t uiStride = pkRecord->GetStrides()[uiStream];
    NiDX9BufferBin* pkBin =
        GetBin(NiDX9BufferBin::MakeKey(pkRecord->m_uiFVF, uiStride, pkRecord->m_ucSoftwareProcessing != 0));
    NiDX9BufferSlab* pkSlab = nullptr;
    if (pkRecord->GetStreamCount() == 1) {
        // The free list is in ascending order of room: the first fit is the tightest.
        for (NiDX9BufferSlab* pk = pkBin->m_pkFreeList; pk && !pkSlab; pk = pk->m_pkNext) {
            if (pk->m_uiFreeAtEnd >= uiBytes) pkSlab = pk;
        }
    }
    if (!pkSlab) pkSlab = NewSlab(pkBin, uiBytes);
    if (!pkSlab) return false;
    NiDX9BufferRange* pkRange = pkSlab->AllocateRange(uiBytes);
    RefileSlab(pkBin, pkSlab);
    if (!pkRange) return false;
    pkRecord->GetRanges()[uiStream] = pkRange;
    pkRecord->m_uiBaseVertex = pkRange->m_uiOffset / uiStride;
    return true;
}

NiDX9BufferSlab* NiDX9PackedBufferGroup::NewSlab(NiDX9BufferBin* pkBin, std::uint32_t uiBytes) {
    if (!pkBin->m_pkDevice) return nullptr;
    std::uint32_t uiSize = uiBytes;
    if (!(pkBin->m_uiFlags & NiDX9BufferBin::EXACT_SLAB_SIZE) && uiSize < pkBin->m_uiMinSlabSize) {
        uiSize = pkBin->m_uiMinSlabSize;
    }
    d3d9::IDirect3DVertexBuffer9* pkVB = nullptr;
    if (d3d9::FAILED(pkBin->m_pkDevice->CreateVertexBuffer(
            uiSize, pkBin->m_uiUsage, ni_dx9_buffer_group_ranges::DX9FVFOfKey(pkBin->m_uiKey),
            static_cast<d3d9::D3DPOOL>(pkBin->m_uiPool), &pkVB, nullptr))) {
        return nullptr;
    }
    NiDX9BufferSlab* pkSlab = NiDX9BufferPools::GetSlab();
    pkSlab->m_pkBin = pkBin;
    pkSlab->m_pkVB = pkVB;
    pkSlab->m_uiSize = uiSize;
    pkSlab->m_uiKey = pkBin->m_uiKey;
    pkSlab->m_uiFlags = pkBin->m_uiFlags;
    pkSlab->m_uiUsage = pkBin->m_uiUsage;
    pkSlab->m_uiPool = pkBin->m_uiPool;
    pkSlab->m_uiFreeAtEnd = uiSize;
    pkSlab->m_uiFreeTotal = uiSize;
    pkSlab->m_uiIndex = pkBin->m_kSlabs.Add(pkSlab);
    return pkSlab;
}

void NiDX9PackedBufferGroup::UnlinkSlab(NiDX9BufferBin* pkBin, NiDX9BufferSlab* pkSlab) {
    if (pkBin->m_pkFreeList == pkSlab) pkBin->m_pkFreeList = pkSlab->m_pkNext;
    if (pkSlab->m_pkPrev) pkSlab->m_pkPrev->m_pkNext = pkSlab->m_pkNext;
    if (pkSlab->m_pkNext) pkSlab->m_pkNext->m_pkPrev = pkSlab->m_pkPrev;
    pkSlab->m_pkNext = pkSlab->m_pkPrev = nullptr;
}

void NiDX9PackedBufferGroup::RefileSlab(NiDX9BufferBin* pkBin, NiDX9BufferSlab* pkSlab) {
    UnlinkSlab(pkBin, pkSlab);
    if (pkSlab->m_uiFreeAtEnd <= pkBin->m_uiRetireThreshold) return;
    NiDX9BufferSlab* pkBefore = nullptr;
    NiDX9BufferSlab* pkAfter = pkBin->m_pkFreeList;
    while (pkAfter && pkAfter->m_uiFreeAtEnd < pkSlab->m_uiFreeAtEnd) {
        pkBefore = pkAfter;
        pkAfter = pkAfter->m_pkNext;
    }
    pkSlab->m_pkPrev = pkBefore;
    pkSlab->m_pkNext = pkAfter;
    if (pkAfter) pkAfter->m_pkPrev = pkSlab;
    if (pkBefore) {
        pkBefore->m_pkNext = pkSlab;
    } else {
        pkBin->m_pkFreeList = pkSlab;
    }
}

bool NiDX9RingBufferGroup::AllocateRange(NiDX9GeometryRendererData* pkRecord, std::uint32_t uiStream) {
    if (!pkRecord) return false;
    const std::uint32_t uiBytes = ni_dx9_buffer_group_ranges::DX9PrepareStream(*this, *pkRecord, uiStream);
    if (uiBytes == 0 || !m_pkDevice) return false;
    const std::uint32_t uiStride = pkRecord->GetStrides()[uiStream];
    const std::uint32_t uiKey = NiDX9BufferBin::MakeKey(pkRecord->m_uiFVF, uiStride, false);
    NiDX9RingBuffer* pkRing = nullptr;
    NiDX9BufferRange* pkRange = nullptr;
    if (pkRecord->GetStreamCount() == 1) {
        pkRing = GetRingBuffer(uiKey);
        pkRange = GetKeyedRange(uiKey);
    } else {
        TakeTurn(pkRing, pkRange);
    }
    if (pkRing->m_uiCapacity < uiBytes) {
        d3d9::SafeRelease(pkRing->m_pkVB);
        pkRing->m_uiCapacity = (uiBytes & 0xF) ? (uiBytes & ~0xFu) + 32 : uiBytes;
    }
    if (!pkRing->m_pkVB) {
        if (d3d9::FAILED(m_pkDevice->CreateVertexBuffer(
                pkRing->m_uiCapacity, d3d9::D3DUSAGE_DYNAMIC | d3d9::D3DUSAGE_WRITEONLY,
                ni_dx9_buffer_group_ranges::DX9FVFOfKey(pkRing->m_uiKey), d3d9::D3DPOOL_DEFAULT,
                &pkRing->m_pkVB, nullptr))) {
            return false;
        }
        pkRing->m_uiCurrentOffset = 0;
    }
    const bool bFits = std::uint64_t{pkRing->m_uiCurrentOffset} + uiBytes <= pkRing->m_uiCapacity;
    const std::uint32_t uiOffset = bFits ? pkRing->m_uiCurrentOffset : 0;
    pkRing->m_uiCurrentOffset = uiOffset + uiBytes;
    pkRange->m_pvOwner = pkRing;
    pkRange->m_pkVB = pkRing->m_pkVB;
    pkRange->m_uiOffset = uiOffset;
    pkRange->m_uiSize = uiBytes;
    pkRange->m_uiLockFlags = uiOffset == 0 ? d3d9::D3DLOCK_DISCARD : d3d9::D3DLOCK_NOOVERWRITE;
    pkRecord->GetRanges()[uiStream] = pkRange;
    pkRecord->m_uiBaseVertex = uiOffset / uiStride;
    return true;
}
