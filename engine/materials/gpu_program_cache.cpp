#include "engine/materials/gpu_program_cache.h"

#include "engine/system/binary_stream.h"
#include "engine/system/engine_log.h"
#include "engine/system/file_stream.h"
#include "engine/system/path.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

NiImplementRootRTTI(NiGPUProgramCache);

const char* const NiGPUProgramCache::ms_pcMagic = "NiGPUProgram Cache File";

NiGPUProgramCacheEntry::~NiGPUProgramCacheEntry() = default;

NiGPUProgramCache::NiGPUProgramCache(std::uint32_t uiVersion, bool bAutoWrite, bool bLocked)
    : m_kValidTargets(10, 1), m_uiVersion(uiVersion), m_bAutoWrite(bAutoWrite), m_bLocked(bLocked) {}

NiGPUProgramCache::~NiGPUProgramCache() = default;

// ---- lookups ----

NiGPUProgram* NiGPUProgramCache::FindCachedProgram(const char* pcName, NiMaterialResourceArray& kUniforms,
                                                   bool& bFailed) {
    const NiSharedString kName(pcName);
    bFailed = false;
    NiGPUProgramCacheEntryPtr spEntry;
    if (m_kPrograms.GetAt(kName, spEntry) && spEntry) {
        const NiMaterialResourceArray& kCached = spEntry->GetUniforms();
        for (std::uint32_t i = 0; i < kCached.GetSize(); ++i) {
            kUniforms.Add(kCached.GetAt(i));
        }
        return spEntry->GetProgram();
    }
    std::uint8_t ucFailed = 0;
    if (m_kFailedPrograms.GetAt(kName, ucFailed)) {
        bFailed = ucFailed != 0;
    }
    return nullptr;
}

NiGPUProgram* NiGPUProgramCache::GenerateProgram(const char*, const char*, NiMaterialResourceArray&) {
    return nullptr;
}

bool NiGPUProgramCache::IsProgramFailed(const char* pcName) const {
    return m_kFailedPrograms.GetFlag(NiSharedString(pcName)) != 0;
}

NiGPUProgramCacheEntry* NiGPUProgramCache::GetEntry(const char* pcName) const {
    NiGPUProgramCacheEntryPtr spEntry;
    m_kPrograms.GetAt(NiSharedString(pcName), spEntry);
    return spEntry;
}

void NiGPUProgramCache::StoreEntry(const NiSharedString& kName, NiGPUProgramCacheEntry* pkEntry) {
    m_kPrograms.SetAt(kName, pkEntry);
}

void NiGPUProgramCache::SetProgramFailed(const char* pcName) {
    const NiSharedString kName(pcName);
    m_kFailedPrograms.SetAt(kName);
    if (m_bAutoWrite) {
        AppendEntryToFile(nullptr, kName);
    }
}

bool NiGPUProgramCache::PruneUnusedUniforms(NiGPUProgram* pkProgram, NiMaterialResourceArray& kUniforms) {
    const std::uint32_t uiSize = kUniforms.GetSize();
    std::vector<bool> kUsed(uiSize, false);
    const std::uint32_t uiVariables = pkProgram ? pkProgram->GetVariableCount() : 0;
    for (std::uint32_t i = 0; i < uiSize; ++i) {
        NiMaterialResource* pkUniform = kUniforms.GetAt(i);
        if (!pkUniform || !pkUniform->m_kVariable.Exists()) {
            continue;
        }
        for (std::uint32_t v = 0; v < uiVariables; ++v) {
            const char* pcVariable = pkProgram->GetVariableName(v);
            if (pcVariable && std::strcmp(pcVariable, pkUniform->m_kVariable.c_str()) == 0) {
                kUsed[i] = true;
                break;
            }
        }
    }
    // Close the gaps from the last index down.
    for (std::uint32_t i = uiSize; i-- > 0;) {
        if (kUsed[i]) {
            continue;
        }
        for (std::uint32_t j = i; j + 1 < kUniforms.GetSize(); ++j) {
            kUniforms.SetAt(j, kUniforms.GetAt(j + 1));
        }
        kUniforms.RemoveEnd();
    }
    return true;
}

// ---- semantics ----

