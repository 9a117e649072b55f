#include "engine/dx9/gpu_program_cache.h"

#include "engine/dx9/d3d_shader_program.h"
#include "engine/dx9/d3d_shader_program_creators.h"
#include "platform/d3d9/shader_compiler.h"
#include "engine/system/binary_stream.h"
#include "engine/system/raw_alloc.h"

#include <strings.h>
#include <vector>

#include <cstring>
#include <new>

bool NiFixedStringEquals(const char* pcA, const char* pcB) {
    if (pcA == pcB) return true;
    return pcA && pcB && std::strcmp(pcA, pcB) == 0;
}

// ---- keyed map ----

namespace gpu_program_cache_buckets {
template <class TNode>
TNode** MakeBuckets(std::uint32_t uiBuckets) {
    auto** ppkBuckets = static_cast<TNode**>(NiMalloc(sizeof(TNode*) * uiBuckets));
    if (!ppkBuckets) throw std::bad_alloc();
    std::memset(ppkBuckets, 0, sizeof(TNode*) * uiBuckets);
    return ppkBuckets;
}
}  // namespace gpu_program_cache_buckets

NiGPUProgramKeyedMap::NiGPUProgramKeyedMap(std::uint32_t uiBuckets) : m_uiBuckets(uiBuckets ? uiBuckets : 1) {
    m_ppkBuckets = gpu_program_cache_buckets::MakeBuckets<Node>(m_uiBuckets);
}

NiGPUProgramKeyedMap::~NiGPUProgramKeyedMap() {
    RemoveAll();
    NiFree(m_ppkBuckets);
}

NiGPUProgramKeyedMap::Node* NiGPUProgramKeyedMap::Find(std::uintptr_t uiKey) const {
    for (Node* pkNode = m_ppkBuckets[uiKey % m_uiBuckets]; pkNode; pkNode = pkNode->m_pkNext) {
        if (pkNode->m_uiKey == uiKey) return pkNode;
    }
    return nullptr;
}

NiGPUProgramKeyedMap::Node* NiGPUProgramKeyedMap::FindOrAdd(std::uintptr_t uiKey) {
    Node* pkNode = Find(uiKey);
    if (pkNode) return pkNode;
    const std::uint32_t uiBucket = static_cast<std::uint32_t>(uiKey % m_uiBuckets);
    pkNode = new Node;
    pkNode->m_uiKey = uiKey;
    pkNode->m_pkNext = m_ppkBuckets[uiBucket];
    m_ppkBuckets[uiBucket] = pkNode;
    ++m_uiCount;
    return pkNode;
}

void NiGPUProgramKeyedMap::SetAt(std::uintptr_t uiKey, const NiSharedString& kName, NiRefObject* pkObject) {
    Node* pkNode = FindOrAdd(uiKey);
    pkNode->m_kName = kName;
    pkNode->m_spObject = pkObject;
}

void NiGPUProgramKeyedMap::SetAt(const NiSharedString& kKey, const NiSharedString& kName,
                                 NiRefObject* pkObject) {
    Node* pkNode = FindOrAdd(reinterpret_cast<std::uintptr_t>(kKey.c_str()));
    pkNode->m_kKey = kKey;
    pkNode->m_kName = kName;
    pkNode->m_spObject = pkObject;
}

bool NiGPUProgramKeyedMap::GetAt(std::uintptr_t uiKey, NiSharedString& kName, NiRefObject*& pkObject) const {
    Node* pkNode = Find(uiKey);
    if (!pkNode) return false;
    kName = pkNode->m_kName;
    pkObject = pkNode->m_spObject;
    return true;
}

bool NiGPUProgramKeyedMap::RemoveAt(std::uintptr_t uiKey) {
    Node** ppkLink = &m_ppkBuckets[uiKey % m_uiBuckets];
    for (Node* pkNode = *ppkLink; pkNode; ppkLink = &pkNode->m_pkNext, pkNode = *ppkLink) {
        if (pkNode->m_uiKey == uiKey) {
            *ppkLink = pkNode->m_pkNext;
            delete pkNode;
            --m_uiCount;
            return true;
        }
    }
    return false;
}

void NiGPUProgramKeyedMap::RemoveAll() {
    for (std::uint32_t i = 0; i < m_uiBuckets; ++i) {
        Node* pkNode = m_ppkBuckets[i];
        m_ppkBuckets[i] = nullptr;
        while (pkNode) {
            Node* pkNext = pkNode->m_pkNext;
            delete pkNode;
            pkNode = pkNext;
        }
    }
    m_uiCount = 0;
}

NiGPUProgramKeyedMap::Node* NiGPUProgramKeyedMap::FirstFrom(std::uint32_t uiBucket) const {
    for (std::uint32_t i = uiBucket; i < m_uiBuckets; ++i) {
        if (m_ppkBuckets[i]) return m_ppkBuckets[i];
    }
    return nullptr;
}

NiGPUProgramKeyedMap::Iterator NiGPUProgramKeyedMap::GetFirstPos() const { return FirstFrom(0); }

void NiGPUProgramKeyedMap::GetNext(Iterator& kPos, std::uintptr_t& uiKey, NiSharedString& kName,
                                   NiRefObject*& pkObject) const {
    Node* pkNode = static_cast<Node*>(kPos);
    uiKey = pkNode->m_uiKey;
    kName = pkNode->m_kName;
    pkObject = pkNode->m_spObject;
    kPos = pkNode->m_pkNext ? pkNode->m_pkNext
                            : FirstFrom(static_cast<std::uint32_t>(pkNode->m_uiKey % m_uiBuckets) + 1);
}

