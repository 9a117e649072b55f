#include "engine/materials/materials_testutil.h"

#include "engine/system/binary_stream.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

NiTestGPUProgramCache::NiTestGPUProgramCache(std::uint32_t uiVersion, bool bAutoWrite, bool bLocked,
                                             const char* pcTarget, const char* pcFileName)
    : NiGPUProgramCache(uiVersion, bAutoWrite, bLocked) {
    SetTarget(pcTarget);
    AddValidTarget(pcTarget);
    SetFileBaseName(pcFileName);
}

NiGPUProgram* NiTestGPUProgramCache::GenerateProgram(const char* pcName, const char* pcProgramText,
                                                     NiMaterialResourceArray& kUniforms) {
    m_kLastText = pcProgramText ? pcProgramText : "";
    if (m_bLocked || m_bFailNext) {
        kUniforms.RemoveAll();
        return nullptr;
    }
    NiGPUProgramPtr spProgram = new NiTestGPUProgram(m_kLastText, m_kVariables);
    PruneUnusedUniforms(spProgram, kUniforms);
    NiGPUProgramCacheEntryPtr spEntry = new NiGPUProgramCacheEntry;
    spEntry->SetProgram(spProgram);
    for (std::uint32_t i = 0; i < kUniforms.GetSize(); ++i) {
        spEntry->GetUniforms().Add(kUniforms.GetAt(i));
    }
    const NiSharedString kName(pcName);
    if (m_bAutoWrite) {
        AppendEntryToFile(spEntry, kName);
    }
    StoreEntry(kName, spEntry);
    return spProgram;
}

bool NiTestGPUProgramCache::WriteProgram(NiBinaryStream& kStream, NiGPUProgram* pkProgram) {
    return pkProgram && WriteString(kStream, static_cast<NiTestGPUProgram*>(pkProgram)->m_kCode.c_str());
}

bool NiTestGPUProgramCache::ReadProgram(NiBinaryStream& kStream, const NiSharedString&,
                                        NiGPUProgramPtr& spProgram, bool bSkip) {
    spProgram = nullptr;
    NiString kCode;
    if (!ReadString(kStream, kCode)) {
        return false;
    }
    if (!bSkip) {
        spProgram = new NiTestGPUProgram(kCode);
        ++m_uiReadPrograms;
    }
    return true;
}

NiScratchFolder::NiScratchFolder() {
    std::string kPattern = (std::filesystem::temp_directory_path() / "zat_materials_XXXXXX").string();
    if (::mkdtemp(kPattern.data()) != nullptr) {
        m_kPath = kPattern;
    }
}

NiScratchFolder::~NiScratchFolder() {
    std::error_code kError;
    if (!m_kPath.empty()) {
        std::filesystem::remove_all(m_kPath, kError);
    }
}

std::vector<unsigned char> NiReadWholeFile(const std::string& kPath) {
    std::ifstream kFile(kPath, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(kFile),
                                      std::istreambuf_iterator<char>());
}

void NiWriteWholeFile(const std::string& kPath, const std::vector<unsigned char>& kBytes) {
    std::ofstream kFile(kPath, std::ios::binary | std::ios::trunc);
    kFile.write(reinterpret_cast<const char*>(kBytes.data()), static_cast<std::streamsize>(kBytes.size()));
}