namespace gpu_program_cache_semantics {
struct Usage {
    const char* pcUsage;
    const char* pcKeyword;
};
constexpr Usage akUsages[] = {
    {"Position", "POSITION"},
    {"BlendWeight", "BLENDWEIGHT"},
    {"BlendIndices", "BLENDINDICES"},
    {"Normal", "NORMAL"},
    {"PSize", "PSIZE"},
    {"TexCoord", "TEXCOORD"},
    {"Tangent", "TANGENT"},
    {"Binormal", "BINORMAL"},
    {"TessFactor", "TESSFACTOR"},
    {"PositionT", "POSITIONT"},
    {"Color", "COLOR"},
    {"Fog", "FOG"},
    {"Depth", "DEPTH"},
    {"Sample", "SAMPLE"},
};
constexpr std::uint32_t UNKNOWN_INDEX = 6;

// The table row of the usage name, or -1.
int Find(const NiSharedString& kUsage) {
    if (!kUsage.Exists()) {
        return -1;
    }
    for (std::size_t i = 0; i < sizeof(akUsages) / sizeof(akUsages[0]); ++i) {
        if (std::strcmp(kUsage.c_str(), akUsages[i].pcUsage) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
}  // namespace gpu_program_cache_semantics

NiString NiGPUProgramCache::GetSemanticName(const NiSharedString& kUsage) const {
    const int iRow = gpu_program_cache_semantics::Find(kUsage);
    return NiString(iRow < 0 ? "TEXCOORD" : gpu_program_cache_semantics::akUsages[iRow].pcKeyword);
}

std::uint32_t NiGPUProgramCache::GetSemanticIndex(const NiSharedString& kUsage) const {
    const int iRow = gpu_program_cache_semantics::Find(kUsage);
    return iRow < 0 ? gpu_program_cache_semantics::UNKNOWN_INDEX : static_cast<std::uint32_t>(iRow);
}

// ---- names and directories ----

bool NiGPUProgramCache::SetWorkingDirectory(const char* pcDirectory) {
    NiSharedString kDirectory;
    if (pcDirectory && NiIsRelativePath(pcDirectory)) {
        char acPath[NI_MAX_PATH];
        if (std::snprintf(acPath, sizeof(acPath), "%s", pcDirectory) >= static_cast<int>(sizeof(acPath)) ||
            NiConvertToAbsoluteFromWorkingDirectory(acPath, sizeof(acPath)) == 0) {
            return false;
        }
        kDirectory = acPath;
    } else {
        kDirectory = pcDirectory;
    }
    if (kDirectory != m_kWorkingDirectory) {
        m_kWorkingDirectory = kDirectory;
        UpdateFileName();
    }
    return true;
}

void NiGPUProgramCache::SetFileBaseName(const char* pcName) {
    const NiSharedString kName(pcName);
    if (kName != m_kFileBaseName) {
        m_kFileBaseName = kName;
        UpdateFileName();
    }
}

void NiGPUProgramCache::UpdateFileName() {
    if (!m_kWorkingDirectory.Exists() || !m_kFileBaseName.Exists()) {
        m_kFileName = NiSharedString();
        m_bLoaded = false;
        m_bFileClean = false;
        return;
    }
    char acPath[NI_MAX_PATH];
    NiSharedString kFileName;
    if (NiMergePath(acPath, sizeof(acPath), m_kFileBaseName.c_str(), m_kWorkingDirectory.c_str()) != 0) {
        kFileName = acPath;
    }
    if (kFileName != m_kFileName) {
        m_kFileName = kFileName;
        m_bFileClean = false;
        Clear();
    }
}

bool NiGPUProgramCache::MakeWorkingDirectory() const {
    if (!m_kWorkingDirectory.Exists()) {
        return false;
    }
    return NiFileStream::DirectoryExists(m_kWorkingDirectory.c_str()) ||
           NiCreateDirectoryTree(m_kWorkingDirectory.c_str());
}

bool NiGPUProgramCache::Clear() {
    m_kPrograms.RemoveAll();
    m_kFailedPrograms.RemoveAll();
    m_bLoaded = false;
    return true;
}

// ---- stream helpers ----

bool NiGPUProgramCache::WriteU32(NiBinaryStream& kStream, std::uint32_t uiValue) {
    std::uint8_t aucBytes[4] = {static_cast<std::uint8_t>(uiValue), static_cast<std::uint8_t>(uiValue >> 8),
                                static_cast<std::uint8_t>(uiValue >> 16),
                                static_cast<std::uint8_t>(uiValue >> 24)};
    return kStream.Write(aucBytes, 4) == 4;
}

bool NiGPUProgramCache::ReadU32(NiBinaryStream& kStream, std::uint32_t& uiValue) {
    uiValue = 0;
    std::uint8_t aucBytes[4];
    if (kStream.GetRemainingBytes() < 4 || kStream.Read(aucBytes, 4) != 4) {
        return false;
    }
    uiValue = aucBytes[0] | (aucBytes[1] << 8) | (aucBytes[2] << 16) |
              (static_cast<std::uint32_t>(aucBytes[3]) << 24);
    return true;
}

bool NiGPUProgramCache::WriteString(NiBinaryStream& kStream, const char* pcText) {
    if (!pcText) {
        return WriteU32(kStream, 0);
    }
    const std::size_t stLength = std::strlen(pcText) + 1;
    if (stLength > 0xFFFFFFFFu) {
        return false;
    }
    const auto uiLength = static_cast<std::uint32_t>(stLength);
    return WriteU32(kStream, uiLength) && kStream.Write(pcText, uiLength) == uiLength;
}

bool NiGPUProgramCache::ReadString(NiBinaryStream& kStream, NiString& kText) {
    kText.clear();
    std::uint32_t uiCount = 0;
    if (!ReadU32(kStream, uiCount)) {
        return false;
    }
    if (uiCount == 0) {
        return true;
    }
    if (uiCount > MAX_STRING_SIZE || uiCount > kStream.GetRemainingBytes()) {
        return false;
    }
    char acBuffer[MAX_STRING_SIZE + 1];
    if (kStream.Read(acBuffer, uiCount) != uiCount) {
        return false;
    }
    acBuffer[uiCount] = '\0';
    kText = acBuffer;  // up to the first zero
    return true;
}

namespace gpu_program_cache_file {
bool ReadByte(NiBinaryStream& kStream, std::uint8_t& ucValue) {
    ucValue = 0;
    return kStream.GetRemainingBytes() >= 1 && kStream.Read(&ucValue, 1) == 1;
}

bool WriteByte(NiBinaryStream& kStream, std::uint8_t ucValue) { return kStream.Write(&ucValue, 1) == 1; }

// A null handle for the empty text, as a null text was written.
NiSharedString ToShared(const NiString& kText) {
    return kText.empty() ? NiSharedString() : NiSharedString(kText.c_str());
}
}  // namespace gpu_program_cache_file

// ---- writing ----

bool NiGPUProgramCache::WriteHeader(NiBinaryStream& kStream) {
    char acMagic[MAGIC_SIZE] = {};
    std::memcpy(acMagic, ms_pcMagic, std::strlen(ms_pcMagic));
    return kStream.Write(acMagic, MAGIC_SIZE) == MAGIC_SIZE &&
           gpu_program_cache_file::WriteByte(kStream, 1) && WriteU32(kStream, FILE_VERSION) &&
           WriteString(kStream, GetPlatformName().c_str()) &&
           WriteString(kStream, GetShaderLanguage().c_str()) && WriteString(kStream, m_kTarget.c_str());
}

bool NiGPUProgramCache::WriteEntry(NiBinaryStream& kStream, NiGPUProgramCacheEntry* pkEntry,
                                   const NiSharedString& kName) {
    if (!WriteU32(kStream, m_uiVersion) || !WriteString(kStream, kName.c_str()) ||
        !gpu_program_cache_file::WriteByte(kStream, pkEntry ? 0 : 1)) {
        return false;
    }
    if (!pkEntry) {
        return true;
    }
    if (!WriteProgram(kStream, pkEntry->GetProgram())) {
        return false;
    }
    const NiMaterialResourceArray& kUniforms = pkEntry->GetUniforms();
    // Null slots are not written; the count says how many records follow.
    std::uint32_t uiCount = 0;
    for (std::uint32_t i = 0; i < kUniforms.GetSize(); ++i) {
        uiCount += kUniforms.GetAt(i) ? 1 : 0;
    }
    if (!WriteU32(kStream, uiCount)) {
        return false;
    }
    for (std::uint32_t i = 0; i < kUniforms.GetSize(); ++i) {
        const NiMaterialResource* pkUniform = kUniforms.GetAt(i);
        if (!pkUniform) {
            continue;
        }
        if (!WriteString(kStream, pkUniform->m_kType) || !WriteString(kStream, pkUniform->m_kSemantic) ||
            !WriteString(kStream, pkUniform->m_kLabel) || !WriteString(kStream, pkUniform->m_kVariable) ||
            !WriteString(kStream, pkUniform->m_kDefaultValue) || !WriteU32(kStream, pkUniform->m_uiCount) ||
            !WriteU32(kStream, pkUniform->m_eSource) || !WriteU32(kStream, pkUniform->m_uiExtraData) ||
            !WriteU32(kStream, pkUniform->m_uiObjectType)) {
            return false;
        }
    }
    return true;
}

bool NiGPUProgramCache::Save() {
    if (!m_kFileName.Exists() || !MakeWorkingDirectory()) {
        return false;
    }
    const bool bResult = NiWriteFileReplacing(m_kFileName.c_str(), [this](NiBinaryStream& kFile) {
        bool bWritten = WriteHeader(kFile);
        for (NiTMapIterator kPos = m_kPrograms.GetFirstPos(); bWritten && kPos;) {
            NiSharedString kName;
            NiGPUProgramCacheEntryPtr spEntry;
            m_kPrograms.GetNext(kPos, kName, spEntry);
            bWritten = WriteEntry(kFile, spEntry, kName);
        }
        for (NiTMapIterator kPos = m_kFailedPrograms.GetFirstPos(); bWritten && kPos;) {
            NiSharedString kName;
            std::uint8_t ucFailed = 0;
            m_kFailedPrograms.GetNext(kPos, kName, ucFailed);
            bWritten = WriteEntry(kFile, nullptr, kName);
        }
        return bWritten;
    });
    if (!bResult) {
        NiEngineLog("GPU program cache: could not write %s\n", m_kFileName.c_str());
    } else {
        m_bFileClean = true;
    }
    return bResult;
}

bool NiGPUProgramCache::AppendEntryToFile(NiGPUProgramCacheEntry* pkEntry, const NiSharedString& kName) {
    if (!m_kFileName.Exists()) {
        return false;
    }
    // Appending is only safe behind a file this cache wrote or read cleanly;
    // anything else (no file, a damaged or foreign one) is written anew.
    if (!m_bFileClean || !NiFileStream::Access(m_kFileName.c_str(), NiFileStream::READ_ONLY)) {
        if (!Save()) {
            return false;
        }
    }
    NiFileStream* pkFile = new NiFileStream(m_kFileName.c_str(), NiFileStream::APPEND_ONLY);
    bool bResult = pkFile && pkFile->IsUsable() && WriteEntry(*pkFile, pkEntry, kName);
    if (pkFile && !pkFile->Close()) {
        bResult = false;
    }
    delete pkFile;
    if (!bResult) {
        // The tail may be cut: the next append rewrites the whole file.
        m_bFileClean = false;
    }
    return bResult;
}

// ---- reading ----

bool NiGPUProgramCache::ReadEntry(NiBinaryStream& kStream, bool& bNeedsRewrite) {
    std::uint32_t uiVersion = 0;
    NiString kNameText;
    if (!ReadU32(kStream, uiVersion) || !ReadString(kStream, kNameText)) {
        return false;
    }
    const NiSharedString kName(kNameText.c_str());
    bool bSkip = false;
    if (uiVersion != m_uiVersion) {
        bSkip = true;
        bNeedsRewrite = true;
    }
    if (m_kPrograms.Contains(kName)) {
        bSkip = true;
    }
    std::uint8_t ucFailed = 0;
    if (!gpu_program_cache_file::ReadByte(kStream, ucFailed)) {
        return false;
    }
    if (ucFailed == 1) {
        m_kFailedPrograms.SetAt(kName);
        return true;
    }
    NiGPUProgramPtr spProgram;
    if (!ReadProgram(kStream, kName, spProgram, bSkip)) {
        return false;
    }
    std::uint32_t uiCount = 0;
    if (!ReadU32(kStream, uiCount)) {
        return false;
    }
    // Each record takes at least five counts and four values.
    constexpr std::uint32_t MIN_UNIFORM_SIZE = 9 * 4;
    if (uiCount > kStream.GetRemainingBytes() / MIN_UNIFORM_SIZE) {
        return false;
    }
    NiGPUProgramCacheEntryPtr spEntry = bSkip ? nullptr : new NiGPUProgramCacheEntry;
    if (spEntry) {
        spEntry->SetProgram(spProgram);
    }
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiString akTexts[5];
        std::uint32_t auiValues[4] = {};
        for (NiString& kText : akTexts) {
            if (!ReadString(kStream, kText)) {
                return false;
            }
        }
        for (std::uint32_t& uiValue : auiValues) {
            if (!ReadU32(kStream, uiValue)) {
                return false;
            }
        }
        if (!spEntry) {
            continue;
        }
        NiMaterialResourcePtr spUniform = new NiMaterialResource;
        spUniform->m_kType = gpu_program_cache_file::ToShared(akTexts[0]);
        spUniform->m_kSemantic = gpu_program_cache_file::ToShared(akTexts[1]);
        spUniform->m_kLabel = gpu_program_cache_file::ToShared(akTexts[2]);
        spUniform->m_kVariable = gpu_program_cache_file::ToShared(akTexts[3]);
        spUniform->m_kDefaultValue = gpu_program_cache_file::ToShared(akTexts[4]);
        spUniform->m_uiCount = auiValues[0];
        spUniform->m_eSource = auiValues[1];
        spUniform->m_uiExtraData = auiValues[2];
        spUniform->m_uiObjectType = auiValues[3];
        spEntry->GetUniforms().Add(spUniform);
    }
    if (spEntry && spProgram) {
        m_kPrograms.SetAt(kName, spEntry);
    }
    return true;
}

NiGPUProgramCache::LoadResult NiGPUProgramCache::LoadFromStream(NiBinaryStream& kStream,
                                                                bool& bNeedsRewrite) {
    bNeedsRewrite = false;
    m_bLaterFormat = false;
    char acMagic[MAGIC_SIZE + 1] = {};
    if (kStream.GetRemainingBytes() < MAGIC_SIZE || kStream.Read(acMagic, MAGIC_SIZE) != MAGIC_SIZE ||
        strncasecmp(acMagic, ms_pcMagic, MAGIC_SIZE) != 0) {
        return LOAD_BAD;
    }
    std::uint8_t ucHeader = 0;
    std::uint32_t uiFileVersion = 0;
    if (!gpu_program_cache_file::ReadByte(kStream, ucHeader) || !ReadU32(kStream, uiFileVersion)) {
        return LOAD_BAD;
    }
    if (uiFileVersion < FILE_VERSION) {
        return LOAD_OLD_FORMAT;
    }
    NiString kPlatform;
    NiString kLanguage;
    NiString kTarget;
    if (!ReadString(kStream, kPlatform) || !ReadString(kStream, kLanguage) || !ReadString(kStream, kTarget)) {
        return LOAD_BAD;
    }
    const NiSharedString kOurPlatform = GetPlatformName();
    const NiSharedString kOurLanguage = GetShaderLanguage();
    if (strcasecmp(kPlatform.c_str(), kOurPlatform.Exists() ? kOurPlatform.c_str() : "") != 0 ||
        strcasecmp(kLanguage.c_str(), kOurLanguage.Exists() ? kOurLanguage.c_str() : "") != 0 ||
        strcasecmp(kTarget.c_str(), m_kTarget.Exists() ? m_kTarget.c_str() : "") != 0) {
        return LOAD_BAD;
    }
    // A later format is read as this one; the file is then not appended to
    // (the next append writes it anew).
    m_bLaterFormat = uiFileVersion > FILE_VERSION;
    while (kStream.GetRemainingBytes() > 0) {
        if (!ReadEntry(kStream, bNeedsRewrite)) {
            return LOAD_BAD;
        }
    }
    return LOAD_OK;
}

bool NiGPUProgramCache::Load() {
    if (!MakeWorkingDirectory() || !m_kFileName.Exists()) {
        return false;
    }
    if (m_bLoaded) {
        return true;
    }
    NiBinaryStream* pkFile = NiFileStream::Open(m_kFileName.c_str(), NiFileStream::READ_ONLY);
    if (!pkFile || !pkFile->IsUsable()) {
        delete pkFile;
        return false;
    }
    bool bNeedsRewrite = false;
    const LoadResult eRead = LoadFromStream(*pkFile, bNeedsRewrite);
    delete pkFile;
    if (eRead != LOAD_OK) {
        m_bFileClean = false;
        if (eRead == LOAD_OLD_FORMAT) {
            // An older format: replaced by what the cache holds now.
            Save();
        } else {
            NiEngineLog("GPU program cache: %s is not a usable cache file\n", m_kFileName.c_str());
        }
        return false;
    }
    m_bLoaded = true;
    m_bFileClean = !m_bLaterFormat;
    if (bNeedsRewrite) {
        m_bFileClean = false;
        Save();
    }
    return true;
}