const NiSharedString& NiGPUProgramKeyedMap::GetKeyAt(Iterator kPos) const {
    return static_cast<Node*>(kPos)->m_kKey;
}

// ---- program map ----

NiGPUProgramMap::NiGPUProgramMap(std::uint32_t uiBuckets) : m_kPrograms(uiBuckets) {}

void NiGPUProgramMap::SetAt(const NiSharedString& kKey, const NiSharedString& kName,
                            NiGPUProgram* pkProgram) {
    m_kPrograms.SetAt(kKey, kName, pkProgram);
}

bool NiGPUProgramMap::GetAt(const NiSharedString& kKey, NiSharedString& kName,
                            NiGPUProgram*& pkProgram) const {
    NiRefObject* pkObject = nullptr;
    if (!m_kPrograms.GetAt(reinterpret_cast<std::uintptr_t>(kKey.c_str()), kName, pkObject)) return false;
    pkProgram = static_cast<NiGPUProgram*>(pkObject);
    return true;
}

bool NiGPUProgramMap::RemoveAt(const NiSharedString& kKey) {
    return m_kPrograms.RemoveAt(reinterpret_cast<std::uintptr_t>(kKey.c_str()));
}

void NiGPUProgramMap::GetNext(Iterator& kPos, NiSharedString& kKey, NiSharedString& kName,
                              NiGPUProgram*& pkProgram) const {
    kKey = m_kPrograms.GetKeyAt(kPos);
    std::uintptr_t uiKey = 0;
    NiRefObject* pkObject = nullptr;
    m_kPrograms.GetNext(kPos, uiKey, kName, pkObject);
    pkProgram = static_cast<NiGPUProgram*>(pkObject);
}

// ---- program list ----

bool NiGPUProgramList::RemoveAt(std::uint32_t uiIndex) {
    const std::uint32_t uiSize = m_kPrograms.GetSize();
    if (uiIndex >= uiSize) return false;
    for (std::uint32_t i = uiIndex; i + 1 < uiSize; ++i) {
        m_kPrograms.SetAt(i, m_kPrograms.GetAt(i + 1));
    }
    m_kPrograms.RemoveEnd();
    return true;
}

// ---- Direct3D 9 cache ----

NiDX9GPUProgramCache::NiDX9GPUProgramCache(std::uint32_t uiVersion, bool bAutoWrite, bool bLocked,
                                           const char* pcTarget, const char* pcFileName)
    : NiGPUProgramCache(uiVersion, bAutoWrite, bLocked) {
    if (pcTarget) {
        SetTarget(pcTarget);
        AddValidTarget(pcTarget);
    }
    if (pcFileName) {
        SetFileBaseName(pcFileName);
    }
}

NiDX9GPUProgramCache::~NiDX9GPUProgramCache() { m_kCacheTag = NiSharedString(); }

bool NiDX9GPUProgramCache::WriteProgram(NiBinaryStream& kStream, NiGPUProgram* pkProgram) {
    if (!pkProgram || !pkProgram->GetRTTI()->IsKindOf(&NiD3DShaderProgram::ms_RTTI)) {
        return false;
    }
    auto* pkD3DProgram = static_cast<NiD3DShaderProgram*>(pkProgram);
    const std::uint32_t uiSize = pkD3DProgram->GetCodeSize();
    return WriteString(kStream, pkProgram->GetRTTI()->GetName()) && WriteU32(kStream, uiSize) &&
           (uiSize == 0 || kStream.Write(pkD3DProgram->GetCode(), uiSize) == uiSize);
}

bool NiDX9GPUProgramCache::ReadProgram(NiBinaryStream& kStream, const NiSharedString& kName,
                                       NiGPUProgramPtr& spProgram, bool bSkip) {
    spProgram = nullptr;
    NiString kClassName;
    if (!ReadString(kStream, kClassName)) {
        return false;
    }
    const bool bVertex = strcasecmp(kClassName.c_str(), "NiD3DHLSLVertexShader") == 0;
    if (!bVertex && strcasecmp(kClassName.c_str(), "NiD3DHLSLPixelShader") != 0) {
        return false;
    }
    std::uint32_t uiSize = 0;
    if (!ReadU32(kStream, uiSize) || uiSize > kStream.GetRemainingBytes()) {
        return false;
    }
    if (bSkip) {
        std::vector<std::uint8_t> kDiscard(uiSize);
        return uiSize == 0 || kStream.Read(kDiscard.data(), uiSize) == uiSize;
    }
    d3d9::ID3DXBuffer* pkBuffer = nullptr;
    if (d3d9::FAILED(d3d9::D3DXCreateBuffer(uiSize, &pkBuffer))) {
        return false;
    }
    if (uiSize && kStream.Read(pkBuffer->GetBufferPointer(), uiSize) != uiSize) {
        pkBuffer->Release();
        return false;
    }
    // A program the creator cannot make (damaged code, no device) leaves the
    // entry without a program; the base then drops it.
    NiD3DHLSLProgramCreator* pkCreator = NiD3DHLSLProgramCreator::GetInstance();
    if (pkCreator) {
        const char* pcTarget = m_kTarget.Exists() ? m_kTarget.c_str() : nullptr;
        if (bVertex) {
            spProgram = pkCreator->CreateVertexShaderFromBuffer(pkBuffer, uiSize, kName.c_str(), "Main",
                                                                pcTarget, 0, 0, false, false);
        } else {
            spProgram = pkCreator->CreatePixelShaderFromBuffer(pkBuffer, uiSize, kName.c_str(), "Main",
                                                               pcTarget, false);
        }
    }
    pkBuffer->Release();
    return true;
}
