// The GPU-program cache: compiled programs by name with the uniforms each
// program uses, the names of programs that failed to build, and the cache
// file in a working directory through which a later run loads compiled
// programs instead of compiling them again. The renderer's cache compiles,
// names the file and reads and writes the program records.
//
// The file (little-endian, no padding): the 24-byte text
// "NiGPUProgram Cache File" with its zero, a header byte 1, the format
// version 6, the platform, language and target strings, then entries until
// the end: generator version, name, failed byte (1: nothing follows), the
// program record, the uniform count and per uniform five strings and four
// u32. A string is a u32 count including the zero, then the bytes (0: none).
#pragma once

#include "engine/main/gpu_program.h"
#include "engine/main/ni_string.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"
#include "engine/main/shared_string.h"
#include "engine/main/tarray.h"
#include "engine/main/tmap.h"
#include "engine/materials/material_nodes.h"

#include <cstdint>

class NiBinaryStream;

using NiMaterialResourceArray = NiTObjectArray32<NiMaterialResource>;

// One cached program and the uniforms it uses.
class NiGPUProgramCacheEntry : public NiRefObject {
public:
    NiGPUProgramCacheEntry() : m_kUniforms(0, 1) {}
    ~NiGPUProgramCacheEntry() override;
    NiGPUProgramCacheEntry(const NiGPUProgramCacheEntry&) = delete;
    NiGPUProgramCacheEntry& operator=(const NiGPUProgramCacheEntry&) = delete;

    NiGPUProgram* GetProgram() const { return m_spProgram; }
    void SetProgram(NiGPUProgram* pkProgram) { m_spProgram = pkProgram; }
    NiMaterialResourceArray& GetUniforms() { return m_kUniforms; }
    const NiMaterialResourceArray& GetUniforms() const { return m_kUniforms; }

private:
    NiGPUProgramPtr m_spProgram;
    NiMaterialResourceArray m_kUniforms;
};

using NiGPUProgramCacheEntryPtr = NiRefPtr<NiGPUProgramCacheEntry>;

// Shared-string keys by identity (bucket = handle address modulo the bucket
// count); the node holds a counted handle.
struct NiGPUProgramNameKeys {
    static std::uint32_t Hash(const NiSharedString& kKey, std::uint32_t uiBuckets) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(kKey.c_str()) % uiBuckets);
    }
    static bool Equal(const NiSharedString& kA, const NiSharedString& kB) { return kA == kB; }
};

// Names with a flag that setting raises to 1.
class NiGPUProgramNameSet : public NiTMapBase<NiSharedString, std::uint8_t, NiGPUProgramNameKeys> {
public:
    explicit NiGPUProgramNameSet(std::uint32_t uiBuckets = 37)
        : NiTMapBase<NiSharedString, std::uint8_t, NiGPUProgramNameKeys>(uiBuckets) {}

    void SetAt(const NiSharedString& kName) { NiTMapBase::SetAt(kName, 1); }
    // The name's flag (0 when absent).
    std::uint8_t GetFlag(const NiSharedString& kName) const {
        std::uint8_t ucFlag = 0;
        GetAt(kName, ucFlag);
        return ucFlag;
    }
};

using NiGPUProgramEntryMap = NiTMapBase<NiSharedString, NiGPUProgramCacheEntryPtr, NiGPUProgramNameKeys>;

