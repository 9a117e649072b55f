// Containers of the GPU-program caches, which keep compiled programs so that
// shader generation runs once per program: keyed maps of a name and a counted object, the
// program map keyed by shared-string identity, the name set, the program list
// and the name list. The Direct3D 9 cache adds one shared string to the base
// cache.
#pragma once

#include "engine/main/gpu_program.h"
#include "engine/materials/gpu_program_cache.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"
#include "engine/main/tarray.h"
#include "engine/main/tmap.h"
#include "engine/system/mem_object.h"

#include <cstdint>

// Equal handles, or both present with equal text.
bool NiFixedStringEquals(const char* pcA, const char* pcB);

// Chained map from a word key (compared by value; bucket = key modulo the
// bucket count) to a name and a counted object, assigned together. New
// nodes go to the head of their bucket.
class NiGPUProgramKeyedMap : public NiMemObject {
public:
    using Iterator = void*;

    explicit NiGPUProgramKeyedMap(std::uint32_t uiBuckets = 37);
    ~NiGPUProgramKeyedMap();
    NiGPUProgramKeyedMap(const NiGPUProgramKeyedMap&) = delete;
    NiGPUProgramKeyedMap& operator=(const NiGPUProgramKeyedMap&) = delete;

    void SetAt(std::uintptr_t uiKey, const NiSharedString& kName, NiRefObject* pkObject);
    // The same, keyed by a shared string's identity; the node keeps the key's
    // handle so that the identity stays valid.
    void SetAt(const NiSharedString& kKey, const NiSharedString& kName, NiRefObject* pkObject);
    bool GetAt(std::uintptr_t uiKey, NiSharedString& kName, NiRefObject*& pkObject) const;
    bool RemoveAt(std::uintptr_t uiKey);
    void RemoveAll();
    std::uint32_t GetCount() const { return m_uiCount; }

    // Bucket by bucket, each chain from its head; null at the end.
    Iterator GetFirstPos() const;
    void GetNext(Iterator& kPos, std::uintptr_t& uiKey, NiSharedString& kName, NiRefObject*& pkObject) const;
    // The key handle of the node at kPos (empty for word keys).
    const NiSharedString& GetKeyAt(Iterator kPos) const;

private:
    struct Node : NiMemObject {
        Node* m_pkNext = nullptr;
        std::uintptr_t m_uiKey = 0;
        NiSharedString m_kKey;
        NiSharedString m_kName;
        NiRefPtr<NiRefObject> m_spObject;
    };
    Node* Find(std::uintptr_t uiKey) const;
    Node* FindOrAdd(std::uintptr_t uiKey);
    Node* FirstFrom(std::uint32_t uiBucket) const;

    Node** m_ppkBuckets;
    std::uint32_t m_uiBuckets;
    std::uint32_t m_uiCount = 0;
};

// Programs by key (a shared string, by identity): each node keeps the key,
// the program's name and the program, all counted.
class NiGPUProgramMap : public NiMemObject {
public:
    using Iterator = void*;

    explicit NiGPUProgramMap(std::uint32_t uiBuckets = 37);

    void SetAt(const NiSharedString& kKey, const NiSharedString& kName, NiGPUProgram* pkProgram);
    bool GetAt(const NiSharedString& kKey, NiSharedString& kName, NiGPUProgram*& pkProgram) const;
    bool RemoveAt(const NiSharedString& kKey);
    void RemoveAll() { m_kPrograms.RemoveAll(); }
    std::uint32_t GetCount() const { return m_kPrograms.GetCount(); }

    Iterator GetFirstPos() const { return m_kPrograms.GetFirstPos(); }
    void GetNext(Iterator& kPos, NiSharedString& kKey, NiSharedString& kName, NiGPUProgram*& pkProgram) const;

private:
    NiGPUProgramKeyedMap m_kPrograms;
};

// Counted programs in order; removal moves the later ones down one place.
class NiGPUProgramList : public NiMemObject {
public:
    NiGPUProgramList() : m_kPrograms(0, 1) {}

    std::uint32_t Add(NiGPUProgram* pkProgram) { return m_kPrograms.Add(pkProgram); }
    NiGPUProgram* GetAt(std::uint32_t uiIndex) const {
        return uiIndex < m_kPrograms.GetSize() ? m_kPrograms.GetAt(uiIndex).Get() : nullptr;
    }
    std::uint32_t GetSize() const { return m_kPrograms.GetSize(); }
    // False past the size.
    bool RemoveAt(std::uint32_t uiIndex);

private:
    NiTObjectArray32<NiGPUProgram> m_kPrograms;
};

// Names in order; destruction releases every name.
using NiGPUProgramNameList = NiTArray<NiSharedString, std::uint32_t>;

// The Direct3D 9 cache: programs in HLSL for the platform "DX9"; the
// program record is the program's class name, the code size and the code,
// from which the HLSL program creator makes the program again.
class NiDX9GPUProgramCache : public NiGPUProgramCache {
public:
    // The target (null: none yet) heads the valid targets.
    NiDX9GPUProgramCache(std::uint32_t uiVersion = 0, bool bAutoWrite = false, bool bLocked = false,
                         const char* pcTarget = nullptr, const char* pcFileName = nullptr);
    ~NiDX9GPUProgramCache() override;

    NiSharedString GetShaderLanguage() const override { return NiSharedString("hlsl"); }
    NiSharedString GetPlatformName() const override { return NiSharedString("DX9"); }
    bool WriteProgram(NiBinaryStream& kStream, NiGPUProgram* pkProgram) override;
    bool ReadProgram(NiBinaryStream& kStream, const NiSharedString& kName, NiGPUProgramPtr& spProgram,
                     bool bSkip) override;

    // The text the Direct3D 9 cache files its programs under.
    const NiSharedString& GetCacheTag() const { return m_kCacheTag; }
    void SetCacheTag(const NiSharedString& kTag) { m_kCacheTag = kTag; }

private:
    NiSharedString m_kCacheTag;
};