class NiGPUProgramCache : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;
    static constexpr std::uint32_t FILE_VERSION = 6;
    static constexpr std::uint32_t MAGIC_SIZE = 24;
    // The longest string (with its zero) the reader takes.
    static constexpr std::uint32_t MAX_STRING_SIZE = 512;
    static const char* const ms_pcMagic;

    NiGPUProgramCache(std::uint32_t uiVersion, bool bAutoWrite, bool bLocked);
    ~NiGPUProgramCache() override;

    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }

    // The cached program (its uniforms appended to kUniforms), else null with
    // bFailed telling whether the name is recorded as failed.
    virtual NiGPUProgram* FindCachedProgram(const char* pcName, NiMaterialResourceArray& kUniforms,
                                            bool& bFailed);
    // Compiles a new program (the base compiles nothing).
    virtual NiGPUProgram* GenerateProgram(const char* pcName, const char* pcProgramText,
                                          NiMaterialResourceArray& kUniforms);
    virtual const NiSharedStringArray& GetValidTargets() const { return m_kValidTargets; }
    virtual const NiSharedString& GetTarget() const { return m_kTarget; }
    virtual const NiSharedString& GetWorkingDirectory() const { return m_kWorkingDirectory; }
    // A relative directory is made absolute against the current directory
    // (false, nothing changed, when that cannot be had).
    virtual bool SetWorkingDirectory(const char* pcDirectory);
    virtual NiSharedString GetShaderLanguage() const = 0;
    virtual NiSharedString GetPlatformName() const = 0;
    // Usage name to HLSL semantic keyword and to usage code ("TEXCOORD" and
    // 6 for names outside the table).
    virtual NiString GetSemanticName(const NiSharedString& kUsage) const;
    virtual std::uint32_t GetSemanticIndex(const NiSharedString& kUsage) const;
    virtual std::uint32_t GetMaxSemanticIndex() const { return 13; }
    virtual bool Load();
    // Writes the whole cache through a temporary file beside the cache file;
    // false (the old file kept) when anything fails.
    virtual bool Save();
    virtual bool Clear();
    virtual bool IsLoaded() const { return m_bLoaded; }
    virtual bool IsLocked() const { return m_bLocked; }
    virtual void SetProgramFailed(const char* pcName);
    // Keeps the uniforms whose variable names the program's constants use.
    virtual bool PruneUnusedUniforms(NiGPUProgram* pkProgram, NiMaterialResourceArray& kUniforms);
    virtual void UpdateFileName();
    virtual bool AppendEntryToFile(NiGPUProgramCacheEntry* pkEntry, const NiSharedString& kName);
    virtual bool WriteEntry(NiBinaryStream& kStream, NiGPUProgramCacheEntry* pkEntry,
                            const NiSharedString& kName);
    virtual bool ReadEntry(NiBinaryStream& kStream, bool& bNeedsRewrite);
    virtual bool WriteProgram(NiBinaryStream& kStream, NiGPUProgram* pkProgram) = 0;
    // With bSkip the record is passed over and no program made.
    virtual bool ReadProgram(NiBinaryStream& kStream, const NiSharedString& kName, NiGPUProgramPtr& spProgram,
                             bool bSkip) = 0;

    enum LoadResult { LOAD_OK, LOAD_BAD, LOAD_OLD_FORMAT };
    // The header and entries of a cache file from a stream (Load without the
    // file and without the rewrite). A bad header or entry keeps the entries
    // read before. bNeedsRewrite: stale entries were dropped.
    LoadResult LoadFromStream(NiBinaryStream& kStream, bool& bNeedsRewrite);
    bool WriteHeader(NiBinaryStream& kStream);

    const NiSharedString& GetFileName() const { return m_kFileName; }
    const NiSharedString& GetFileBaseName() const { return m_kFileBaseName; }
    std::uint32_t GetVersion() const { return m_uiVersion; }
    bool GetAutoWrite() const { return m_bAutoWrite; }
    std::uint32_t GetProgramCount() const { return m_kPrograms.GetCount(); }
    std::uint32_t GetFailedCount() const { return m_kFailedPrograms.GetCount(); }
    bool IsProgramFailed(const char* pcName) const;
    NiGPUProgramCacheEntry* GetEntry(const char* pcName) const;

    // Cache-file strings: a u32 count including the zero, then the bytes. The
    // reader refuses counts over MAX_STRING_SIZE or beyond the bytes left; a
    // count 0 reads as the empty text.
    static bool WriteString(NiBinaryStream& kStream, const char* pcText);
    static bool ReadString(NiBinaryStream& kStream, NiString& kText);
    static bool WriteU32(NiBinaryStream& kStream, std::uint32_t uiValue);
    static bool ReadU32(NiBinaryStream& kStream, std::uint32_t& uiValue);

protected:
    void SetFileBaseName(const char* pcName);
    void SetTarget(const char* pcTarget) { m_kTarget = pcTarget; }
    void AddValidTarget(const char* pcTarget) { m_kValidTargets.Add(NiSharedString(pcTarget)); }
    void StoreEntry(const NiSharedString& kName, NiGPUProgramCacheEntry* pkEntry);
    // Creates the working directory (and its parents) when missing.
    bool MakeWorkingDirectory() const;

    NiGPUProgramEntryMap m_kPrograms;
    NiGPUProgramNameSet m_kFailedPrograms;
    NiSharedString m_kFileBaseName;
    NiSharedString m_kWorkingDirectory;
    NiSharedString m_kFileName;
    NiSharedString m_kTarget;
    NiSharedStringArray m_kValidTargets;
    std::uint32_t m_uiVersion;
    bool m_bAutoWrite;
    bool m_bLoaded = false;
    bool m_bLocked;
    // The file on disk is known to be whole and ours: appends may follow it.
    bool m_bFileClean = false;
    // The file read last is of a later format than this one.
    bool m_bLaterFormat = false;
};

using NiGPUProgramCachePtr = NiRefPtr<NiGPUProgramCache>;
